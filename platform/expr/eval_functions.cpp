// The standard functions that need the compiler or code blocks: EVAL and TYPE.
#include "platform/expr/expression.h"
#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"

namespace vemo::expr {
namespace {

// EVAL(block, args...): the block's value for the arguments.
Value fnEval(Args& a) {
    if (!a[0].isBlock()) return argumentError(a, 1004);
    const Value block = a[0];  // the call may release the caller's reference
    return block.block().call(a.values().subspan(1));
}

// TYPE(text): the type letter of the text's value; "UE" when it does not compile, "U" when
// evaluating it fails (an unknown name, a wrong type).
Value fnType(Args& a) {
    if (!a[0].isText()) return argumentError(a, 1121);
    SyntaxError err;
    ExpressionRef e = tryCompile(a[0].text(), err);
    if (!e) return Value("UE");
    try {
        RecoverScope scope;
        return Value(std::string(1, e->eval().typeLetter()));
    } catch (const ErrorException&) {
        return Value("U");
    }
}

VEMO_FUNCTIONS({
    {"EVAL", fnEval, 1, -1, "block,args..."},
    {"TYPE", fnType, 1, 1, "text"},
});

}  // namespace
}  // namespace vemo::expr
