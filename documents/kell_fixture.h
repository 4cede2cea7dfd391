// Test fixture of the numbered check routines: a company-period with the statements (MA, EA,
// TZ, KJ) and document tables built cell by cell, a notes file of the questions a case answers,
// and a check row that names the routine; a routine is run by the document check itself.
// Amounts are in thousands of HUF (the company's and every table's unit), on a two-column
// report (EO column C, TO column D).
#pragma once

#include <functional>
#include <set>

#include "documents/kiegell.h"
#include "platform/runtime/memvars.h"
#include "shell/dbopen.h"
#include "platform/term/utf8.h"
#include "tables/model_fixture.h"

namespace vemo {

// The answer of a question chosen as the editor of another workstation would store it: VAZON
// of each of the question's records in the question file open in the area, under its lock.
inline void chooseAnswer(table::WorkArea& questions, int kazon, int vazon) {
    for (questions.goTop(); !questions.eof(); questions.skip(1))
        if (questions.getField(questions.fieldPos("KAZON")).asInt() == kazon) {
            questions.lockRecord(questions.recno(), true);
            questions.putField(questions.fieldPos("VAZON"), Value(vazon));
            questions.unlockRecord(0);
        }
}

class RoutineTest : public ModelTest {
public:  // the cases of a table build their data through these
    using ModelTest::folder;
    using ModelTest::head;
    using ModelTest::record;
    const std::string& standardFolder() const { return path2; }
    void SetUp() override {
        ModelTest::SetUp();
        setPublic("HIBAKIEG", Value(""));
        kind("T", "TZ");
        kind("K", "KJ");
        prepares("TA_BEV");
        prepares("TA_KALK");
        reset();
    }
    void TearDown() override {
        DBCLOSE("ROUTINE");
        ModelTest::TearDown();
    }

    // Every table a case may have written emptied, the company as the cases start from it.
    void reset() {
        DBCLOSE("ROUTINE");
        for (const char* t : {"tablafej", "tabla", "cellak", "tablak", "dokk", "doku", "dokr", "dokv", "dokf", "dokh", "valasz", "cimek",
                              "mutertek"})
            empty(folder, t);
        for (const char* t : {"val_ell", "ellval", "atadas"}) empty(path2, t);
        HASHTABLATOROL("osszes");
        heads_.clear();
        rows_.clear();
        questions_ = 0;
        for (const auto& [name, value] : std::vector<std::pair<const char*, Value>>{
                 {"DNEM", Value("HUF")}, {"MEGYSEG", Value(1)}, {"OSZLOPSZAM", Value(2)}, {"SOKOSZL", Value("N")},
                 {"GF", Value("113")}, {"BEVFORM", Value("1")}, {"EREDFORM", Value("1")}, {"KVIZSG", Value("3")},
                 {"BESZOK", Value("N")}, {"MIKRO", Value("N")}, {"TOZSDE", Value("1")}, {"ZARADEK", Value("1")},
                 {"KOZH", Value("N")}, {"LETSZ", Value(12)}, {"MKOD", Value("2")}, {"EVA_T", Value("5")},
                 {"BEVIDO1", Value("20250101")}, {"BEVIDO2", Value("20251231")}, {"BESZNAPEEV", Value(366)},
                 {"BESZALAP", Value("1")}, {"KIEGRESZL", Value("T")}})
            set(name, value);
        setPublic("MIEZ", Value("K"));
        setPublic("EPATH", Value(std::string()));
        ensureHead("MA", true);  // the report's currency and unit are read from it
    }
    void set(const char* member, const Value& v) {
        if (company->hasMember(member)) company->setMember(member, v);
        else company->addMember(member, v);
    }

    // A statement cell: kind M, E, T or K, column "EO"/"TO" (M, E) or a letter.
    void amount(const std::string& kind, const std::string& row, const std::string& column, double value) {
        static const std::map<std::string, std::string> kCodes = {{"M", "MA"}, {"E", "EA"}, {"T", "TZ"}, {"K", "KJ"}};
        const std::string code = kCodes.at(kind);
        const std::string letter = column == "TO" ? "D" : column == "EO" ? "C" : column;
        put(code, row, letter, Value(value), true);
    }
    // A document-table cell (a number or a text).
    void tableCell(const std::string& table, const std::string& row, const std::string& column, const Value& v) {
        put(table, row, column, v, false);
    }

    // A document table with its title, made before its cells.
    void titledTable(const std::string& table, const std::string& title) {
        if (!heads_.insert(table).second) return;
        head(table, "CNNNNNN", 12, 14, {{"MEGYSEG", Value(1)}, {"TABLANEV", Value(term::cp852(title))}});
    }
    // A row of a document table marked as a correction row (JELZO "KORREKCIO").
    void correctionRow(const std::string& table, const std::string& row) {
        ensureHead(table, false);
        if (rows_.insert(table + "/" + row).second)
            ModelTest::row(table, row, static_cast<int>(rows_.size()), "ABCDEFG", {}, {{"JELZO", Value("KORREKCIO")}});
    }

