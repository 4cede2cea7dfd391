// The registered functions as stored expressions and the program call them by name.
#include "platform/runtime/functions.h"
#include "platform/table/table_test_support.h"

namespace vemo::table::testing {
namespace {

class Functions : public TableTest {
protected:
    Value call(const char* name, std::vector<Value> args = {}) { return callFunction(name, args); }
};

TEST_F(Functions, AUseSeekAndWriteSessionByName) {
    create("partner", {{"KOD", 'C', 4, 0}, {"NEV", 'C', 20, 0}});
    call("DBUSEAREA", {true, Value(), "partner", Value(), true, false});
    EXPECT_TRUE(call("USED").logical());
    EXPECT_EQ(call("ALIAS").text(), "PARTNER");
    EXPECT_EQ(call("SELECT", {"Partner"}).num(), 1);
    EXPECT_EQ(call("FCOUNT").num(), 2);
    EXPECT_EQ(call("FIELDNAME", {2}).text(), "NEV");
    EXPECT_EQ(call("FIELDPOS", {"nev"}).num(), 2);
    EXPECT_EQ(call("DBSTRUCT").arr()[1].arr()[2].num(), 20);

    for (const char* kod : {"0002", "0001"}) {
        call("DBAPPEND");
        EXPECT_FALSE(call("NETERR").logical());
        EXPECT_EQ(call("FIELDPUT", {1, kod}).text(), kod);
        call("DBRUNLOCK");
    }
    call("ORDCREATE", {Value(), "pkod", "kod", makeBlock([](std::span<Value>) { return fld("KOD"); })});
    EXPECT_EQ(call("ORDSETFOCUS").text(), "pkod");
    EXPECT_EQ(call("ORDKEY", {1}).text(), "kod");
    EXPECT_TRUE(call("DBSEEK", {"0001"}).logical());
    EXPECT_TRUE(call("FOUND").logical());
    EXPECT_EQ(call("RECNO").num(), 2);
    EXPECT_FALSE(call("DBSEEK", {"0003"}).logical());
    EXPECT_TRUE(call("EOF").logical());
    EXPECT_EQ(call("LASTREC").num(), 2);

    // An exclusive open of a table in shared use: NETERR, and the area stays empty.
    call("DBUSEAREA", {true, Value(), "partner", "P2", false, false});
    EXPECT_TRUE(call("NETERR").logical());
    EXPECT_FALSE(call("USED").logical());
    EXPECT_TRUE(call("EOF").logical());  // an empty area answers as the platform did
    EXPECT_EQ(call("RECNO").num(), 0);
    EXPECT_THROW(call("DBGOTOP"), ErrorException);

    // An area number beyond every area is refused, not used to size the table of areas.
    call("DBSELECTAREA", {2000000000});
    try {
        call("DBUSEAREA", {false, Value(), "partner", "P3", true, false});
        ADD_FAILURE() << "a use in area 2,000,000,000";
    } catch (const ErrorException& e) {
        EXPECT_EQ(e.error().genCode, EG_LIMIT);
    }

    call("DBSELECTAREA", {"partner"});
    call("DBGOTOP");
    EXPECT_TRUE(call("DBRLOCK").logical());
    call("DBDELETE");
    EXPECT_TRUE(call("DELETED").logical());
    EXPECT_EQ(call("DBRLOCKLIST").arr().size(), 1u);
    call("DBUNLOCKALL");
    call("DBGOTOP");  // SET DELETED ON: the deleted record is passed over
    EXPECT_EQ(call("RECNO").num(), 1);
    call("DBCLOSEALL");
    EXPECT_FALSE(call("USED").logical());
}

TEST_F(Functions, FilterRelationScopeAndLocateByName) {
    create("t", {{"KOD", 'C', 2, 0}, {"DB", 'N', 3, 0}});
    WorkArea* a = use("t");
    for (int i = 1; i <= 4; ++i) {
        a->append();
        a->putField(0, Value(i <= 2 ? "A" : "B"));
        a->putField(1, Value(i));
    }
    a->unlockRecord(0);
    call("ORDCREATE", {Value(), "kod", "kod", makeBlock([](std::span<Value>) { return fld("KOD"); })});
    call("ORDSCOPE", {0, "B"});
    call("DBGOTOP");
    EXPECT_EQ(call("RECNO").num(), 3);
    call("DBSETFILTER", {makeBlock([](std::span<Value>) { return Value(fld("DB").num() > 3); }), "db > 3"});
    EXPECT_EQ(call("DBFILTER").text(), "db > 3");
    call("DBGOTOP");
    EXPECT_EQ(call("RECNO").num(), 4);
    call("DBCLEARFILTER");
    call("ORDSCOPE", {0, Value()});
    EXPECT_TRUE(call("__DBLOCATE", {makeBlock([](std::span<Value>) { return Value(fld("DB").num() == 2); })}).logical());
    EXPECT_EQ(call("RECNO").num(), 2);
}

// Stored texts may read and write records of open tables, but the functions that create,
// empty or replace table files by name stay out of their reach (the program calls them
// directly).
TEST_F(Functions, NoStoredTextCreatesOrReplacesTableFiles) {
    for (const char* name : {"DBCREATE", "__DBCOPY", "__DBZAP", "__DBPACK"})
        EXPECT_EQ(functions().find(name), nullptr) << name;
}

}  // namespace
}  // namespace vemo::table::testing
