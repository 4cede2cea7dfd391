#include <cstdio>
#include <functional>
#include <filesystem>

#include "platform/sys/paths.h"
#include "platform/table/table_test_support.h"
#include "platform/values/number.h"

namespace vemo::table::testing {
namespace {

// The report-table rows of the system: table code plus order number, the shape of most tags.
class Orders : public TableTest {
protected:
    void SetUp() override {
        TableTest::SetUp();
        create("tabla", {{"TABLA", 'C', 8, 0}, {"SORREND", 'N', 6, 0}, {"NEV", 'C', 20, 0}, {"TIPUS", 'C', 1, 0}});
        a_ = use("tabla");
    }
    void add(const std::string& tabla, int sorrend, const std::string& nev = "", const std::string& tipus = "") {
        ASSERT_TRUE(a_->append());
        a_->putField(0, Value(tabla));
        a_->putField(1, Value(sorrend));
        a_->putField(2, Value(nev));
        a_->putField(3, Value(tipus));
    }
    // Record numbers in the active order, top to bottom.
    std::vector<uint32_t> walk() {
        std::vector<uint32_t> r;
        for (a_->goTop(); !a_->eof() && r.size() < 100; a_->skip(1)) r.push_back(a_->recno());
        return r;
    }
    std::vector<uint32_t> walkBack() {
        std::vector<uint32_t> r;
        for (a_->goBottom(); !a_->bof() && !a_->eof() && r.size() < 100; a_->skip(-1)) r.push_back(a_->recno());
        return r;
    }
    WorkArea* a_ = nullptr;
};

TEST_F(Orders, SeeksExactPartialSoftAndLast) {
    add("M1", 20);  // 1
    add("M1", 10);  // 2
    add("E2", 5);   // 3
    add("M1", 10);  // 4 (same key as 2)
    add("T3", 1);   // 5
    a_->createOrder("sorrend", expr("tabla + strzero(sorrend,6)"), {}, false);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{3, 2, 4, 1, 5}));
    EXPECT_EQ(walkBack(), (std::vector<uint32_t>{5, 1, 4, 2, 3}));

    struct Case {
        const char* key;
        bool soft, last;
        bool found;
        uint32_t recno;  // 0: EOF
    } cases[] = {
        {"M1      000010", false, false, true, 2},  // exact: the first of equal keys
        {"M1      000010", false, true, true, 4},   // last
        {"M1", false, false, true, 2},              // partial key
        {"M1      000015", false, false, false, 0}, // absent
        {"M1      000015", true, false, false, 1},  // soft: the next key
        {"Z", true, false, false, 0},               // soft past the end
        {"A", true, false, false, 3},               // soft before the start
    };
    for (const Case& c : cases) {
        EXPECT_EQ(a_->seek(Value(c.key), c.soft, c.last), c.found) << c.key;
        EXPECT_EQ(a_->found(), c.found) << c.key;
        EXPECT_EQ(a_->eof(), c.recno == 0) << c.key;
        if (c.recno) {
            EXPECT_EQ(a_->recno(), c.recno) << c.key;
        }
    }
    // Walking on from a seek follows the order.
    a_->seek(Value("M1"), false, false);
    a_->skip(2);
    EXPECT_EQ(a_->recno(), 1u);

    // Opened for seeking only: on no record until the first seek, which positions as ever.
    UseOptions o;
    o.file = "tabla";
    o.alias = "SOUGHT";
    o.newArea = true;
    o.positionAtTop = false;
    ASSERT_TRUE(areas().use(o));
    WorkArea* sought = areas().current();
    EXPECT_TRUE(sought->eof());
    EXPECT_EQ(trimmed(sought->getField(0)), "");
    EXPECT_TRUE(sought->seek(Value("M1      000010"), false, false));
    EXPECT_EQ(sought->recno(), 2u);
    sought->skip(1);
    EXPECT_EQ(sought->recno(), 4u);
}