    // A question of the checked document (notes unless given) answered; group: SEGED.
    void answer(int kazon, int vazon, const std::string& group = {}, const std::string& file = "dokk") {
        ++questions_;
        record(folder, file, {{"FEJEZET", Value(1)}, {"TEMA", Value(questions_)}, {"KAZON", Value(kazon)}, {"VAZON", Value(vazon)},
                              {"SZURO", Value("T")}, {"NEV", Value(term::cp852("Kérdés ") + std::to_string(kazon))},
                              {"SEGED", Value(group)}});
    }
    // Another answer for a question already in the document.
    void reanswer(int kazon, int vazon, const std::string& file = "dokk") {
        table::WorkArea& a = use(folder + "/" + file, "REANSWER");
        chooseAnswer(a, kazon, vazon);
        table::areas().close(a.number());
    }
    // An answer of `valasz` (of the period, or the template's recommended one) with its name
    // and text, replacing the one of the same ids.
    void answerRecord(int kazon, int vazon, const std::string& text, const std::string& name = "Válasz", int mainAnswer = 0,
                      bool recommended = false) {
        table::WorkArea& a = use((recommended ? etalon : folder) + "/valasz", "ANSWERRECORD");
        bool found = false;
        for (a.goTop(); !a.eof() && !found; a.skip(1))
            found = a.getField(a.fieldPos("KAZON")).asInt() == kazon && a.getField(a.fieldPos("VAZON")).asInt() == vazon;
        if (found) {
            a.skip(-1);
            a.lockRecord(a.recno(), true);
        } else {
            a.append();
        }
        for (const auto& [field, value] : Fields{{"KAZON", Value(kazon)}, {"VAZON", Value(vazon)}, {"NEV", Value(term::cp852(name))},
                                                 {"SZOVEG", Value(term::cp852(text))}, {"FO_VALASZ", Value(mainAnswer)}})
            a.putField(a.fieldPos(field), value);
        a.unlockRecord(0);
        table::areas().close(a.number());
    }
    // A table attached to an answer.
    void attach(int vazon, const std::string& table) {
        record(folder, "tablak", {{"VAZON", Value(vazon)}, {"TABLA", Value(table)}, {"NYOMTSOR", Value(1)}});
    }

    // The check row's fields a routine reads.
    struct Row {
        Row(int answer = 0, int question1 = 0, int question2 = 0, std::string variant = {})
            : vazon(answer), kazon1(question1), kazon2(question2), parameter(std::move(variant)) {}
        int vazon;  // the answer the check belongs to (0: the whole document)
        int kazon1, kazon2;
        std::string parameter;
    };
    // Runs the routine through a check row of the document kind; true: a finding.
    bool finds(int routine) { return finds(routine, Row{}); }
    bool finds(int routine, const Row& r, const std::string& kind = "K") {
        empty(path2, "val_ell");
        record(path2, "val_ell", {{"VAZON", Value(r.vazon)}, {"MIEZ", Value(kind)}, {"ELLENORZES", Value(routine)},
                                  {"HIBAJEL", Value("KELL")}, {"SZOVEG", Value("<hk>")}, {"KAZON1", Value(r.kazon1)},
                                  {"KAZON2", Value(r.kazon2)}, {"PARAMETER", Value(r.parameter)}});
        static const std::map<std::string, std::string> kFiles = {{"K", "dokk"}, {"U", "doku"}, {"R", "dokr"},
                                                                  {"V", "dokv"}, {"F", "dokf"}, {"H", "dokh"}};
        const std::string file = kFiles.at(kind);
        if (r.vazon && !answeredWith(r.vazon, file)) answer(9990, r.vazon, {}, file);
        setPublic("MIEZ", Value(kind));
        DBCLOSE("ROUTINE");
        HASHTABLATOROL("osszes");
        EXPECT_TRUE(DOKSINYIT("ROUTINE", kind, "A"));
        last_ = runDocumentCheck(kind, true);
        DBCLOSE("ROUTINE");
        return !last_.findings.empty();
    }
    // The message of the last run's finding (UTF-8, lines joined with "\n").
    std::string message() const {
        if (last_.findings.empty()) return {};
        const std::string& text = last_.findings[0].message;
        std::string out;
        size_t from = 0;
        for (size_t at = text.find("\r\n"); at != std::string::npos; from = at + 2, at = text.find("\r\n", from))
            out += term::toUtf8(text.substr(from, at - from)) + "\n";
        return out + term::toUtf8(text.substr(from));
    }
    bool warning() const { return !last_.findings.empty() && last_.findings[0].warning; }

