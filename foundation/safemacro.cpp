// SAFEMACRO over the expression compiler, inside a recovery scope so that every error of
// the text (a syntax error, an unknown name, even a division by zero) unwinds to here.
#include "foundation/safemacro.h"

#include "platform/expr/expression.h"
#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"

namespace vemo {

Value SAFEMACRO(const Value& text) {
    if (!text.isText()) return Value();
    try {
        RecoverScope scope;
        return expr::evaluate(text.text());
    } catch (const ErrorException&) {
        return Value();
    }
}

namespace {

Value fnSafeMacro(Args& a) { return SAFEMACRO(a[0]); }

VEMO_FUNCTIONS({{"SAFEMACRO", fnSafeMacro, 1, 1, "text"}});

}  // namespace
}  // namespace vemo