// Every move on an empty table ends on the phantom record (number 1) with EOF and BOF, in
// natural order and in a tag, before any record and after the last one was zapped.
// A built tag sorts whole entries: keys alike in their first sixteen bytes and record
// numbers that differ only in their last byte.
TEST_F(Orders, ABuiltTagOrdersKeysThatDifferOnlyAtTheirEnd) {
    constexpr int kRecords = 60;
    for (int i = 0; i < kRecords; ++i) {
        const int tail = (i * 37) % 13;  // scrambled, with duplicates
        add("T1", i, "ABCDEFGHIJKLMNOPQR" + std::string(1, static_cast<char>('A' + tail)));
    }
    a_->createOrder("hosszu", expr("tabla + nev"), {}, false);
    std::string previous;
    uint32_t previousRecno = 0;
    int seen = 0;
    for (a_->goTop(); !a_->eof(); a_->skip(1), ++seen) {
        const std::string key = a_->orderKey().text();
        ASSERT_LE(previous, key) << "record " << a_->recno();
        if (key == previous) {
            ASSERT_LT(previousRecno, a_->recno()) << key;
        }
        previous = key;
        previousRecno = a_->recno();
    }
    EXPECT_EQ(seen, kRecords);
}

TEST_F(Orders, AnEmptyTableIsAtEofAndBofAfterEveryMove) {
    a_->createOrder("sorrend", expr("tabla + strzero(sorrend,6)"), {}, false);
    const std::function<void()> moves[] = {
        [&] { a_->goTop(); },        [&] { a_->goBottom(); }, [&] { a_->skip(1); },
        [&] { a_->skip(-1); },       [&] { a_->goTo(1); },    [&] { a_->seek(Value("T"), true, false); },
        [&] { a_->seek(Value("T"), false, true); },
    };
    for (int round = 0; round < 2; ++round) {
        for (int order : {0, 1}) {
            a_->setOrder(order);
            for (size_t m = 0; m < std::size(moves) - (order ? 0 : 2); ++m) {  // seeks need the tag
                moves[m]();
                EXPECT_TRUE(a_->eof() && !a_->found()) << round << " " << order << " " << m;
                EXPECT_EQ(a_->recno(), 1u) << round << " " << order << " " << m;
            }
            a_->goTop();
            EXPECT_TRUE(a_->bof());
            EXPECT_EQ(a_->orderKeyCount(), 0u);
            EXPECT_EQ(a_->lastRec(), 0u);
        }
        areas().closeAll();
        a_ = use("tabla", true);
        add("T", 1);
        a_->zap();
    }
}

TEST_F(Orders, HungarianCollationDescendingAndForTags) {
    // \xB5 = Á, \x90 = É, \x99 = Ö, \x8A = Ő, \xA0 = á
    const std::vector<std::string> names = {"Zolt\xA0n", "\x90va", "abc", "\xB5" "bel", "\x99t", "Adam", "\x8Az", "Ede"};
    for (size_t i = 0; i < names.size(); ++i) add("T", static_cast<int>(i), names[i], i % 2 ? "K" : "N");
    a_->createOrder("pnev", expr("upper(nev)"), {}, false);
    std::vector<std::string> seen;
    for (uint32_t r : walk()) {
        a_->goTo(r);
        seen.push_back(trimmed(a_->getField(2)));
    }
    // A Á B ... E É ... O Ó Ö Ő ... Z, case folded by UPPER.
    EXPECT_EQ(seen, (std::vector<std::string>{"abc", "Adam", "\xB5" "bel", "Ede", "\x90va", "\x99t", "\x8Az", "Zolt\xA0n"}));

    a_->createOrder("desc", expr("sorrend"), {}, true);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{8, 7, 6, 5, 4, 3, 2, 1}));
    EXPECT_TRUE(a_->seek(Value(3), false, false));
    EXPECT_EQ(a_->recno(), 4u);
    EXPECT_FALSE(a_->seek(Value(3.5), true, false));  // soft in a descending order: the next lower key
    EXPECT_EQ(a_->recno(), 4u);

    a_->createOrder("kind", expr("sorrend"), expr("tipus = \"K\""), false);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{2, 4, 6, 8}));
    EXPECT_FALSE(a_->seek(Value(2), false, false));  // record 3 is left out by the FOR condition
    EXPECT_EQ(a_->orderKeyCount(), 4u);
}

