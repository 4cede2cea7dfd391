// The checks of a narrative document: the full check (KIEGELL) with its obligatory-question
// pass, its answer pass (the check rows of `val_ell` attached to each chosen answer, each a
// numbered routine KELLnnn or a stored expression) and the internal checks of the answers'
// tables, and the immediate check of one answer. Findings go into the finding list the table
// checks use (CheckRun of tables/ellenorzes.h): for a document the two references are
// question ids, each with its chapter number. The full check writes the document's check
// state (`dokmod` ELL). Reads the question file open as `dok`, `val_ell` (standard folder),
// the period's `valasz`, `tablak` and the report model.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "documents/dokumentum.h"
#include "documents/ell_kifejezesek.h"
#include "tables/ellenorzes.h"

namespace vemo {

// One check row of `val_ell`, read once per check.
struct CheckRow {
    uint32_t record = 0;
    int vazon = 0;               // the answer the check belongs to (0: the whole document)
    int routine = 0;             // ELLENORZES: the routine KELL + number, used without an expression
    std::string expression;      // HIBA_KIF deciphered; true means a finding
    const GuardedCheck* compiled = nullptr;  // the expression compiled, made with the rows
    std::string shortMessage;    // HIBAJEL trimmed
    bool warning = false;        // FIGY
    int kazon1 = 0, kazon2 = 0;  // the questions the finding refers to
    std::string parameter;       // PARAMETER trimmed (a table code, a variant)
    std::string omit, run;       // KIMARAD, VEGREHAJT
};

// The texts of a check row, read when it finds something: the full message (SZOVEG, with its
// <hk> and <KAZONn...> marks) and the help.
struct CheckRowTexts {
    std::string message, help;
};
CheckRowTexts checkRowTexts(uint32_t record);

// The check rows of a document kind, grouped by answer id in the order of the kind's tag.
class CheckRows {
public:
    // The rows of the kind in the standard folder's `val_ell` (none when it is missing): read
    // once and kept from check to check while the table's files keep their stamps.
    explicit CheckRows(const std::string& kind);
    std::span<const CheckRow> of(int vazon) const;
    const std::vector<CheckRow>& all() const { return read_->rows; }

    struct Read {
        std::vector<CheckRow> rows;
        std::vector<std::pair<int, std::pair<size_t, size_t>>> byAnswer;  // answer id -> [first, last)
    };

private:
    std::shared_ptr<const Read> read_;
};

// The questions of the document being checked, read once: a routine asks for answers by
// question id many times.
class CheckedDocument {
public:
    // The visible records of the area in chapter order.
    explicit CheckedDocument(table::WorkArea& dok);
    CheckedDocument() = default;

    const std::vector<Question>& questions() const { return questions_; }
    // The first record of the question id; nullptr when the document has no such question.
    const Question* find(int kazon) const;
    // Every record of the question id in chapter order (the auditor's report has groups).
    std::vector<const Question*> findAll(int kazon) const;
    // The chosen answer of the question (0 when the document has no such question).
    int ans(int kazon) const;
    bool answered(int kazon) const;
    // The chapter number of the question without blanks ("" when it is not in the document).
    std::string chapterOf(int kazon) const;
    // A changed answer, for the developer check that sets every answer in turn.
    void setAnswer(uint32_t record, int vazon);

private:
    std::vector<Question> questions_;
    std::vector<std::pair<int, size_t>> byId_;  // question id -> index, sorted
};

// The state of one check while it runs: the document, its rows, the findings.
struct DocumentCheck {
    std::string kind;
    CheckedDocument document;
    CheckRun findings;
    const CheckRow* row = nullptr;      // the row being run
    const Question* question = nullptr; // the question whose answer is being checked
    // What every row clears before it runs: the detail (HIBAKIEG) and the warning flag
    // (HIBA_FIGY) a routine may set.
    Value* detail = nullptr;
    Value* warningFlag = nullptr;
};

// The check running (nullptr outside a check).
DocumentCheck* runningCheck();
// The check row the routine being run reads: the running row, else an empty row.
const CheckRow& currentCheckRow();
// The document a routine reads: the running check's, else the `dok` file read now.
const CheckedDocument& checkedDocument();

// The steps run with a check running on the document open as `dok` (its questions and the
// rows of the kind read, the findings collected), `dok` back on its record afterwards.
CheckRun withDocumentCheck(const std::string& kind, const std::function<void(DocumentCheck&, table::WorkArea&)>& steps);

// The passes of a check without the screens: interactive (full) runs the obligatory pass,
// the document-wide rows, every answered question's rows and table checks; otherwise only
// the rows of the current question's answer.
CheckRun runDocumentCheck(const std::string& kind, bool full);

// KIEGELL: interactive, the full check of the open document: the state "1", "2" or "3" is
// written, the list saved for printing and, with findings, browsed; returns the question
// chosen in the browser, 0 none, -2 when the user left it. Otherwise the immediate check of
// the current question: -1 without findings, else the browser's result.
int KIEGELL(bool interactive);

// VALASZELL: runs the check rows of the answer (0: the document-wide rows) in the running check.
void VALASZELL(int vazon);
// HIBAFELIR: records the finding of the current check row; with a text, a built-in finding
// with the current question as its question.
void HIBAFELIR();
void HIBAFELIR(const std::string& text, const std::string& shortMessage, bool warning);
// A built-in finding referring to the question (0: none).
void recordFinding(const std::string& text, const std::string& shortMessage, bool warning, int kazon);
// HIBASZOVEG: the full message of a text with its detail (HIBAKIEG) and question marks put in;
// questions {first, second} (0 none).
std::string HIBASZOVEG(const std::string& text, int kazon1, int kazon2);
// DOKSITABLA_ELL: the internal checks of the filled tables attached to the current question's
// answer, a finding per table with findings.
void DOKSITABLA_ELL();

// The check states of `dokmod` ELL: "1" clean, "2" only warnings, "3" errors.
std::string checkState(const CheckRun& run);

}  // namespace vemo
