// The write-back's hooks on a period folder: signing dates written into `cimek` (a missing
// kind added), the notes' answer marks emptied, the stored rate of a currency, the checks of
// forms and documents undone by a significant change.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "companies/cegadat_fixture.h"
#include "companies/visszair.h"
#include "domain/dokmod.h"
#include "platform/term/keys.h"
#include "shell/dbopen.h"

namespace vemo {
namespace {

class WriteBackHooksOnTables : public CegadatTest {
protected:
    void SetUp() override {
        CegadatTest::SetUp();
        folder = addCompany("0001", "Teszt");
        setPublic("PATH1", Value(folder));
        hooks = programWriteBackHooks();
    }
    std::string folder;
    WriteBackHooks hooks;
};

TEST_F(WriteBackHooksOnTables, SigningDatesAreWrittenAndMissingKindsAdded) {
    hooks.setSigningDate("KELT_OBR1", "20260401");
    hooks.setSigningDate("KELT_OBR1", "20260402");  // the same record again
    hooks.setSigningDate("KELT_K", "20260403");
    table::WorkArea& cimek = use(folder + "/cimek", "CIMEK_CHECK");
    std::vector<std::pair<std::string, std::string>> rows;
    for (cimek.goTop(); !cimek.eof(); cimek.skip(1))
        if (!fieldText(cimek, "DATUM").empty()) rows.emplace_back(fieldText(cimek, "TIPUS"), fieldText(cimek, "DATUM"));
    table::areas().close(cimek.number());
    std::sort(rows.begin(), rows.end());
    const std::vector<std::pair<std::string, std::string>> expected{{"KELT_K", "20260403"}, {"KELT_OBR1", "20260402"}};
    EXPECT_EQ(rows, expected);
}

TEST_F(WriteBackHooksOnTables, NotesMarksEmptiedAndRatesLookedUp) {
    table::WorkArea& dokk = use(folder + "/dokk", "DOKK_FIXTURE");
    addRow("DOKK_FIXTURE", {{"KAZON", Value(845)}, {"JELZO", Value("X")}});
    table::areas().close(dokk.number());
    hooks.resetNotesMarks();
    table::WorkArea& check = use(folder + "/dokk", "DOKK_CHECK");
    for (check.goTop(); !check.eof(); check.skip(1)) EXPECT_EQ(fieldText(check, "JELZO"), "");
    table::areas().close(check.number());

    EXPECT_DOUBLE_EQ(hooks.storedRate("EUR"), 385.4);
    EXPECT_DOUBLE_EQ(hooks.storedRate("XYZ"), 0);
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

class SignificantChange : public CegadatTest {
protected:
    void SetUp() override {
        CegadatTest::SetUp();
        folder = addCompany("0001", "Teszt");
        setPublic("PATH1", Value(folder));
        company({{"TAMODUL", Value("I")}});
        table::WorkArea& list = use(folder + "/bevallas", "LIST_FIXTURE");
        for (const char* code : {"MA", "E1", "YMA", "TG", "TZ", "KJ"}) addRow("LIST_FIXTURE", {{"TABLA", Value(code)}});
        table::areas().close(list.number());
        term->snapshotOnWait = true;
    }
    bool shown(const std::string& utf8) const {
        return std::any_of(term->snapshots.begin(), term->snapshots.end(),
                           [&](const std::string& s) { return s.find(utf8) != std::string::npos; });
    }
    std::string folder;
};

// The checked forms of the return are marked changed (stamped again only where they had a
// stamp), the statements keep their checks; the checked documents lose their check and
// finalisation; each kind tells the user once.
TEST_F(SignificantChange, WhatWasCheckedAgainstTheOldDataIsCheckedAgain) {
    for (const char* code : {"MA", "YMA", "TG", "K", "R"}) MODKEZEL(code, "ELL", "1");
    MODKEZEL("TZ", "ELL", "3");
    MODKEZEL("KJ", "ELL", "2");
    MODKEZEL("U", "ELL", "3");
    MODKEZEL("TG", "MOD", "2025.01.01 10:00");
    MODKEZEL("K", "LEZ", "2025.01.02 10:00");
    term->keys({term::K_ESC, term::K_ESC});  // the two help texts read
    programWriteBackHooks().markReportsChanged();
    EXPECT_TRUE(shown("a bevallások ellenőrzött állapota törlődik"));
    EXPECT_TRUE(shown("a dokumentumok ellenőrzött állapota törlődik"));
    for (const char* unchecked : {"TG", "KJ", "K", "R"}) EXPECT_EQ(MODKEZEL(unchecked, "ELL"), "") << unchecked;
    for (const char* kept : {"MA", "YMA"}) EXPECT_EQ(MODKEZEL(kept, "ELL"), "1") << kept;
    EXPECT_EQ(MODKEZEL("TZ", "ELL"), "3") << "a form with errors stays as it is";
    EXPECT_EQ(MODKEZEL("U", "ELL"), "3");
    EXPECT_NE(MODKEZEL("TG", "MOD"), "2025.01.01 10:00") << "stamped as changed now";
    EXPECT_EQ(MODKEZEL("KJ", "MOD"), "") << "a form never stored stays unfilled";
    EXPECT_EQ(MODKEZEL("K", "LEZ"), "") << "no longer finalised";
    EXPECT_EQ(term->pending(), 0u);

    // Nothing checked: nothing to tell.
    term->snapshots.clear();
    company({{"TAMODUL", Value("N")}});
    MODKEZEL("TG", "ELL", "1");
    programWriteBackHooks().markReportsChanged();
    EXPECT_TRUE(term->snapshots.empty());
    EXPECT_EQ(MODKEZEL("TG", "ELL"), "1") << "without the return module its forms are not touched";
}

TEST_F(SignificantChange, AnAnsweredAnalysisIsTold) {
    const WriteBackHooks hooks = programWriteBackHooks();
    table::WorkArea& dokr = use(folder + "/dokr", "DOKR_FIXTURE");
    addRow("DOKR_FIXTURE", {{"KAZON", Value(10)}, {"VAZON", Value(9999)}});
    table::areas().close(dokr.number());
    EXPECT_FALSE(hooks.analysisAnswered());
    table::WorkArea& more = use(folder + "/dokr", "DOKR_FIXTURE");
    addRow("DOKR_FIXTURE", {{"KAZON", Value(20)}, {"VAZON", Value(4711)}});
    table::areas().close(more.number());
    EXPECT_TRUE(hooks.analysisAnswered());
}

}  // namespace
}  // namespace vemo

namespace vemo {
namespace {

class MicroFirstPage : public SignificantChange {
protected:
    // Column C of the first page's rows as stored, "row=text" joined by blanks.
    std::string firstPage() {
        table::WorkArea& cells = use(folder + "/cellak", "CELLS_CHECK");
        std::map<std::string, std::string> rows;
        for (cells.goTop(); !cells.eof(); cells.skip(1))
            if (fieldText(cells, "TABLA") == "MM" && fieldText(cells, "CELLA") == "C")
                rows[fieldText(cells, "SORAZ")] = trimText(cells.getField(cells.fieldPos("SZM")).asText());
        table::areas().close(cells.number());
        std::string text;
        for (const auto& [row, value] : rows) text += (text.empty() ? "" : " ") + row + "=" + value;
        return text;
    }
};

// The period, the date the balance sheet was drawn up and the bookkeeper repeated on the
// first page; a checked sheet whose repeated data changed is to be checked again.
TEST_F(MicroFirstPage, RepeatsTheCompanysDataAndAsksForANewCheck) {
    company({{"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")}, {"MIKROKELT", Value("20260315")}});
    table::WorkArea& addresses = use(folder + "/cimek", "CIMEK_FIXTURE");
    addRow("CIMEK_FIXTURE", {{"TIPUS", Value("KONYVELO")}, {"NEV1", Value("Kiss")}, {"NEV2", Value("Anna")},
                             {"AZON1", Value("123456")}});
    table::areas().close(addresses.number());
    MODKEZEL("MM", "ELL", "1");
    term->key(term::K_ENTER);  // the message read
    programWriteBackHooks().rewriteMicroFirstPage();
    EXPECT_EQ(firstPage(), "01=2025.01.01-2025.12.31 02=2026.03.15 03=Igen 04=Kiss Anna 05=123456");
    EXPECT_TRUE(shown("kérem futtassa újra a mikrovállalkozói beszámoló belső ellenőrzését."));
    EXPECT_EQ(MODKEZEL("MM", "ELL"), "");

    // Written again unchanged: the check stands.
    MODKEZEL("MM", "ELL", "1");
    term->snapshots.clear();
    programWriteBackHooks().rewriteMicroFirstPage();
    EXPECT_TRUE(term->snapshots.empty());
    EXPECT_EQ(MODKEZEL("MM", "ELL"), "1");
    EXPECT_EQ(term->pending(), 0u);
}

}  // namespace
}  // namespace vemo
