// The syntax tree of one expression text, as the parser builds it and before any name is
// resolved: the binder (compiler.cpp) turns it into evaluation nodes.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/expr/lexer.h"

namespace vemo::expr {

enum class Syn {
    Number,      // number, decimals
    String,      // name holds the contents
    Logical,     // logical
    Nil,
    Name,        // a bare name: block parameter, field or memory variable
    AliasName,   // alias->name (alias "M", "MEMVAR", "FIELD" ... included)
    AliasExpr,   // alias->(kids...)
    Macro,       // &name
    MacroExpr,   // &(kid)
    Array,       // {kids...}
    Hash,        // {k1 => v1, ...}: kids alternate key, value
    Block,       // {|params| kids...}
    Call,        // name(kids...)
    Index,       // kid0[kid1]
    Member,      // kid0:name
    Method,      // kid0:name(kids 1...)
    Negate,      // -kid0 (op Minus) or +kid0 (op Plus)
    Not,         // !kid0
    Binary,      // kid0 op kid1: arithmetic, comparison, $
    And,         // kid0 .AND. kid1
    Or,          // kid0 .OR. kid1
    Assign,      // kid0 op kid1, op one of := += -= *= /= %= **=
    Increment,   // ++ or -- (op Inc/Dec), prefix or postfix
    List,        // (kids...): each evaluated, the last is the value
    Omitted,     // an argument left out: NIL
    Ref,         // @kid0, a by-reference argument
};

struct Syntax {
    Syn kind = Syn::Nil;
    Tok op = Tok::End;
    size_t pos = 0;  // where the construct starts in the text
    size_t end = 0;  // one past its end (blocks keep their source text)
    std::string name;
    std::string alias;
    double number = 0;
    int decimals = 0;
    bool logical = false;
    bool prefix = false;                  // Increment: ++x rather than x++
    std::vector<std::string> params;      // Block
    std::vector<std::unique_ptr<Syntax>> kids;
    int depth = 1;                        // height of the subtree
};

using SyntaxPtr = std::unique_ptr<Syntax>;

// Nesting beyond this is refused as too complex (it bounds the recursion of the later
// passes and of evaluation).
constexpr int kMaxSyntaxDepth = 200;

// Parses a whole expression text. On error returns nullptr and fills err.
SyntaxPtr parse(std::string_view text, SyntaxError& err);

}  // namespace vemo::expr
