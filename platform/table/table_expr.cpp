// The compiler hook of the table engine's expressions.
#include "platform/table/table_expr.h"

#include <string>

#include "platform/table/table_error.h"

namespace vemo::table {
namespace {

AreaExprCompiler& current() {
    static AreaExprCompiler c = nullptr;
    return c;
}

}  // namespace

AreaExprCompiler setAreaExprCompiler(AreaExprCompiler compiler) {
    AreaExprCompiler old = current();
    current() = compiler;
    return old;
}

AreaExpr compiled(const AreaExpr& e) {
    return {e.text, e.block.isNil() && !e.text.empty() ? compileAreaExpr(e.text) : e.block};
}

Value compileAreaExpr(std::string_view text) {
    if (!current()) raiseFatal(EG_UNSUPPORTED, 1001, "", "compile " + std::string(text), "No expression compiler");
    return current()(text);
}

}  // namespace vemo::table
