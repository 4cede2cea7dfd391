#include "companies/dn_me_valtas.h"

#include "shell/program_folder_fixture.h"

namespace vemo {
namespace {

// The shipped report-table headers of a company's period.
class CurrencyAndUnit : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        folder_ = addCompany("0001", "Minta Kft.");
    }
    std::string folder_;
};

TEST_F(CurrencyAndUnit, EachTableKindFollowsByItsRule) {
    const struct {
        const char* code;
        CurrencyRule rule;
    } cases[] = {
        {"MA", CurrencyRule::Both},         {"E1H", CurrencyRule::CurrencyOnly}, {"YMA", CurrencyRule::Both},
        {"TKD", CurrencyRule::ForintWithUnit}, {"YTVD", CurrencyRule::ForintWithUnit}, {"TGD", CurrencyRule::Both},
        {"KJ", CurrencyRule::Both},         {"D255", CurrencyRule::Both},        {"TG", CurrencyRule::None},
    };
    for (const auto& c : cases) EXPECT_EQ(currencyRuleOf(c.code), c.rule) << c.code;
}

TEST_F(CurrencyAndUnit, AStoppedRunIsSeenAndMendedByTheNext) {
    ASSERT_TRUE(headersFollow(folder_, "HUF", Value(1)));
    // A run stopped after its first header.
    EXPECT_EQ(applyCurrencyAndUnit(folder_, "EUR", Value(1), 1), 1);
    EXPECT_FALSE(headersFollow(folder_, "EUR", Value(1))) << "some headers kept the old currency";
    EXPECT_FALSE(headersFollow(folder_, "HUF", Value(1))) << "and some took the new";
    EXPECT_GT(applyCurrencyAndUnit(folder_, "EUR", Value(1)), 0);
    EXPECT_TRUE(headersFollow(folder_, "EUR", Value(1)));
}

}  // namespace
}  // namespace vemo
