#include "foundation/hashutil.h"

#include <gtest/gtest.h>

#include "platform/values/hash.h"
#include "platform/values/object.h"

namespace vemo {
namespace {

TEST(HashUtil, NewHashCopiesPairsInOrderAndSharesValues) {
    Value src = Value::hash();
    src.hashValue().setCaseMatch(true);
    Value list = Value::array({1});
    src.hashValue().set("b", list);
    src.hashValue().set("A", 2);
    const Value h = NEWHASH(src);
    ASSERT_EQ(h.hashValue().size(), 2u);
    EXPECT_EQ(h.hashValue().at(0).key.text(), "b");
    EXPECT_EQ(h.hashValue().get("a").num(), 2);  // the new hash ignores case
    EXPECT_FALSE(h.hashValue().caseMatch());
    list.arr().push_back(2);                      // values are shared
    EXPECT_EQ(h.hashValue().get("B").arr().size(), 2u);
    EXPECT_TRUE(NEWHASH(Value::array({1})).hashValue().empty());
    EXPECT_TRUE(NEWHASH().hashValue().empty());
}

TEST(HashUtil, SafeHashAndExtend) {
    Value h = NEWHASH();
    h.hashValue().set("x", 1);
    EXPECT_EQ(SAFEHASH(h, Value("X"), Value(9)).num(), 1);
    EXPECT_EQ(SAFEHASH(h, Value("y"), Value(9)).num(), 9);
    EXPECT_EQ(SAFEHASH(Value("no hash"), Value("x"), Value(9)).num(), 9);

    Value inner = Value::array({1});
    Value src = NEWHASH();
    src.hashValue().set("X", inner);
    src.hashValue().set("z", 3);
    HASHEXTEND(h, src);
    EXPECT_EQ(h.hashValue().size(), 2u);
    EXPECT_TRUE(h.hashValue().get("x").sameAs(inner));  // overwritten, shared
    HASHEXTEND(h, src, Value(true));
    EXPECT_FALSE(h.hashValue().get("x").sameAs(inner));  // deep copy
    HASHEXTEND(h, Value::array({"one", "two"}));
    EXPECT_EQ(h.hashValue().get(Value(2)).text(), "two");
    EXPECT_EQ(h.hashValue().size(), 4u);
}

TEST(HashUtil, ObjectAsHashAndDeepClone) {
    auto obj = std::make_shared<DynamicObject>("PARTNER_ADATOK");
    obj->addMember("kod", Value("0001"));
    obj->addMember("nev", Value("Teszt Kft."));
    const Value o{ObjectRef(obj)};
    const Value h = OBJ2HASH(o);
    ASSERT_EQ(h.hashValue().size(), 2u);
    EXPECT_EQ(h.hashValue().at(1).key.text(), "nev");
    EXPECT_TRUE(OBJ2HASH(Value(1)).isNil());

    Value src = NEWHASH();
    src.hashValue().set("list", Value::array({1}));
    src.hashValue().set("obj", o);
    Value copy = DEEPCLONE(src);
    copy.hashValue()["list"].arr().push_back(2);
    EXPECT_EQ(src.hashValue().get("list").arr().size(), 1u);
    EXPECT_TRUE(copy.hashValue().get("obj").sameAs(o));
}

}  // namespace
}  // namespace vemo
