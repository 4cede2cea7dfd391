// Recursive-descent parser with the xBase precedence, loosest first:
//   assignment (:= += -= *= /= %= **=, right to left)
//   .OR.   .AND.
//   = == != <> # < <= > >= $   (one level, left to right)
//   + -    * / %    ** ^
//   unary - + ++ --, and ! / .NOT. whose operand reaches up to the comparisons
//   postfix [i] [i,j] :member :method() ++ --
// so that "!a = b" is !(a = b) and "-2 ** 2" is 4, as the platform computed them.
#include <algorithm>

#include "platform/expr/syntax.h"
#include "platform/values/codepage.h"

namespace vemo::expr {
namespace {

// Thrown by fail() and caught only in parse(), so a syntax error at any depth of the recursion
// unwinds straight out with its position and message; the Nest destructors still run on the way
// out.
struct ParseFailure {
    SyntaxError error;
};

// Only these tokens make expression() build an Assign node; the plain Eq token is a comparison, so
// "a = b" compares and does not assign.
bool isAssignOp(Tok t) {
    switch (t) {
        case Tok::Assign: case Tok::PlusAssign: case Tok::MinusAssign: case Tok::StarAssign:
        case Tok::SlashAssign: case Tok::PercentAssign: case Tok::PowerAssign:
            return true;
        default:
            return false;
    }
}

bool isComparison(Tok t) {
    switch (t) {
        case Tok::Eq: case Tok::ExactEq: case Tok::NotEq: case Tok::Less: case Tok::LessEq:
        case Tok::Greater: case Tok::GreaterEq: case Tok::Dollar:
            return true;
        default:
            return false;
    }
}

// Names, alias->name, index and member results are the only targets; a call, literal or method
// call is refused when it is assigned to, incremented with a prefix operator or passed with @.
bool isAssignable(const Syntax& s) {
    switch (s.kind) {
        case Syn::Name: case Syn::AliasName: case Syn::Index: case Syn::Member:
            return true;
        default:
            return false;
    }
}

class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : t_(std::move(tokens)) {}

    // A top-level comma list is accepted, so "a, b" gives a List; any token left before End is
    // reported as "unexpected ..." with no expected text.
    SyntaxPtr whole() {
        SyntaxPtr e = list(peek().pos, Tok::End);
        expect(Tok::End);
        return e;
    }

private:
    // Bounds the recursion of the parser itself; the tree's height is checked separately.
    class Nest {
    public:
        // Counts the expression(), unary() and braces() frames now active, and refuses a deeper
        // one before it recurses further.
        explicit Nest(Parser& p) : p_(p) {
            if (++p_.nesting_ > kMaxSyntaxDepth) p_.fail(p_.peek().pos, "expression too complex");
        }
        ~Nest() { --p_.nesting_; }

    private:
        Parser& p_;
    };

    // Clamps to the last token, so looking past the end keeps returning it; t_ must not be empty.
    const Token& peek(size_t ahead = 0) const { return t_[std::min(i_ + ahead, t_.size() - 1)]; }
    // Never advances past the last token, so repeated takes at the end keep returning it.
    const Token& take() { return t_[i_ < t_.size() - 1 ? i_++ : i_]; }
    bool accept(Tok k) {
        if (peek().kind != k) return false;
        ++i_;
        return true;
    }
    // A missing End gets only "unexpected X"; any other missing token also gets "'x' expected".
    void expect(Tok k) {
        if (accept(k)) return;
        if (k == Tok::End) unexpected();
        unexpected(std::string("'") + std::string(describe(k)) + "' expected");
    }

    [[noreturn]] void fail(size_t pos, std::string message) { throw ParseFailure{{pos, std::move(message)}}; }
    // For a name token the text is quoted too, e.g. "unexpected <kind> 'foo', member name
    // expected".
    [[noreturn]] void unexpected(const std::string& expected = {}) {
        std::string m = "unexpected " + std::string(describe(peek().kind));
        if (peek().kind == Tok::Name) m += " '" + peek().text + "'";
        if (!expected.empty()) m += ", " + expected;
        fail(peek().pos, m);
    }

