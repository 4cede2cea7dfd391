#include "domain/infokezel.h"

#include "shell/program_folder_fixture.h"
#include "tools/table_text.h"

namespace vemo {
namespace {

using Infokezel = ProgramFolderTest;

TEST_F(Infokezel, KeysAreWholeUpperCaseAndWritesAddOrReplaceTheirRow) {
    EXPECT_EQ(INFOKEZEL("mentes"), "");
    INFOKEZEL("mentes_x", "D");
    INFOKEZEL("Mentes", "C");
    EXPECT_EQ(INFOKEZEL("MENTES"), "C");
    INFOKEZEL("mentes", "E");
    EXPECT_EQ(INFOKEZEL("mentes"), "E");
    EXPECT_EQ(INFOKEZEL("mentes_x"), "D");
    EXPECT_EQ(readTable(path0 + "/info.dbf").records.size(), 2u);
    EXPECT_TRUE(DBFEK().empty());

    setPublic("PATH1", Value(addCompany("0001", "Teszt Kft.")));
    INFOKEZEL("autelemzes", "run", true);
    EXPECT_EQ(INFOKEZEL("AUTELEMZES", std::nullopt, true), "run");
    EXPECT_EQ(INFOKEZEL("autelemzes"), "");  // not the program's store
}

}  // namespace
}  // namespace vemo
