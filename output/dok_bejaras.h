// The walk of a narrative document's question rows shared by its writers (the RTF file and
// the page printer): every visible `dok` row in chapter order with its chosen answers and
// their tables read once for the walk, the answers skipped in memory only, the compiler's
// printable test, and the tables attached to an answer handed to a table writer.
#pragma once

#include <functional>
#include <string>

#include "documents/dokumentum.h"
#include "platform/values/value.h"

namespace vemo::dokbejaras {

// Calls the step with every visible `dok` row in chapter order, the row current while its
// step runs, and puts the record and the order back.
void eachQuestion(const std::function<void(const Question&)>& step);
// The question has an answer the compilation did not skip.
bool answered(const Question& q);
// Whether the current answer has anything to print, as the compiler decides it (NotAvailable
// when this build has no compiler).
bool printable();
// The tables attached to the current question's answer to the target ("rtf" or "wnyomt" with
// the printer); true when any was printed. Nothing without the table printer.
bool answerTables(const Question& q, int mode, const std::string& target, const Value& printer = {});

}  // namespace vemo::dokbejaras
