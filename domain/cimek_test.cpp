#include "domain/cimek.h"

#include <filesystem>

#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "shell/program_folder_fixture.h"

namespace vemo {
namespace {

using term::cp852;

class Cimek : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        setPublic("PATH1", Value(addCompany("0001", "Minta Kft.")));
        DBOPEN("test", "cimek", periodFolder());
        addRow("CIMEK", {{"TIPUS", Value("SZEKHELY")}, {"ORSZAG", Value(cp852("Magyarország"))}, {"IRSZ", Value("1051")},
                         {"VAROS", Value("Budapest")}, {"UTCA", Value("Minta")}, {"KTJEL", Value("utca")},
                         {"HSZ", Value("12.")}, {"EP", Value("B")}, {"EM", Value("3")}, {"AJTO", Value("7")}});
        addRow("CIMEK", {{"TIPUS", Value("KVIZSGALO_SZ")}, {"ORSZAG", Value(cp852("Ausztria"))}, {"IRSZ", Value("1010")},
                         {"VAROS", Value("Wien")}, {"UTCA", Value("Ring")}, {"HSZ", Value("1")},
                         {"HNEV", Value(cp852("Prüfer GmbH"))}});
        addRow("CIMEK", {{"TIPUS", Value("KELT_V")}, {"ORSZAG", Value(cp852("Ausztria"))}, {"VAROS", Value("Wien")},
                         {"DATUM", Value("20260320")}});
        addRow("CIMEK", {{"TIPUS", Value("ALAIRO")}, {"ELOTAG", Value("dr.")}, {"NEV1", Value(cp852("Kovács"))},
                         {"NEV2", Value("Anna")}, {"NEV4", Value(cp852("Szabó"))}, {"NEV5", Value(cp852("Mária"))}});
        DBCLOSE("test");
    }

    // What every read gives, from the table or from a snapshot of it.
    static void expectTheRows() {
        EXPECT_EQ(CIMEK_CIM("szekhely"), cp852("1051 Budapest, Minta utca 12. B ép. 3 em. 7")) << "a kind in any case";
        EXPECT_EQ(CIMEK_CIM("KVIZSGALO_SZ"), "Ausztria, 1010 Wien, Ring 1") << "abroad: the country first";
        EXPECT_EQ(CIMEK_CIM("kelt_v"), "Ausztria, Wien") << "a place of signing is its city";
        EXPECT_EQ(CIMEK_NEV("alairo"), cp852("dr. Kovács Anna"));
        EXPECT_EQ(CIMEK_NEV("alairo", 2), cp852("Szabó Mária"));
        EXPECT_EQ(CIMEK_NEV("kvizsgalo_sz", 0), cp852("Prüfer GmbH"));
        EXPECT_EQ(CIMADAT("kelt_v", "datum"), "20260320");
        EXPECT_EQ(CIMADAT("kelt_v", "Varos", 6), "Wien  ");
        EXPECT_EQ(CIMADAT("szekhely", "irsz", 2), "10");
        EXPECT_EQ(CIMADAT("szekhely", "nincs_ilyen"), "") << "a field the table lacks";
        for (const char* missing : {"KELT_K", "KELT", "SZEKHELY2", " SZEKHELY"}) {
            EXPECT_EQ(CIMEK_CIM(missing), "") << missing;
            EXPECT_EQ(CIMEK_NEV(missing), "") << missing;
            EXPECT_EQ(CIMADAT(missing, "DATUM", 8), "") << missing;
        }
        EXPECT_EQ(callRegistered("CIMEK_CIM", {Value("KELT_V")}).asText(), "Ausztria, Wien") << "stored texts reach it by name";
    }
};

TEST_F(Cimek, AddressesNamesAndFieldsOfAKind) {
    expectTheRows();
    EXPECT_TRUE(DBFEK().empty());
}

// An export reads the rows once: a snapshot answers as the table does (the first row of a kind
// counts), and a company opened meanwhile is read from its own table.
TEST_F(Cimek, ASnapshotAnswersAsTheTableDoes) {
    DBOPEN("test", "cimek", periodFolder());
    addRow("CIMEK", {{"TIPUS", Value("ALAIRO")}, {"NEV1", Value("Második")}});
    DBCLOSE("test");
    {
        const CimekSnapshot snapshot;
        EXPECT_TRUE(DBFEK().empty()) << "nothing stays open while it is held";
        {
            const CimekSnapshot nested;
            expectTheRows();
        }
        EXPECT_EQ(CIMADAT("kelt_v", "datum"), "20260320") << "the nested one left the outer in place";
        setPublic("PATH1", Value(addCompany("0002", "Másik Kft.")));
        EXPECT_EQ(CIMEK_CIM("KELT_V"), "") << "another company's folder is not the snapshot's";
    }
    EXPECT_TRUE(DBFEK().empty());
}

TEST_F(Cimek, APeriodWithoutTheAddressTableKnowsNoAddress) {
    std::filesystem::remove(periodFolder() + "/cimek.dbf");
    std::filesystem::remove(periodFolder() + "/cimek.cdx");
    EXPECT_EQ(CIMEK_CIM("SZEKHELY"), "");
    EXPECT_EQ(CIMADAT("KELT_V", "DATUM"), "");
}

}  // namespace
}  // namespace vemo
