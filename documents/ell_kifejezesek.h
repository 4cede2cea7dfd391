// The functions that the stored checks of the documents and the numbered routines share:
// the tolerant comparison EGYENLO, the column total TABLAOSSZESEN, the guarded check ALT_ELL
// and the answer test ADOTTVALASZ, all registered for stored expressions. Read the report
// model and the question files of the documents.
#pragma once

#include <string>
#include <vector>

#include "platform/expr/expression.h"
#include "platform/values/value.h"

namespace vemo {

// EGYENLO of two numbers (a, b, mode) or of two cells (table 1, row 1, column 1, table 2,
// row 2, column 2, mode). Cells: true when a table is not filled or a cell is missing. NIL
// when a number is missing.
Value EGYENLO(std::span<const Value> args);

// TABLAOSSZESEN: the column (a letter or a symbolic code) summed over the table's rows but
// the separator and total rows and the excluded row ids; the default when the table has no
// rows.
double TABLAOSSZESEN(const std::string& table, const std::string& column, const std::vector<std::string>& excluded = {},
                     double whenEmpty = 0);

// A stored check compiled once: every CELLA and EGYENLO call of it (a call's arguments are
// parsed, so parentheses nested in them belong to the call) and the whole check, which reads
// the values of the outermost calls (ALT_ELL_ERTEK) instead of making them again.
struct GuardedCheck {
    std::vector<expr::ExpressionRef> guards;
    std::vector<size_t> outer;  // the guards the whole check reads, in order
    expr::ExpressionRef whole;  // nullptr: the text does not compile
    std::string fault;          // why it does not compile
};
// The compiled form of a check text, made at its first use.
const GuardedCheck& guardedCheck(const std::string& text);
// ALT_ELL: true means a finding. A call of CELLA or EGYENLO that gives nothing, a check that
// gives no logical result or does not compile: no finding.
bool ALT_ELL(const std::string& text);
bool ALT_ELL(const GuardedCheck& check);

// ADOTTVALASZ: whether the question exists (no answers given) or has one of the answers; in
// the checked document, or in the question file of another kind.
bool ADOTTVALASZ(int kazon, const std::vector<int>& answers = {}, const std::string& kind = {});

}  // namespace vemo