TEST_F(Orders, ScopesLimitEveryMove) {
    for (int i = 1; i <= 4; ++i) add("E", i);
    for (int i = 1; i <= 4; ++i) add("M", i);
    add("T", 1);
    a_->createOrder("sorrend", expr("tabla + strzero(sorrend,6)"), {}, false);
    a_->setScope(0, Value("M"));
    a_->setScope(1, Value("M"));
    EXPECT_EQ(walk(), (std::vector<uint32_t>{5, 6, 7, 8}));
    EXPECT_EQ(walkBack(), (std::vector<uint32_t>{8, 7, 6, 5}));
    EXPECT_EQ(a_->orderKeyCount(), 4u);
    EXPECT_FALSE(a_->seek(Value("E"), false, false));
    EXPECT_TRUE(a_->eof());
    EXPECT_FALSE(a_->seek(Value("E"), true, false));  // soft: clamped to the top of the scope
    EXPECT_EQ(a_->recno(), 5u);
    a_->setScope(1, Value());
    EXPECT_EQ(walk(), (std::vector<uint32_t>{5, 6, 7, 8, 9}));
}

TEST_F(Orders, KeysFollowEveryChangeAndSurviveReopen) {
    add("B", 1);  // 1
    add("A", 1);  // 2
    add("C", 1);  // 3
    a_->createOrder("sorrend", expr("tabla + strzero(sorrend,6)"), {}, false);
    a_->createOrder("tabla", expr("tabla"), {}, false);
    a_->setOrder(1);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{2, 1, 3}));

    // A key change moves the record; deleting blanks it first, so it sorts before the others.
    a_->goTo(2);
    ASSERT_TRUE(a_->lockRecord(0, true));
    a_->putField(0, Value("D"));
    a_->unlockRecord(0);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{1, 3, 2}));
    add("A", 0);  // 4
    a_->unlockRecord(0);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{4, 1, 3, 2}));

    areas().closeAll();
    a_ = use("tabla");
    EXPECT_EQ(a_->orderCount(), 2);
    EXPECT_EQ(a_->order(), 1);  // SET AUTORDER 1
    EXPECT_EQ(walk(), (std::vector<uint32_t>{4, 1, 3, 2}));
    EXPECT_EQ(a_->findOrder("TABLA"), 2);
    a_->setOrder(2);
    EXPECT_TRUE(a_->seek(Value("D"), false, false));
    EXPECT_EQ(a_->recno(), 2u);
}

// Between an append and the first write-back of its record, another user replaces a tag
// and adds one: the record's keys land in the tags as they are now, and none of the blank
// entries the append made is left behind.
TEST_F(Orders, AnAppendedRecordFollowsTagsChangedBeforeItsFirstWrite) {
    add("B", 1, "Y");  // 1
    a_->unlockRecord(0);
    a_->createOrder("kod", expr("tabla"), {}, false);
    ASSERT_TRUE(a_->append());  // 2, blank for now
    WorkArea* other = use("tabla", false, "MASIK");
    ASSERT_NE(other, nullptr);
    other->createOrder("kod", expr("nev"), {}, false);
    other->createOrder("sorrend", expr("tabla + strzero(sorrend,6)"), {}, false);
    areas().select(a_->number());
    a_->putField(0, Value("A"));
    a_->putField(1, Value(7));
    a_->putField(2, Value("Z"));
    a_->unlockRecord(0);
    a_->setOrder(1);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{1, 2}));  // by nev
    a_->setOrder(2);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{2, 1}));  // by tabla + sorrend
}

TEST_F(Orders, RelationsPositionTheChildAndFiltersSeeIt) {
    // Parent rows name a table code; the child holds one row per code.
    add("M", 1);
    add("E", 2);
    add("X", 3);
    a_->unlockRecord(0);
    create("tablafej", {{"TABLA", 'C', 8, 0}, {"CIM", 'C', 10, 0}});
    WorkArea* head = use("tablafej");
    for (const char* code : {"E", "M"}) {
        ASSERT_TRUE(head->append());
        head->putField(0, Value(code));
        head->putField(1, Value(std::string("cim ") + code));
    }
    head->unlockRecord(0);
    head->createOrder("tablafej", expr("tabla"), {}, false);
    const int headArea = head->number();

    areas().select(a_->number());
    a_->setOrder(0);
    a_->addRelation(headArea, expr("tabla"));
    a_->goTop();
    EXPECT_EQ(trimmed(head->getField(1)), "cim M");
    a_->skip(1);
    EXPECT_EQ(trimmed(head->getField(1)), "cim E");
    a_->skip(1);
    EXPECT_TRUE(head->eof());  // no such code: the child shows its phantom record

    a_->setFilter(expr("!tablafej->(eof())"));  // the filter sees the child positioned per record
    EXPECT_EQ(walk(), (std::vector<uint32_t>{1, 2}));
}

