#include "domain/cegpar.h"
#include "domain/dokmod.h"
#include "domain/infokezel.h"
#include "platform/term/utf8.h"
#include "shell/program_folder_fixture.h"

namespace vemo {
namespace {

class StatusStores : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        period = addCompany("0001", "Minta Kft.");
        setPublic("PATH1", Value(period));
    }
    size_t rows(const std::string& table) {
        table::WorkArea& a = use(period + "/" + table, "COUNT");
        size_t n = 0;
        for (a.goTop(); !a.eof(); a.skip(1)) ++n;
        table::areas().close(a.number());
        return n;
    }
    std::string period;
};

TEST_F(StatusStores, StampIsReadWrittenAndRemoved) {
    EXPECT_EQ(MODKEZEL("MA", "mod", "lek"), "");
    MODKEZEL("MA", "mod", "2025.03.01 10:15");
    EXPECT_EQ(MODKEZEL("MA", "MOD", "LEK"), "2025.03.01 10:15");
    MODKEZEL("MA", "mod", "2025.03.02 08:00");
    EXPECT_EQ(MODKEZEL("MA", "mod"), "2025.03.02 08:00");
    EXPECT_EQ(rows("dokmod"), 1u) << "a second write replaces the stamp";
    MODKEZEL("MA", "mod", "");
    EXPECT_EQ(MODKEZEL("MA", "mod"), "");
    EXPECT_EQ(rows("dokmod"), 0u);
    EXPECT_TRUE(DBFEK().empty());
}

TEST_F(StatusStores, BulkDeletesTakeOnlyTheirStamps) {
    for (const char* code : {"K", "U", "F", "V", "H", "R", "MA"}) {
        MODKEZEL(code, "ELL", "1");
        MODKEZEL(code, "MOD", "2025.03.01 10:15");
    }
    MODKEZEL("MA", "KUL", "2");
    MODKEZEL("K", "LEZ", "2025.03.05 09:00");
    MODKEZEL("D*");
    for (const char* code : {"K", "U", "F", "V", "H", "R"}) {
        EXPECT_EQ(MODKEZEL(code, "ELL"), "") << code;
        EXPECT_NE(MODKEZEL(code, "MOD"), "") << code;
    }
    EXPECT_EQ(MODKEZEL("MA", "ELL"), "1") << "a table's check stays";
    EXPECT_NE(MODKEZEL("K", "LEZ"), "");
    MODKEZEL("XXX");
    EXPECT_EQ(MODKEZEL("MA", "ELL"), "");
    EXPECT_EQ(MODKEZEL("MA", "KUL"), "");
    EXPECT_NE(MODKEZEL("MA", "MOD"), "");
    MODKEZEL("QQQ");
    EXPECT_EQ(rows("dokmod"), 0u);
}

TEST_F(StatusStores, CheckStateTexts) {
    EXPECT_EQ(ELLSZOVEG("4"), term::cp852("Nincs ellenőrzés") + std::string(14, ' '));
    EXPECT_EQ(ELLSZOVEG(""), std::string(30, ' '));
    EXPECT_EQ(ELLSZOVEG("2").substr(0, 2), "*-");
    EXPECT_EQ(modStampNow().size(), 16u);
}

TEST_F(StatusStores, ParametersByGroupAndNameInAnyCase) {
    EXPECT_EQ(NYPKIVESZ("ejel", "besz"), "");
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), term::cp852("szóköz")) << "a new period's Hungarian separators";
    NYPMOD("ejel", "pont", "sep");
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), "pont");
    NYPMOD("ejel", term::cp852("szóköz"), "sep");
    NYPMOD("EJEL", "pont", "besz");
    EXPECT_EQ(NYPKIVESZ("EJEL", "SEP"), term::cp852("szóköz"));
    EXPECT_EQ(NYPKIVESZ("ejel", "besz"), "pont");
    NYPMOD("Ejel", "nincs", "Sep");
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), "nincs");
    EXPECT_EQ(rows("cegpar"), 3u) << "the two separators shipped and the one of besz";
}

}  // namespace
}  // namespace vemo
