// Lexer of the expression language: expression text -> tokens with their byte positions.
// Numbers, "..." '...' and [...] strings ([ is a string only where an operand may start,
// otherwise an index bracket), names, .T./.F./.Y./.N., .AND./.OR./.NOT., the operators,
// and macros (&name, with an optional closing dot, and &( which the parser completes).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::expr {

enum class Tok {
    End,
    Number,    // text holds the literal; number/decimals its value
    String,    // text holds the contents
    Name,      // text holds the name as written
    True,
    False,
    Macro,     // &name: text holds the name
    MacroParen,  // &( : the parser reads the parenthesised expression
    // punctuation
    LParen, RParen, LBracket, RBracket, LBrace, RBrace, Comma, Pipe, Colon, Arrow, HashArrow, At,
    // operators
    Plus, Minus, Star, Slash, Percent, Power, Dollar,
    Eq, ExactEq, NotEq, Less, LessEq, Greater, GreaterEq,
    And, Or, Not,
    Assign, PlusAssign, MinusAssign, StarAssign, SlashAssign, PercentAssign, PowerAssign,
    Inc, Dec,
};

struct Token {
    Tok kind = Tok::End;
    size_t pos = 0;  // byte offset in the text
    std::string text;
    double number = 0;
    int decimals = 0;
};

struct SyntaxError {
    size_t pos = 0;
    std::string message;
};

// Splits the text into tokens ending with Tok::End. Returns false and fills err on a
// character that starts no token or an unterminated string.
bool tokenize(std::string_view text, std::vector<Token>& out, SyntaxError& err);

// Spelling of a token kind for error messages ("')'", "end of text").
std::string_view describe(Tok kind);

}  // namespace vemo::expr
