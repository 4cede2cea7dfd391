#include "domain/cegpar.h"

#include <chrono>
#include <filesystem>

#include "platform/sys/file_stamp.h"
#include "platform/table/areas.h"
#include "tables/model_fixture.h"

namespace vemo {
namespace {

using CompanyParameters = ModelTest;

// A value already stored is not written again (the table's stamp stays, so nothing kept on it
// is read again), while every real change, an emptied value among them, is stored.
TEST_F(CompanyParameters, OnlyAChangedValueIsWritten) {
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