    SyntaxPtr leaf(Syn kind, size_t pos) {
        auto s = std::make_unique<Syntax>();
        s->kind = kind;
        s->pos = pos;
        return s;
    }
    // Adds a child and keeps the subtree height within the limit.
    SyntaxPtr& adopt(SyntaxPtr& parent, SyntaxPtr kid) {
        // A leaf has depth 1, "a + b" depth 2 and "(a + b) * c" depth 3; the check fails at the
        // parent's position as soon as a subtree grows past kMaxSyntaxDepth.
        parent->depth = std::max(parent->depth, kid->depth + 1);
        if (parent->depth > kMaxSyntaxDepth) fail(parent->pos, "expression too complex");
        parent->kids.push_back(std::move(kid));
        return parent;
    }
    SyntaxPtr node(Syn kind, size_t pos, Tok op, SyntaxPtr a, SyntaxPtr b = nullptr) {
        SyntaxPtr s = leaf(kind, pos);
        s->op = op;
        adopt(s, std::move(a));
        if (b) adopt(s, std::move(b));
        return s;
    }

    // expr {, expr} up to (not including) close; one expression stands for itself.
    SyntaxPtr list(size_t pos, Tok close) {
        // "(a)" returns a itself with no List node; with commas, the token after the last item
        // must be close. With one item the caller's expect makes that check.
        SyntaxPtr first = expression();
        if (peek().kind != Tok::Comma) return first;
        SyntaxPtr l = leaf(Syn::List, pos);
        adopt(l, std::move(first));
        while (accept(Tok::Comma)) adopt(l, expression());
        if (peek().kind != close) unexpected();
        return l;
    }

    // Recursing for the right side makes assignment right-associative: "a := b := c" is Assign(a,
    // Assign(b, c)). The target is checked only once the whole left side is parsed, and the error
    // points at the operator.
    SyntaxPtr expression() {
        Nest nest(*this);
        SyntaxPtr left = orExpr();
        if (!isAssignOp(peek().kind)) return left;
        const Token& op = take();
        if (!isAssignable(*left)) fail(op.pos, "cannot assign to this");
        return node(Syn::Assign, op.pos, op.kind, std::move(left), expression());
    }

    // Builds a left-leaning tree: "a - b - c" is (a - b) - c. Captureless lambdas convert to the
    // matches function pointer.
    template <class Next>
    SyntaxPtr leftAssoc(Next next, bool (*matches)(Tok), Syn kind) {
        SyntaxPtr left = (this->*next)();
        while (matches(peek().kind)) {
            const Token& op = take();
            left = node(kind, op.pos, op.kind, std::move(left), (this->*next)());
        }
        return left;
    }

    SyntaxPtr orExpr() { return leftAssoc(&Parser::andExpr, [](Tok t) { return t == Tok::Or; }, Syn::Or); }
    SyntaxPtr andExpr() { return leftAssoc(&Parser::relExpr, [](Tok t) { return t == Tok::And; }, Syn::And); }
    // All comparisons share one level, so "a < b = c" is (a < b) = c.
    SyntaxPtr relExpr() { return leftAssoc(&Parser::addExpr, isComparison, Syn::Binary); }
    SyntaxPtr addExpr() {
        return leftAssoc(&Parser::mulExpr, [](Tok t) { return t == Tok::Plus || t == Tok::Minus; }, Syn::Binary);
    }
    SyntaxPtr mulExpr() {
        return leftAssoc(&Parser::powExpr, [](Tok t) { return t == Tok::Star || t == Tok::Slash || t == Tok::Percent; },
                         Syn::Binary);
    }
    // Also left to right: "2 ** 3 ** 2" is (2 ** 3) ** 2, i.e. 64. Its operands come from unary(),
    // so a sign binds tighter than the power.
    SyntaxPtr powExpr() { return leftAssoc(&Parser::unary, [](Tok t) { return t == Tok::Power; }, Syn::Binary); }

    SyntaxPtr unary() {
        Nest nest(*this);
        const Token& t = peek();
        switch (t.kind) {
            // The operand is another unary, so "- -a" is Negate(Negate(a)).
            case Tok::Minus:
            case Tok::Plus: {
                take();
                return node(Syn::Negate, t.pos, t.kind, unary());
            }
            // relExpr stops at .AND. and .OR., so "!a .AND. b" is (!a) .AND. b.
            case Tok::Not: {
                take();
                return node(Syn::Not, t.pos, Tok::Not, relExpr());
            }
            case Tok::Inc:
            case Tok::Dec: {
                take();
                // The operand is parsed with its postfixes, so "++a[1]" increments the element,
                // while "++-x" fails because a Negate is not assignable.
                SyntaxPtr target = unary();
                if (!isAssignable(*target)) fail(t.pos, "cannot increment this");
                SyntaxPtr s = node(Syn::Increment, t.pos, t.kind, std::move(target));
                s->prefix = true;
                return s;
            }
            default:
                return postfix();
        }
    }

