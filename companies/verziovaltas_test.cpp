// The yearly migration: an older installation's register converted, kept when another
// workstation converts, whole after a crash at any write; the per-company pass of this version.
#include "companies/verziovaltas.h"

#include <filesystem>

#include "companies/company_fixture.h"
#include "domain/keyed_rows.h"
#include "domain/other_workstation.h"
#include "platform/table/table_transfer.h"
#include "shell/leallas.h"

namespace vemo {
namespace {

namespace fs = std::filesystem;

class Migration : public CompanyFolderTest {
protected:
    // The register of an older version: fewer fields, a shorter name, one the new one lacks.
    void olderRegister() {
        DBCLOSE();
        table::areas().closeAll();
        fs::remove(path0 + "/partner.cdx");
        table::createTable(path0 + "/partner.dbf", {{"KOD", 'C', 4, 0},
                                                     {"APA", 'C', 4, 0},
                                                     {"NEV", 'C', 40, 0},
                                                     {"BEVIDO2", 'C', 8, 0},
                                                     {"ELOZOEV", 'L', 1, 0},
                                                     {"REGIMEZO", 'C', 10, 0}});
        table::WorkArea& p = use(path0 + "/partner", "REGI");
        for (int i = 1; i <= 3; ++i) {
            p.append();
            p.putField(0, Value("000" + std::to_string(i)));
            p.putField(1, Value("0001"));
            p.putField(2, Value("Ceg " + std::to_string(i)));
            p.putField(3, Value("20251231"));
            p.putField(4, Value(i == 2));
            p.putField(5, Value("elhagyott"));
            p.unlockRecord(0);
        }
        table::areas().close(p.number());
    }

