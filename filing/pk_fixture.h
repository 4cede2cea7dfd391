// Test fixture of the civil organisations' report: a foundation with a balance sheet (MP) and a
// P&L (EF) of two columns, a public-benefit annex whose goals are a long text and whose
// activities are two sub-answers (one with its table), a table "D8001" of seven rows, and
// small PK and iFORM maps of our own that exercise every kind of map row. Exports go to a
// temporary folder; the service sheet is answered by stand-ins that record their calls.
#pragma once

#include <string>
#include <vector>

#include "filing/export_stand_ins.h"
#include "filing/urlap_xml.h"
#include "platform/sys/test_support.h"
#include "platform/term/utf8.h"
#include "platform/values/date.h"
#include "platform/values/text_cipher.h"
#include "tables/model_fixture.h"

namespace vemo {

inline std::vector<std::string>& pkSheetCalls() { return ExportStandIns::calls(); }

class PkTest : public ModelTest {
protected:
    static constexpr const char* kKey = "TESZTKULCS";

    void SetUp() override {
        ModelTest::SetUp();
        setClockForTesting(&clock);
        kind("M", "MP");
        kind("E", "EF");
        for (const char* form : {"MP", "EF"}) {
            stamp(form);
            MODKEZEL(form, "ell", "1");
        }
        MODKEZEL("H", "ell", "1");
        member("OSZLOPSZAM", Value(2));
        for (const auto& [name, value] : std::vector<std::pair<const char*, Value>>{
                 {"NEV", Value(term::cp852("Minta Alapítvány"))}, {"ADOIG", Value("18123456-1-41")},
                 {"GF", Value("561")}, {"KOZH", Value("I")}, {"KVIZSG", Value("1")}, {"KONYV", Value("2")},
                 {"EREDFORM", Value("1")}, {"BEVFORM", Value("1")}})
            company->addMember(name, value);
        testutil::writeFile(path0 + "/param.ini", std::string("[global]\nverzio=1.0\niform_kulcs=") + kKey + "\n");
        for (const char* t : {"apeh", "iform", "pk_dnem"}) empty(path2, t);
        record(path2, "pk_dnem", {{"KOD", Value("HUF")}, {"NEV", Value("forint")}});
        for (const char* t : {"dokh", "valasz", "tablak", "cimek"}) empty(folder, t);
        exports = std::make_unique<testutil::TestFolder>("vemo_pk");
        exportFolder() = exports->path().string();
        pkSheetCalls().clear();
        buildStatements();
        buildAnnex();
    }
    void TearDown() override {
        setClockForTesting(nullptr);
        ModelTest::TearDown();
    }

    void buildStatements() {
        head("MP", "CCNN");
        row("MP", "K1", 10, "CD");
        row("MP", "K2", 20, "CD");
        cell("MP", "K1", "C", Value(1200.0));
        cell("MP", "K1", "D", Value(1500.5));
        cell("MP", "K2", "D", Value(0.0));
        head("EF", "CCNN");
        row("EF", "K4", 10, "CD");
        cell("EF", "K4", "D", Value(-700.0));
        // The activities' table and the table of grants, as the annex attaches them.
        head("D9601", "CC");
        for (const char* id : {"10", "20", "40"}) row("D9601", id, std::atoi(id), "B");
        row("D9601", "30", 30, "B", {}, {{"TIPUS", Value("CN")}});
        cell("D9601", "10", "B", Value(term::cp852("Oktatás")));
        cell("D9601", "20", "B", Value(term::cp852("Ifjúsági programok szervezése a megyében")));
        cell("D9601", "30", "B", Value(25.0));
        head("D8001", "CCN");
        for (int i = 1; i <= 7; ++i) {
            const std::string id = std::to_string(100 + i);
            row("D8001", id, i, "ABC");
            cell("D8001", id, "A", Value(term::cp852("Támogató ") + std::to_string(i)));
            if (i != 2) cell("D8001", id, "C", Value(1000.0 * i));
        }
        row("D8001", "999999", 99, "C");  // the total row stays out
    }

    void question(int kazon, int vazon) {
        record(folder, "dokh", {{"FEJEZET", Value(1)}, {"TEMA", Value(1)}, {"KERDES", Value(kazon % 100)}, {"KAZON", Value(kazon)},
                                {"VAZON", Value(vazon)}, {"NEV", Value("k")}, {"JELZO", Value("    ")}});
    }
    void answer(int kazon, int vazon, const std::string& text, int main = 0, int order = 1, const std::string& name = "v") {
        record(folder, "valasz", {{"KAZON", Value(kazon)}, {"VAZON", Value(vazon)}, {"SORREND", Value(order)},
                                  {"NEV", Value(name)}, {"SZOVEG", Value(text)}, {"FO_VALASZ", Value(main)}});
    }
    void buildAnnex() {
        question(2999, 8801);
        answer(2999, 8801, term::cp852("A szervezet célja a helyi közösség kulturális életének támogatása."));
        question(3000, 9600);
        answer(3000, 9600, "", 0, 1, "tevekenysegek");
        answer(3000, 9601, term::cp852("Oktatási programok a megye iskoláiban, egész évben."), 9600, 1, "Oktatas");
        answer(3000, 9602, "", 9600, 2, "Egyeb");
        record(folder, "tablak", {{"VAZON", Value(9601)}, {"NYOMTSOR", Value(1)}, {"TABLA", Value("D9601")}});
    }

    void pkRow(const std::string& eazon, const std::string& column, const std::string& kif, Fields more = {}) {
        Fields f{{"TABLA", Value("PK-1142")}, {"EAZON", Value(eazon)}, {"OSZLOP", Value(column)}, {"KIF", Value(kif)}};
        for (auto& m : more) f.push_back(m);
        record(path2, "apeh", f);
    }
    void iformRow(int sorrend, const std::string& chapter, const std::string& key, Fields more = {}) {
        Fields f{{"NYOMT", Value("PK-1142")}, {"SORREND", Value(sorrend)}, {"CHAPTER", Value(chapter)}, {"ORDER", Value(1)},
                 {"KEY", Value(encipherText(key, kKey))}};
        for (auto& m : more) f.push_back(m);
        record(path2, "iform", f);
    }

    static std::string& exportFolder() { return ExportStandIns::folder(); }

    std::unique_ptr<testutil::TestFolder> exports;
    Timestamp clock{fromYmd(2026, 3, 5), ((14 * 60 + 7) * 60 + 9) * 1000};
    ExportStandIns standIns_;
};

}  // namespace vemo