// Each damage done to a fresh index: one the program can see as its own is rebuilt from the
// table; anything else is no index of ours, so the table opens without orders and new tags
// replace it (without trusting a page count it claims).
TEST_F(Orders, DamagedIndexIsRebuiltOrReplaced) {
    for (int i = 3; i >= 1; --i) add("T", i);
    const std::string cdx = file("tabla.cdx");
    struct Patch {
        long offset;  // -1: the whole file replaced
        std::string bytes;
    };
    const struct {
        const char* what;
        std::vector<Patch> patches;
        bool rebuilt;  // else opened without orders
    } cases[] = {
        {"a writer killed inside an update: the dirty flag, garbage in a node page",
         {{24, "\x01"}, {4096, std::string(64, '\x5A')}}, true},
        {"a node page of no known kind", {{4096, "\x09"}}, true},
        {"not an index at all", {{-1, "not an index"}}, false},
        {"a header counting far more pages than the file holds", {{12, "\xFF\xFF\xFF\x7F"}}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        areas().closeAll();
        std::filesystem::remove(cdx);
        a_ = use("tabla");
        a_->createOrder("sorrend", expr("tabla + strzero(sorrend,6)"), {}, false);
        areas().closeAll();
        for (const Patch& p : c.patches) {
            std::FILE* f = std::fopen(cdx.c_str(), p.offset < 0 ? "wb" : "r+b");
            ASSERT_NE(f, nullptr);
            if (p.offset >= 0) std::fseek(f, p.offset, SEEK_SET);
            std::fwrite(p.bytes.data(), 1, p.bytes.size(), f);
            std::fclose(f);
        }
        a_ = use("tabla");
        EXPECT_EQ(a_->orderCount(), c.rebuilt ? 1 : 0);
        if (!c.rebuilt) {
            a_->createOrder("sorrend", expr("tabla + strzero(sorrend,6)"), {}, false);
            EXPECT_LT(std::filesystem::file_size(cdx), 64u * 1024);
        }
        EXPECT_EQ(walk(), (std::vector<uint32_t>{3, 2, 1}));
    }
}

// Another program appended without maintaining the index: the stale index is rebuilt.
TEST_F(Orders, StaleIndexIsRebuiltFromTheTable) {
    for (int i = 3; i >= 1; --i) add("T", i);
    a_->createOrder("sorrend", expr("tabla + strzero(sorrend,6)"), {}, false);
    areas().closeAll();
    UseOptions plain;
    plain.file = "tabla";
    plain.newArea = true;
    settings().autopen = false;
    ASSERT_TRUE(areas().use(plain));
    a_ = areas().current();
    add("T", 0);
    areas().closeAll();
    settings().autopen = true;
    a_ = use("tabla");
    EXPECT_EQ(walk(), (std::vector<uint32_t>{4, 3, 2, 1}));
}

// Leaves linked in a circle would send a scan round for ever: the walk finds the entries
// out of order, the index is rebuilt, and the scan goes on once through every record.
TEST_F(Orders, ALeafChainThatTurnsBackIsRebuiltNotWalkedForEver) {
    for (int i = 1; i <= 600; ++i) add("T", i);  // 18-byte entries: three leaves
    a_->createOrder("sorrend", expr("tabla + strzero(sorrend,6)"), {}, false);
    areas().closeAll();
    {
        // The second leaf's right sibling: back to the first.
        std::FILE* f = std::fopen(file("tabla.cdx").c_str(), "r+b");
        char link[4];
        std::fseek(f, 4096 + 8, SEEK_SET);
        ASSERT_EQ(std::fread(link, 1, 4, f), 4u);
        const long second = link[0] | link[1] << 8;
        ASSERT_GT(second, 1);
        std::fseek(f, second * 4096 + 8, SEEK_SET);
        std::fputc(1, f);
        std::fclose(f);
    }
    a_ = use("tabla");
    uint32_t steps = 0, expected = 1;
    for (a_->goTop(); !a_->eof() && steps < 2000; a_->skip(1), ++steps) ASSERT_EQ(a_->recno(), expected++);
    EXPECT_EQ(steps, 600u);
}

TEST_F(Orders, PackZapCopyAndAppendFrom) {
    for (int i = 1; i <= 5; ++i) add("T", i, "n" + std::to_string(i));
    ASSERT_TRUE(a_->lockFile());
    a_->goTo(2);
    a_->deleteRecord();
    a_->goTo(4);
    a_->deleteRecord();
    a_->unlockRecord(0);
    a_->createOrder("sorrend", expr("tabla + strzero(sorrend,6)"), {}, true);

    EXPECT_EQ(copyTo(*a_, file("copy.dbf"), {"sorrend", "nev"}, expr("sorrend > 1"), {}), 2u);  // 5 and 3
    WorkArea* copy = use("copy", true);
    EXPECT_EQ(copy->fieldCount(), 2);
    EXPECT_EQ(copy->lastRec(), 2u);
    copy->goTop();
    EXPECT_EQ(copy->getField(0).num(), 5);
    EXPECT_EQ(trimmed(copy->getField(1)), "n5");
    areas().close(copy->number());

    areas().select(a_->number());
    EXPECT_THROW(a_->pack(), ErrorException);  // shared use
    areas().closeAll();
    a_ = use("tabla", true);
    a_->pack();
    EXPECT_EQ(a_->lastRec(), 3u);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{3, 2, 1}));  // 5, 3, 1 renumbered, descending
    EXPECT_FALSE(sys::fileExists(file("tabla.$pk")));

    EXPECT_EQ(appendFrom(*a_, "copy", {}, {}, {}), 2u);  // fields matched by name
    EXPECT_EQ(a_->lastRec(), 5u);
    a_->goTo(4);
    EXPECT_EQ(trimmed(a_->getField(2)), "n5");
    EXPECT_EQ(trimmed(a_->getField(0)), "");

    a_->zap();
    EXPECT_EQ(a_->lastRec(), 0u);
    a_->goTop();
    EXPECT_TRUE(a_->eof());
    add("T", 1);
    EXPECT_EQ(walk(), (std::vector<uint32_t>{1}));
}