    // The register's rows as "KOD NEV ELOZOEV", and whether it has this version's fields.
    std::vector<std::string> registerRows(bool* converted = nullptr) {
        table::WorkArea& p = use(path0 + "/partner", "OLVAS");
        if (converted) *converted = p.fieldPos("MEGHAT") >= 0;
        std::vector<std::string> rows;
        for (p.goTop(); !p.eof(); p.skip(1))
            rows.push_back(fieldText(p, "KOD") + " " + fieldText(p, "NEV") + " " +
                           (p.getField(p.fieldPos("ELOZOEV")).asLogical() ? "I" : "N"));
        table::areas().close(p.number());
        return rows;
    }
    const std::vector<std::string> kRows{"0001 Ceg 1 N", "0002 Ceg 2 I", "0003 Ceg 3 N"};
};

TEST_F(Migration, AnOlderRegisterGetsThisVersionsFieldsAndKeepsItsRows) {
    olderRegister();
    VERZIOVALT_PARTNER();
    bool converted = false;
    EXPECT_EQ(registerRows(&converted), kRows);
    EXPECT_TRUE(converted);
    EXPECT_TRUE(fs::exists(path0 + "/partorig.dbf"));
    EXPECT_TRUE(fs::exists(path0 + "/partold.dbf"));
    EXPECT_FALSE(fs::exists(path0 + "/partuj.dbf"));
    table::WorkArea& orig = use(path0 + "/partorig", "EREDETI");
    EXPECT_GE(orig.fieldPos("REGIMEZO"), 0);
    table::areas().close(orig.number());
    // The tags are there: the register is found by code.
    DBOPEN("TESZT", "partner", path0);
    table::WorkArea& p = *table::areas().current();
    p.setOrder(p.findOrder("pkod"));
    EXPECT_TRUE(p.seek(Value("0003"), false, false));
    DBCLOSE("TESZT");

    // Once converted, nothing is done again and the first copy is never overwritten.
    const auto stamp = fs::last_write_time(path0 + "/partold.dbf");
    const std::string first = testutil::readFile(path0 + "/partorig.dbf");
    VERZIOVALT_PARTNER();
    EXPECT_EQ(fs::last_write_time(path0 + "/partold.dbf"), stamp);
    EXPECT_EQ(testutil::readFile(path0 + "/partorig.dbf"), first);
}

TEST_F(Migration, ACurrentRegisterIsNotTouched) {
    VERZIOVALT_PARTNER();
    EXPECT_FALSE(fs::exists(path0 + "/partorig.dbf"));
    EXPECT_FALSE(fs::exists(path0 + "/partold.dbf"));
}

TEST_F(Migration, WhileAnotherWorkstationConvertsThisOneStops) {
    olderRegister();
    const pid_t other = testing::otherWorkstation([&] {
        static KeyedRows info("MASIK", "info", path0, "info");
        const KeyParts row{{"NEV", "VERZ_FOGL"}};
        info.write(row, {});
        return info.find(row) && info.area().lockRecord(0, false);
    });
    term->snapshotOnWait = true;
    term->key(' ');
    EXPECT_THROW(VERZIOVALT_PARTNER(), OrderlyStop);
    testing::killWorkstation(other);
    EXPECT_TRUE(shown("Egy másik munkaállomásról verzióváltás történik, a program kilép"));
    bool converted = true;
    EXPECT_EQ(registerRows(&converted), kRows);
    EXPECT_FALSE(converted);
}

// Stopped before any one write, the conversion leaves the old register or the new one, each
// whole, and the next start completes it.
TEST_F(Migration, ACrashAtAnyWriteLeavesAWholeRegisterAndTheNextStartConverts) {
    int finished = 0;
    for (int n = 1; finished == 0; ++n) {
        ASSERT_LT(n, 400) << "the conversion never finished";
        olderRegister();
        for (const char* copy : {"partorig.dbf", "partold.dbf"}) fs::remove(path0 + "/" + copy);
        testutil::Child worker([&] {
            sys::faults().crashAtWrite = n;
            VERZIOVALT_PARTNER();
            sys::faults().crashAtWrite = 0;
            return 0;
        });
        const int code = worker.finish();
        ASSERT_TRUE(code == 0 || code == 77) << "write " << n << ": exit " << code;
        if (code == 0) finished = n;
        EXPECT_EQ(registerRows(), kRows) << n;
        VERZIOVALT_PARTNER();
        bool converted = false;
        EXPECT_EQ(registerRows(&converted), kRows) << n;
        EXPECT_TRUE(converted) << n;
        table::WorkArea& orig = use(path0 + "/partorig", "EREDETI");  // whole, if a crash left one
        EXPECT_GE(orig.fieldPos("REGIMEZO"), 0) << n;
        table::areas().close(orig.number());
    }
    EXPECT_GT(finished, 3);
}

TEST_F(Migration, ThePassDropsRowsWithoutCodesAndAnswersForUsableFolders) {
    addPeriod("0001", "0001", "Alfa Kft.");
    addCompany("0002", "Beta Kft.", false);  // no folder
    table::WorkArea& p = use(path0 + "/partner", "URES");
    p.append();  // neither code
    const uint32_t empty = p.recno();
    p.unlockRecord(0);
    table::areas().close(p.number());
    const auto recordOf = [&](const std::string& code) {
        table::WorkArea& a = use(path0 + "/partner", "KERES");
        uint32_t r = 0;
        for (a.goTop(); !a.eof() && !r; a.skip(1))
            if (fieldText(a, "KOD") == code) r = a.recno();
        table::areas().close(a.number());
        return r;
    };
    EXPECT_TRUE(VERZIOVALTAS(recordOf("0001"), true));
    EXPECT_FALSE(VERZIOVALTAS(recordOf("0002"), true));
    EXPECT_FALSE(VERZIOVALTAS(empty, true));  // also the query removes it
    EXPECT_EQ(registerRows().size(), 2u);

    // The whole pass of this version changes nothing and shows nothing.
    const std::string before = term->text(0, 0, 100);
    VERZIOVALTAS();
    EXPECT_EQ(registerRows().size(), 2u);
    EXPECT_EQ(term->pending(), 0u);
    EXPECT_EQ(term->text(0, 0, 100), before);
    EXPECT_FALSE(VERZMOD_CEG("DOKK", path0 + "/P0001"));
    EXPECT_TRUE(VERZMOD_CEG("dokk", path0 + "/P0001", true));
    EXPECT_TRUE(VERZMOD_CEG("DOKK", path0 + "/P0001"));
}

}  // namespace
}  // namespace vemo
