#include "domain/cegpar.h"

#include <chrono>
#include <filesystem>

#include "platform/sys/file_stamp.h"
#include "platform/sys/test_support.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "shell/dbopen.h"
#include "shell/program_folder_fixture.h"
#include "shell/publikus.h"
#include "tables/model_fixture.h"

namespace vemo {
namespace {

using term::cp852;

class CompanyParameters : public ProgramFolderTest {
protected:
    void SetUp() override {
        ProgramFolderTest::SetUp();
        setPublic("PATH1", Value(addCompany("0001", "Minta Kft.")));
        dateBack(periodFolder());
    }

    // The period's tables as they are when nobody has touched them for a while.
    static void dateBack(const std::string& folder) { testutil::dateFilesBack(folder, std::chrono::hours(1)); }

    // Another workstation's edit of the thousands separator, straight in the table.
    static void otherWorkstationSets(const std::string& folder, const std::string& value) {
        DBOPEN("test", "cegpar", folder, "OTHERCEGPAR");
        table::WorkArea& a = *table::areas().area(table::areas().aliasArea("OTHERCEGPAR"));
        for (a.goTop(); !a.eof(); a.skip(1))
            if (fieldText(a, "TIPUS") == "SEP" && fieldText(a, "NEV") == "EJEL") {
                a.lockRecord(a.recno(), true);
                a.putField(a.fieldPos("ERTEK"), Value(value));
                a.unlockRecord(a.recno());
            }
        DBCLOSE("test");
    }
};

// The values asked are kept between asks; whatever changes the table (another workstation, this
// one, another period) is seen at the next ask.
TEST_F(CompanyParameters, KeptValuesFollowEveryChangeOfTheTable) {
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), cp852("szóköz"));
    EXPECT_EQ(NYPKIVESZ("EJEL", "SEP"), cp852("szóköz")) << "names and groups in any case";
    EXPECT_EQ(NYPKIVESZ("nincs", "sep"), "");

    otherWorkstationSets(periodFolder(), "pont");
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), "pont") << "another workstation's change";
    dateBack(periodFolder());
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), "pont");

    NYPMOD("ejel", cp852("vessző"), "sep");
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), cp852("vessző")) << "this workstation's change";
    NYPMOD("nincs", "I", "sep");
    EXPECT_EQ(NYPKIVESZ("nincs", "sep"), "I") << "a row added";

    const std::string first = periodFolder();
    setPublic("PATH1", Value(addCompany("0002", "Masik Kft.")));
    dateBack(periodFolder());
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), cp852("szóköz")) << "another period's own table";
    setPublic("PATH1", Value(first));
    EXPECT_EQ(NYPKIVESZ("ejel", "sep"), cp852("vessző"));
    EXPECT_TRUE(DBFEK().empty());
}


using CompanyParameterWrites = ModelTest;

// A value already stored is not written again (the table's stamp stays, so nothing kept on it
// is read again), while every real change, an emptied value among them, is stored.
TEST_F(CompanyParameterWrites, OnlyAChangedValueIsWritten) {
    NYPMOD("ef_3y", "I", "obr");
    const std::string path = *table::findTableFile(folder + "/cegpar", ".dbf");
    std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(1));
    sys::FileStamp before, after;
    ASSERT_TRUE(sys::stampOf(path, &before));
    NYPMOD("ef_3y", "I", "OBR");  // the group and the name are stored in upper case
    ASSERT_TRUE(sys::stampOf(path, &after));
    EXPECT_EQ(after, before);
    for (const char* value : {"", "I", "N"}) {
        NYPMOD("ef_3y", value, "obr");
        EXPECT_EQ(NYPKIVESZ("ef_3y", "obr"), value);
    }
    NYPMOD("uj", "", "obr");  // a new row even for an empty value, as before
    table::WorkArea* rows = nullptr;
    {
        table::UseOptions o;
        o.file = path;
        o.newArea = true;
        ASSERT_TRUE(table::areas().use(o));
        rows = table::areas().current();
    }
    int found = 0;
    for (rows->goTop(); !rows->eof(); rows->skip(1)) found += std::string(rows->getField(rows->fieldPos("NEV")).asText()).starts_with("UJ");
    table::areas().closeAll();
    EXPECT_EQ(found, 1);
}

}  // namespace
}  // namespace vemo