    // Suffixes chain left to right: "a[1]:b:c()" is Method c on Member b of Index(a, 1).
    SyntaxPtr postfix() {
        SyntaxPtr e = primary();
        for (;;) {
            const Token& t = peek();
            if (t.kind == Tok::LBracket) {
                take();
                // "a[i, j]" builds Index(Index(a, i), j), the same tree as "a[i][j]".
                do e = node(Syn::Index, t.pos, Tok::LBracket, std::move(e), expression());
                while (accept(Tok::Comma));
                expect(Tok::RBracket);
            } else if (t.kind == Tok::Colon) {
                take();
                if (peek().kind != Tok::Name) unexpected("member name expected");
                std::string member = take().text;
                if (accept(Tok::LParen)) {
                    // The object is kid 0; arguments() appends the call's arguments after it. The
                    // name is set once the node exists.
                    SyntaxPtr m = node(Syn::Method, t.pos, Tok::Colon, std::move(e));
                    arguments(m);
                    e = std::move(m);
                } else {
                    e = node(Syn::Member, t.pos, Tok::Colon, std::move(e));
                }
                e->name = std::move(member);
            } else if ((t.kind == Tok::Inc || t.kind == Tok::Dec) && isAssignable(*e)) {
                take();
                e = node(Syn::Increment, t.pos, t.kind, std::move(e));
            } else {
                return e;
            }
        }
    }

    SyntaxPtr primary() {
        const Token& t = peek();
        // Only tokens that can start a primary are consumed; any other fails at its own position
        // before anything is taken.
        switch (t.kind) {
            case Tok::Number: case Tok::String: case Tok::True: case Tok::False: case Tok::Name:
            case Tok::Macro: case Tok::MacroParen: case Tok::LParen: case Tok::LBrace:
                take();
                break;
            default:
                unexpected();
        }
        switch (t.kind) {
            case Tok::Number: {
                SyntaxPtr s = leaf(Syn::Number, t.pos);
                s->number = t.number;
                s->decimals = t.decimals;
                return s;
            }
            case Tok::String: {
                SyntaxPtr s = leaf(Syn::String, t.pos);
                s->name = t.text;
                return s;
            }
            case Tok::True:
            case Tok::False: {
                SyntaxPtr s = leaf(Syn::Logical, t.pos);
                s->logical = t.kind == Tok::True;
                return s;
            }
            case Tok::Name: return named(t);
            case Tok::Macro: {
                SyntaxPtr s = leaf(Syn::Macro, t.pos);
                s->name = t.text;
                return s;
            }
            case Tok::MacroParen: {
                // The "(" after the macro sign is a separate token; the contents are a single
                // expression, not a comma list.
                expect(Tok::LParen);
                SyntaxPtr s = node(Syn::MacroExpr, t.pos, Tok::MacroParen, expression());
                expect(Tok::RParen);
                return s;
            }
            case Tok::LParen: {
                // "(a, b)" becomes a List, while "(a)" is just a and adds no grouping node.
                SyntaxPtr s = list(t.pos, Tok::RParen);
                expect(Tok::RParen);
                return s;
            }
            // Only LBrace reaches here, since the first switch admitted no other kind.
            default: return braces(t.pos);
        }
    }

    // NAME( is a call, NAME->( an alias expression whose one kid is the list, NAME->field an alias
    // name. NIL is tested only after these, so "nil(" is still a call.
    SyntaxPtr named(const Token& t) {
        if (accept(Tok::LParen)) {
            SyntaxPtr call = leaf(Syn::Call, t.pos);
            call->name = t.text;
            arguments(call);
            return call;
        }
        if (accept(Tok::Arrow)) {
            if (accept(Tok::LParen)) {
                SyntaxPtr s = leaf(Syn::AliasExpr, t.pos);
                s->alias = t.text;
                adopt(s, list(t.pos, Tok::RParen));
                expect(Tok::RParen);
                return s;
            }
            if (peek().kind != Tok::Name) unexpected("field name expected after '->'");
            SyntaxPtr s = leaf(Syn::AliasName, t.pos);
            s->alias = t.text;
            s->name = take().text;
            return s;
        }
        if (cp::upper(t.text) == "NIL") return leaf(Syn::Nil, t.pos);
        SyntaxPtr s = leaf(Syn::Name, t.pos);
        s->name = t.text;
        return s;
    }

