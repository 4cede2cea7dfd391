// Compiling and evaluating the table engine's expressions.
#include "platform/table/table_expr.h"

namespace vemo::table {

AreaExpr compiled(const AreaExpr& e) {
    AreaExpr c{e.text, e.block, e.compiled};
    if (c.block.isNil() && !c.compiled && !c.text.empty()) c.compiled = expr::compile(c.text);
    return c;
}

Value AreaExpr::eval() const {
    Value out;
    eval(out);
    return out;
}

void AreaExpr::eval(Value& out) const {
    if (compiled) compiled->eval(out);
    else if (!block.isNil()) out = evalBlock(block);
    else out = Value(true);  // no condition
}

}  // namespace vemo::table
