#include "foundation/tdbf.h"

#include "platform/table/table_test_support.h"
#include "platform/values/hash.h"

namespace vemo {
namespace {

using table::WorkArea;

class Tdbf : public table::testing::TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        create("partner", {{"KOD", 'C', 4, 0}, {"NEV", 'C', 10, 0}, {"DB", 'N', 3, 0}});
        a_ = use("partner");
        for (int i = 1; i <= 4; ++i) {
            a_->append();
            a_->putField(0, Value("000" + std::to_string(5 - i)));
            a_->putField(1, Value("nev" + std::to_string(i)));
            a_->putField(2, Value(i));
        }
        a_->unlockRecord(0);
        a_->createOrder("pkod", expr("kod"), {}, false);
        a_->createOrder("pnev", expr("nev"), {}, false);
    }
    Value call(TDbf& t, const char* method, std::vector<Value> args = {}) {
        Value result;
        EXPECT_TRUE(t.callMethod(method, args, result)) << method;
        return result;
    }
    WorkArea* a_ = nullptr;
};

TEST_F(Tdbf, BorrowsAnOpenAreaAndGivesItBackAsItWas) {
    create("kodok", {{"KOD", 'C', 4, 0}});
    WorkArea* child = use("kodok");
    table::areas().select(a_->number());
    a_->setOrder(2);
    a_->setFilter(expr("db > 1"));
    a_->addRelation(child->number(), expr("kod"));
    ASSERT_TRUE(a_->seek(Value("nev3"), false, false));
    const uint32_t recno = a_->recno();
    table::areas().select(child->number());

    TDbf t;
    EXPECT_EQ(call(t, "open", {"partner"}).num(), a_->number());
    Value reuse;
    ASSERT_TRUE(t.getMember("REUSE", reuse));
    EXPECT_TRUE(reuse.logical());
    EXPECT_EQ(a_->order(), 1);  // the default order, from the top, unfiltered
    EXPECT_EQ(a_->recno(), 4u);
    EXPECT_TRUE(a_->filter().empty());
    EXPECT_TRUE(a_->relations().empty());
    a_->skip(2);

    call(t, "close");
    EXPECT_EQ(table::areas().selected(), child->number());  // the parent area again
    EXPECT_EQ(a_->order(), 2);
    EXPECT_EQ(a_->filter().text, "db > 1");
    ASSERT_EQ(a_->relations().size(), 1u);
    EXPECT_EQ(a_->relations()[0].key.text, "kod");
    EXPECT_EQ(a_->recno(), recno);
    EXPECT_TRUE(a_->found());
    EXPECT_EQ(t.memberNames().front(), "area");
    EXPECT_EQ(t.memberNames().size(), 13u);
}

TEST_F(Tdbf, OpensWhatIsNotOpenAndLoadsRecords) {
    table::areas().closeAll();
    TDbf t;
    const Value area = t.open(Value("PARTNER.DBF"), Value(), Value(), Value(), Value());
    ASSERT_TRUE(area.isNumber());
    WorkArea* a = table::areas().area(area.asInt());
    EXPECT_EQ(a->alias(), "PARTNER");
    a->goTo(3);
    const Value rows = t.loadTable(Value(), Value());
    ASSERT_EQ(rows.arr().size(), 3u);  // from the current record to the end of the pkod order
    EXPECT_EQ(rows.arr()[0].hashValue().get("nev").text(), "nev3");  // trimmed
    EXPECT_EQ(rows.arr()[2].hashValue().get("nev").text(), "nev1");
    EXPECT_EQ(a->recno(), 3u);
    a->goTop();
    const Value byKod = t.loadTable(Value(false), Value("KOD"));
    EXPECT_EQ(byKod.hashValue().size(), 4u);
    EXPECT_EQ(byKod.hashValue().get("0001").hashValue().get("nev").text(), "nev4      ");
    t.close();
    EXPECT_EQ(table::areas().aliasArea("PARTNER"), 0);

    // Refused and told not to retry: no area.
    use("partner", true, "X");
    TDbf refused;
    EXPECT_TRUE(refused.open(Value("partner"), Value("P2"), Value(), Value(), Value(false)).isNil());
}

}  // namespace
}  // namespace vemo
