// Expression texts of the table engine (index keys, FOR conditions, filters, relations,
// LOCATE) compiled into blocks that are evaluated with the owning work area selected.
#pragma once

#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace vemo::table {

// An expression kept both as text (for the registry that restores it) and as a block.
struct AreaExpr {
    std::string text;
    Value block;
    bool empty() const { return text.empty() && block.isNil(); }
};

// The expression with its block: the given one, or the text compiled.
AreaExpr compiled(const AreaExpr& e);

// A block that evaluates the text; a text that does not compile raises a syntax error.
Value compileAreaExpr(std::string_view text);

// The compiler behind compileAreaExpr (the expression layer's, or a test's).
using AreaExprCompiler = Value (*)(std::string_view text);
AreaExprCompiler setAreaExprCompiler(AreaExprCompiler compiler);

}  // namespace vemo::table
