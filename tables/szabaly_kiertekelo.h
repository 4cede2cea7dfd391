// Evaluating one stored rule (a check, a formula, a value quoted in a finding) so that no
// rule can end the program: a cell reader that found no number gives NIL, which counts as 0
// in sums and differences; compared, or met by any other operation, it makes the rule
// "missing" (_KIMARAD), like a reference that found no data. Any other error of the rule's
// own making (a text that does not compile, an unknown function or name, a wrong argument)
// is written to the error log and the rule is not run: fault() says why, in Hungarian, for
// the caller to report; lock waits, division by zero and file errors keep the program's
// handling.
#pragma once

#include <string>

#include "platform/expr/expression.h"
#include "platform/runtime/error.h"
#include "platform/values/value.h"

namespace vemo {

// While the object lives, rules are evaluated under these terms.
class RuleEvaluation {
public:
    RuleEvaluation();
    ~RuleEvaluation();
    RuleEvaluation(const RuleEvaluation&) = delete;
    RuleEvaluation& operator=(const RuleEvaluation&) = delete;
    // The rule's value; NIL when it was skipped.
    Value eval(const expr::ExpressionRef& rule);
    // The value of a rule text (compiled through the cache); NIL when it was skipped.
    Value eval(const std::string& text);
    // The value of a compiled block (a formula of the formula list); NIL when it was skipped.
    Value call(const Value& block);
    // Why the last rule could not be run; "" when it ran (or only lacked data).
    const std::string& fault() const { return fault_; }

private:
    ErrorHandler previous_;
    std::string fault_;
};

// The value of the rule text (compiled through the cache); NIL when it was skipped. A fault
// goes to *fault when given.
Value evaluateRule(const std::string& text, std::string* fault = nullptr);

// The Hungarian words for what stopped a rule: "ismeretlen függvény: X", "szintaktikai hiba
// ...", and so on.
std::string ruleFaultText(const Error& e);

}  // namespace vemo
