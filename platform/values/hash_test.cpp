#include "platform/values/hash.h"

#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(Hash, CaseInsensitiveKeysKeepInsertionOrder) {
    Hash h;
    h.set("b", 1);
    h.set("A", 2);
    h.set("\xA0rv\xA1z", 3);  // árvíz
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h.at(0).key.text(), "b");
    EXPECT_EQ(h.at(1).key.text(), "A");
    EXPECT_EQ(h.get("a").num(), 2);
    EXPECT_EQ(h.get("\xB5RV\xD6Z").num(), 3);  // ÁRVÍZ finds árvíz
    h.set("B", 9);                               // overwrite keeps the first position and key
    EXPECT_EQ(h.at(0).key.text(), "b");
    EXPECT_EQ(h.at(0).value.num(), 9);
    EXPECT_TRUE(h.get("missing").isNil());
    EXPECT_EQ(h.get("missing", Value("x")).text(), "x");
}

TEST(Hash, NumberAndTextKeysAreDistinct) {
    Hash h;
    h.set(1, "one");
    h.set("1", "text one");
    h.set(1.0, "uno");
    EXPECT_EQ(h.size(), 2u);
    EXPECT_EQ(h.get(Value(1)).text(), "uno");
    EXPECT_EQ(h.get("1").text(), "text one");
}

TEST(Hash, EraseAndGrowKeepLookupsRight) {
    Hash h;
    for (int i = 0; i < 1000; ++i) h.set(Value("k" + std::to_string(i)), i);
    for (int i = 0; i < 1000; i += 2) EXPECT_TRUE(h.erase(Value("K" + std::to_string(i))));
    EXPECT_EQ(h.size(), 500u);
    for (int i = 0; i < 1000; ++i) EXPECT_EQ(h.contains(Value("k" + std::to_string(i))), i % 2 == 1) << i;
    EXPECT_EQ(h.at(0).key.text(), "k1");
    EXPECT_EQ(h.position(Value("k3")), 1);
}

TEST(Hash, CaseMatchModeSeparatesKeys) {
    Hash h;
    h.setCaseMatch(true);
    h.set("a", 1);
    h.set("A", 2);
    EXPECT_EQ(h.size(), 2u);
}

TEST(Hash, KeyOrderedHashIteratesSorted) {
    Hash h;
    h.setKeepOrder(false);
    h.set("b", 1);
    h.set("C", 2);
    h.set("a", 3);
    std::string order;
    for (const auto& p : h) order += p.key.text();
    EXPECT_EQ(order, "abC");
    EXPECT_EQ(h.get("c").num(), 2);
}

TEST(Hash, DeepCloneCopiesContainersAndSharesObjects) {
    Value inner = Value::array({1, 2});
    Value block = makeBlock([](std::span<Value>) { return Value(1); });
    Value src = Value::hash();
    src.hashValue().set("list", inner);
    src.hashValue().set("blk", block);
    src.hashValue().setCaseMatch(true);
    Value copy = deepClone(src);
    copy.hashValue()["list"].arr().push_back(3);
    EXPECT_EQ(inner.arr().size(), 2u);
    EXPECT_TRUE(copy.hashValue().get("blk").sameAs(block));
    EXPECT_TRUE(copy.hashValue().caseMatch());
}

// A copy written over an earlier one is the same as a fresh deep clone: nothing of it shared
// with the source, the arrays of the earlier copy reused only where nobody else holds them.
TEST(Hash, DeepCloneOverAnEarlierCopy) {
    Value src = Value::hash();
    src.hashValue().set("row", Value::array({Value(1), Value("long enough not to be a short text"), Value::array({2})}));
    src.hashValue().set("other", Value::array({3}));
    Value copy = deepClone(src);
    const Array* reused = &copy.hashValue()["row"].arr();
    const Value heldElsewhere = copy.hashValue()["other"];

    src.hashValue()["row"].arr()[0] = Value(7);
    src.hashValue()["row"].arr()[1] = Value("changed");
    src.hashValue()["other"].arr()[0] = Value(4);
    deepCloneOver(copy, src);

    EXPECT_EQ(&copy.hashValue()["row"].arr(), reused);
    EXPECT_EQ(copy.hashValue()["row"].arr()[0].num(), 7);
    EXPECT_EQ(copy.hashValue()["row"].arr()[1].text(), "changed");
    EXPECT_EQ(heldElsewhere.arr()[0].num(), 3);  // a new array for the copy instead
    EXPECT_EQ(copy.hashValue()["other"].arr()[0].num(), 4);
    copy.hashValue()["row"].arr()[2].arr()[0] = Value(9);
    EXPECT_EQ(src.hashValue()["row"].arr()[2].arr()[0].num(), 2);

    // Another shape (a key more, an array longer) is cloned afresh.
    src.hashValue().set("new", Value(5));
    src.hashValue()["row"].arr().push_back(Value(6));
    deepCloneOver(copy, src);
    EXPECT_EQ(copy.hashValue().size(), 3u);
    EXPECT_EQ(copy.hashValue()["row"].arr().size(), 4u);
    EXPECT_FALSE(copy.hashValue()["row"].arrayRef() == src.hashValue()["row"].arrayRef());
}

}  // namespace
}  // namespace vemo