    // After "(": arguments up to ")". An empty place is an omitted (NIL) argument; "@name"
    // passes a variable by reference.
    void arguments(SyntaxPtr& call) {
        // "f()" has no arguments. "f(,)" has two Omitted: the comma gives one, and after it the
        // ")" gives the second. "f(a,)" gives a and Omitted.
        if (accept(Tok::RParen)) return;
        for (;;) {
            const Token& t = peek();
            if (t.kind == Tok::Comma || t.kind == Tok::RParen) {
                adopt(call, leaf(Syn::Omitted, t.pos));
            } else if (accept(Tok::At)) {
                // The operand is parsed with its postfixes, so "@a[1]" is an Index and is refused
                // with the error at "@".
                SyntaxPtr target = postfix();
                if (target->kind != Syn::Name && target->kind != Syn::AliasName)
                    fail(t.pos, "only a variable can be passed by reference");
                adopt(call, node(Syn::Ref, t.pos, Tok::At, std::move(target)));
            } else {
                adopt(call, expression());
            }
            if (accept(Tok::RParen)) return;
            expect(Tok::Comma);
        }
    }

    // After "{": a block {|a, b| e1, e2}, a hash {k => v, ...} / {=>}, or an array {a, b}.
    SyntaxPtr braces(size_t pos) {
        Nest nest(*this);
        // The tests run in order: "{|" starts a block, "{=>}" is an empty hash, "{}" an empty
        // array, and a leading comma gives an omitted first element.
        if (accept(Tok::Pipe)) return block(pos);
        if (accept(Tok::HashArrow)) {
            expect(Tok::RBrace);
            return leaf(Syn::Hash, pos);
        }
        if (accept(Tok::RBrace)) return leaf(Syn::Array, pos);
        if (peek().kind == Tok::Comma) return array(pos, leaf(Syn::Omitted, peek().pos));
        SyntaxPtr first = expression();
        // A "=>" after the first expression makes a hash, and each further pair then needs its own
        // "=>": "{1 => 2, 3}" fails there.
        if (!accept(Tok::HashArrow)) return array(pos, std::move(first));
        SyntaxPtr h = leaf(Syn::Hash, pos);
        adopt(h, std::move(first));
        adopt(h, expression());
        while (accept(Tok::Comma)) {
            adopt(h, expression());
            expect(Tok::HashArrow);
            adopt(h, expression());
        }
        expect(Tok::RBrace);
        return h;
    }

    SyntaxPtr array(size_t pos, SyntaxPtr first) {
        SyntaxPtr a = leaf(Syn::Array, pos);
        adopt(a, std::move(first));
        while (accept(Tok::Comma)) {
            const Token& t = peek();
            // Empty places stay: "{1,,2}" is 1, Omitted, 2, and "{1, }" ends with an Omitted.
            adopt(a, t.kind == Tok::Comma || t.kind == Tok::RBrace ? leaf(Syn::Omitted, t.pos) : expression());
        }
        expect(Tok::RBrace);
        return a;
    }

    SyntaxPtr block(size_t pos) {
        SyntaxPtr b = leaf(Syn::Block, pos);
        // "{||" is an empty parameter list. Names are stored in upper case, so "{|a, A| 0}" is
        // refused as declared twice.
        if (!accept(Tok::Pipe)) {
            do {
                if (peek().kind != Tok::Name) unexpected("parameter name expected");
                const Token& p = take();
                const std::string name = cp::upper(p.text);
                if (std::find(b->params.begin(), b->params.end(), name) != b->params.end())
                    fail(p.pos, "parameter '" + p.text + "' declared twice");
                b->params.push_back(name);
            } while (accept(Tok::Comma));
            expect(Tok::Pipe);
        }
        // "{|x|}" has no body kids; otherwise the kids are the body expressions in order.
        if (peek().kind != Tok::RBrace) {
            adopt(b, expression());
            while (accept(Tok::Comma)) adopt(b, expression());
        }
        // One past the closing brace, so pos..end spans the block's text from "{" through "}".
        // When that token is no "}", expect fails anyway.
        b->end = peek().pos + 1;
        expect(Tok::RBrace);
        return b;
    }

    std::vector<Token> t_;
    // Index of the next unread token.
    size_t i_ = 0;
    // Number of Nest frames now active.
    int nesting_ = 0;
};

}  // namespace

SyntaxPtr parse(std::string_view text, SyntaxError& err) {
    std::vector<Token> tokens;
    // Tokenizer errors come back with err filled by tokenize(); parse failures are copied into
    // err. Either way the result is nullptr.
    if (!tokenize(text, tokens, err)) return nullptr;
    try {
        return Parser(std::move(tokens)).whole();
    } catch (const ParseFailure& f) {
        err = f.error;
        return nullptr;
    }
}

}  // namespace vemo::expr
