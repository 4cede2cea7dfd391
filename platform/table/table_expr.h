// Expressions of the table engine (index keys, FOR conditions, filters, relations, LOCATE):
// kept as text (for the registry that restores them) and as something to evaluate, either
// the text compiled by the expression layer or a block the caller gave.
#pragma once

#include <string>

#include "platform/expr/expression.h"
#include "platform/values/value.h"

namespace vemo::table {

struct AreaExpr {
    std::string text;
    Value block;                  // a block given by the caller (NIL: none)
    expr::ExpressionRef compiled; // the text compiled, when no block was given

    bool empty() const { return text.empty() && block.isNil(); }
    // The value, with the area that should be selected already selected.
    Value eval() const;
    void eval(Value& out) const;
};

// The expression ready to evaluate: the block kept, or the text compiled (a text that does
// not compile raises a syntax error naming it).
AreaExpr compiled(const AreaExpr& e);

}  // namespace vemo::table