    // A case of a family's table: the routine, its check row, the data under which it finds
    // nothing, and what breaks it.
    struct Case {
        int routine;
        Row row;
        std::function<void(RoutineTest&)> passing;
        std::function<void(RoutineTest&)> failing;
        const char* detail = nullptr;  // the finding's message (UTF-8), when it says more than nothing
    };
    void run(const std::vector<Case>& cases, const std::string& kind = "K") {
        for (const Case& c : cases) {
            SCOPED_TRACE("KELL" + std::to_string(c.routine));
            reset();
            c.passing(*this);
            EXPECT_FALSE(finds(c.routine, c.row, kind)) << message();
            c.failing(*this);
            EXPECT_TRUE(finds(c.routine, c.row, kind));
            if (c.detail) {
                EXPECT_EQ(message(), c.detail);
            }
        }
    }

private:
    bool answeredWith(int vazon, const std::string& file) {
        table::WorkArea& a = use(folder + "/" + file, "ANSWEREDWITH");
        bool found = false;
        for (a.goTop(); !a.eof() && !found; a.skip(1)) found = a.getField(a.fieldPos("VAZON")).asInt() == vazon;
        table::areas().close(a.number());
        return found;
    }
    // A cell written with its table's head and row made at their first use.
    void ensureHead(const std::string& table, bool statement) {
        if (!heads_.insert(table).second) return;
        head(table, statement ? "CCNNN" : "CNNNNNN", 12, 14, {{"MEGYSEG", Value(1)}});
        if (statement) stamp(table);
    }
    void put(const std::string& table, const std::string& row, const std::string& column, const Value& v, bool statement) {
        ensureHead(table, statement);
        if (rows_.insert(table + "/" + row).second)
            ModelTest::row(table, row, static_cast<int>(rows_.size()), statement ? "ABCDE" : "ABCDEFG");
        setCell(table, row, column, v);
        HASHTABLATOROL("osszes");
    }
    // The cell's record written again when it exists (a case changes what its data said).
    void setCell(const std::string& table, const std::string& row, const std::string& column, const Value& v) {
        table::WorkArea& c = use(folder + "/cellak", "SETCELL");
        bool found = false;
        for (c.goTop(); !c.eof() && !found; c.skip(1))
            found = fieldText(c, "TABLA") == table && fieldText(c, "SORAZ") == row && fieldText(c, "CELLA") == column;
        if (found) {
            c.skip(-1);
            c.lockRecord(c.recno(), true);
        } else {
            c.append();
            c.putField(c.fieldPos("TABLA"), Value(table));
            c.putField(c.fieldPos("SORAZ"), Value(row));
            c.putField(c.fieldPos("CELLA"), Value(column));
        }
        c.putField(c.fieldPos(v.isNumber() ? "ERTEK" : "SZM"), v);
        c.unlockRecord(0);
        table::areas().close(c.number());
    }

    std::set<std::string> heads_, rows_;
    int questions_ = 0;
    CheckRun last_;
};

// The steps the cases of the families' tables are written in.
namespace kc {
using Step = std::function<void(RoutineTest&)>;
// A document-table cell.
inline Step cell(const char* table, const char* row, const char* column, double v) {
    return [=](RoutineTest& t) { t.tableCell(table, row, column, Value(v)); };
}
inline Step text(const char* table, const char* row, const char* column, const char* utf8) {
    return [=](RoutineTest& t) { t.tableCell(table, row, column, Value(term::cp852(utf8))); };
}
// A statement cell: kind M, E, T or K.
inline Step amount(const char* kind, const char* row, const char* column, double v) {
    return [=](RoutineTest& t) { t.amount(kind, row, column, v); };
}
// A question answered (in a group of the auditor's report, in another kind's file).
inline Step answer(int kazon, int vazon, const char* group = "", const char* file = "dokk") {
    return [=](RoutineTest& t) { t.answer(kazon, vazon, group, file); };
}
inline Step reanswer(int kazon, int vazon, const char* file = "dokk") {
    return [=](RoutineTest& t) { t.reanswer(kazon, vazon, file); };
}
inline Step attach(int vazon, const char* table) {
    return [=](RoutineTest& t) { t.attach(vazon, table); };
}
inline Step member(const char* name, const Value& v) {
    return [=](RoutineTest& t) { t.set(name, v); };
}
template <class... Steps>
Step all(Steps... steps) {
    return [=](RoutineTest& t) { (steps(t), ...); };
}
}  // namespace kc

}  // namespace vemo