TEST_F(Orders, TemporaryTablesLeaveNothingBehind) {
    // The memo file goes too when no text was ever stored in it (nor the file opened).
    for (const bool memoWritten : {true, false}) {
        const int n = openTemporary("TMP", {{"KOD", 'C', 5, 0}, {"SZOVEG", 'M', 10, 0}});
        WorkArea* t = areas().area(n);
        ASSERT_TRUE(t->append());
        if (memoWritten) t->putField(1, Value("memo"));
        t->createOrder("kod", expr("kod"), {}, false);
        const std::string dbf = t->path();
        EXPECT_TRUE(sys::fileExists(dbf));
        areas().close(n);
        for (const char* ext : {".dbf", ".fpt", ".cdx"})
            EXPECT_FALSE(sys::fileExists(sys::folderOf(dbf) + "/" + sys::stemOf(dbf) + ext)) << ext << (memoWritten ? "" : ", memo untouched");
    }
}

// A reader of a table that lost its index (last year's installation opened read-only) still
// gets its tags, in a private file: nothing is written beside the table, nothing is left over.
TEST_F(Orders, ReadOnlyTableWithoutIndexGetsPrivateTags) {
    add("E1", 2);
    add("MA", 1);
    areas().close(a_->number());
    std::filesystem::remove(file("tabla.cdx"));
    std::filesystem::permissions(file("tabla.dbf"), std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    UseOptions o;
    o.file = "tabla";
    o.newArea = true;
    o.readOnly = true;
    ASSERT_TRUE(areas().use(o));
    WorkArea* r = areas().current();
    r->createOrder("tabla", expr("tabla"), {}, false);
    r->createOrder("sorrend", expr("str(sorrend,6)"), {}, false);
    EXPECT_EQ(r->orderCount(), 2);
    r->setOrder(1);
    EXPECT_TRUE(r->seek(Value("MA"), false, false));
    EXPECT_EQ(r->recno(), 2u);
    EXPECT_FALSE(sys::fileExists(file("tabla.cdx")));
    EXPECT_THROW(r->putField(0, Value("X")), std::exception);
    areas().close(r->number());
    EXPECT_FALSE(sys::fileExists(file("tabla.cdx")));
    std::filesystem::permissions(file("tabla.dbf"), std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace vemo::table::testing
