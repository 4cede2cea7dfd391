#include "domain/infokezel.h"

#include <algorithm>

#include "platform/sys/file.h"
#include "platform/sys/test_support.h"
#include "shell/dbopen.h"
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

// A store that cannot write (a full disk ends the program with "írási hiba", as a kill
// does) never leaves a blank row behind: whatever write it stops at, the store holds the
// old rows and at most the new one whole.
TEST_F(Infokezel, AStoreStoppedAtAnyWriteLeavesNoBlankRow) {
    INFOKEZEL("regi", "megvan");
    int finished = 0;
    for (int n = 1; finished == 0; ++n) {
        ASSERT_LT(n, 100) << "the store never finished";
        testutil::Child store([n] {
            sys::faults().crashAtWrite = n;
            INFOKEZEL("bekoszon", "n");
            sys::faults().crashAtWrite = 0;
            return 0;
        });
        const int code = store.finish();
        ASSERT_TRUE(code == 0 || code == 77) << "write " << n << ": exit " << code;
        if (code == 0) finished = n;
        const TableText info = readTable(path0 + "/info.dbf");
        size_t name = 0;
        while (name < info.fields.size() && std::string(info.fields[name].name) != "NEV") ++name;
        std::vector<std::string> keys;
        for (const auto& r : info.records)
            if (!r.deleted) keys.push_back(trimmed(r.values.at(name).asText()));
        std::sort(keys.begin(), keys.end());
        const bool old = keys == std::vector<std::string>{"REGI"}, both = keys == std::vector<std::string>{"BEKOSZON", "REGI"};
        ASSERT_TRUE(old || both) << "write " << n << ": " << keys.size() << " live rows, the first " << keys[0];
        DBCLOSE();
    }
    EXPECT_EQ(INFOKEZEL("bekoszon"), "n");
}

}  // namespace
}  // namespace vemo
