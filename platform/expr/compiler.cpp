// The binder: turns the parser's syntax tree into evaluation nodes, resolving what the
// text alone decides. Block parameters become slots (depth, index); M->x and FIELD->x fix
// the kind of a name; a bare name stays "field of the current area, else memory
// variable" and is settled per evaluation; NAME(...) is looked up in the function
// registry; IIF/IF become branches.
#include <algorithm>

#include "platform/expr/expression.h"
#include "platform/expr/key_plan.h"
#include "platform/expr/nodes.h"
#include "platform/expr/syntax.h"
#include "platform/values/codepage.h"
#include "platform/values/number.h"

namespace vemo::expr {
namespace {

struct BindFailure {
    SyntaxError error;
};

template <ops::Compare How>
void comparison(Value& left, const Value& right) {
    ops::compare(left, right, How);
}

BinaryOp binaryOp(Tok t) {
    switch (t) {
        case Tok::Plus: case Tok::PlusAssign: return ops::plus;
        case Tok::Minus: case Tok::MinusAssign: return ops::minus;
        case Tok::Star: case Tok::StarAssign: return ops::multiply;
        case Tok::Slash: case Tok::SlashAssign: return ops::divide;
        case Tok::Percent: case Tok::PercentAssign: return ops::modulo;
        case Tok::Power: case Tok::PowerAssign: return ops::power;
        case Tok::Dollar: return ops::contains;
        case Tok::Eq: return comparison<ops::Compare::Equal>;
        case Tok::ExactEq: return comparison<ops::Compare::ExactEqual>;
        case Tok::NotEq: return comparison<ops::Compare::NotEqual>;
        case Tok::Less: return comparison<ops::Compare::Less>;
        case Tok::LessEq: return comparison<ops::Compare::LessEqual>;
        case Tok::Greater: return comparison<ops::Compare::Greater>;
        case Tok::GreaterEq: return comparison<ops::Compare::GreaterEqual>;
        default: return nullptr;
    }
}

// Alias words that name a kind of variable rather than a work area (four letters at least,
// as the platform accepted abbreviations).
bool abbreviates(const std::string& word, std::string_view full) {
    return word.size() >= 4 && word.size() <= full.size() && full.substr(0, word.size()) == word;
}
bool isMemvarAlias(const std::string& a) { return a == "M" || abbreviates(a, "MEMVAR"); }
bool isFieldAlias(const std::string& a) { return a == "_FIELD" || abbreviates(a, "FIELD"); }

class Binder {
public:
    NodePtr bind(const Syntax& s) {
        switch (s.kind) {
            case Syn::Number: return std::make_unique<Literal>(Value(literalNumber(s.number, s.decimals)));
            case Syn::String: return std::make_unique<Literal>(Value(s.name));
            case Syn::Logical: return std::make_unique<Literal>(Value(s.logical));
            case Syn::Nil:
            case Syn::Omitted: return std::make_unique<Literal>(Value());
            case Syn::Name:
            case Syn::AliasName:
            case Syn::Index:
            case Syn::Member: return target(s);
            case Syn::AliasExpr: return std::make_unique<AliasExpression>(cp::upper(s.alias), bind(*s.kids[0]));
            case Syn::Macro: return std::make_unique<Macro>(name(s.name));
            case Syn::MacroExpr: return std::make_unique<Macro>(bind(*s.kids[0]));
            case Syn::Array: return std::make_unique<ArrayLiteral>(all(s.kids));
            case Syn::Hash: return std::make_unique<HashLiteral>(all(s.kids));
            case Syn::Block: return block(s);
            case Syn::Call: return call(s);
            case Syn::Method: {
                NodeList args;
                for (size_t i = 1; i < s.kids.size(); ++i) args.push_back(bind(*s.kids[i]));
                return std::make_unique<MethodCall>(bind(*s.kids[0]), s.name, std::move(args));
            }
            case Syn::Negate:
                return std::make_unique<Unary>(s.op == Tok::Minus ? ops::negate : ops::unaryPlus, bind(*s.kids[0]));
            case Syn::Not: return std::make_unique<Unary>(ops::logicalNot, bind(*s.kids[0]));
            case Syn::Binary: return std::make_unique<Binary>(binaryOp(s.op), bind(*s.kids[0]), bind(*s.kids[1]));
            case Syn::And:
            case Syn::Or: return std::make_unique<Logical>(s.kind == Syn::And, bind(*s.kids[0]), bind(*s.kids[1]));
            case Syn::Assign:
                return std::make_unique<Assign>(target(*s.kids[0]), bind(*s.kids[1]),
                                                s.op == Tok::Assign ? nullptr : binaryOp(s.op));
            case Syn::Increment:
                return std::make_unique<Increment>(target(*s.kids[0]), s.op == Tok::Inc ? ops::plus : ops::minus,
                                                   s.prefix);
            case Syn::List: return std::make_unique<Sequence>(all(s.kids));
            case Syn::Ref: break;  // the parser allows @ only in argument lists (see call)
        }
        throw BindFailure{{s.pos, "'@' outside an argument list"}};
    }

private:
    struct BlockScope {
        const std::vector<std::string>* params;
        bool sharesScope = false;
    };

    NodeList all(const std::vector<SyntaxPtr>& kids) {
        NodeList nodes;
        nodes.reserve(kids.size());
        for (const SyntaxPtr& k : kids) nodes.push_back(bind(*k));
        return nodes;
    }

    TargetPtr target(const Syntax& s) {
        switch (s.kind) {
            case Syn::Name: return name(s.name);
            case Syn::AliasName: {
                const std::string alias = cp::upper(s.alias);
                if (isMemvarAlias(alias)) return std::make_unique<Memvar>(memvars().symbol(s.name));
                return std::make_unique<Field>(isFieldAlias(alias) ? std::string() : alias, cp::upper(s.name));
            }
            case Syn::Index: return std::make_unique<Index>(bind(*s.kids[0]), bind(*s.kids[1]));
            case Syn::Member: return std::make_unique<Member>(bind(*s.kids[0]), s.name);
            default: throw BindFailure{{s.pos, "cannot assign to this"}};
        }
    }

    // A bare name: the innermost block parameter of that name, else field or memory variable.
    TargetPtr name(const std::string& written) {
        const std::string n = cp::upper(written);
        for (size_t depth = 0; depth < blocks_.size(); ++depth) {
            const BlockScope& b = blocks_[blocks_.size() - 1 - depth];
            auto it = std::find(b.params->begin(), b.params->end(), n);
            if (it == b.params->end()) continue;
            // A parameter of an enclosing block: that block and every block between keep
            // their parameters in a scope the inner blocks capture.
            for (size_t d = 1; d <= depth; ++d) blocks_[blocks_.size() - 1 - d].sharesScope = true;
            return std::make_unique<Local>(static_cast<int>(depth), static_cast<int>(it - b.params->begin()));
        }
        return std::make_unique<Name>(memvars().symbol(n));
    }

    NodePtr block(const Syntax& s) {
        blocks_.push_back({&s.params});
        NodeList body = all(s.kids);
        const bool shares = blocks_.back().sharesScope;
        blocks_.pop_back();
        return std::make_unique<BlockLiteral>(std::move(body), s.params.size(), shares, s.pos, s.end);
    }

    NodePtr call(const Syntax& s) {
        const std::string n = cp::upper(s.name);
        if (n == "IIF" || n == "IF") {
            if (s.kids.size() < 2 || s.kids.size() > 3) throw BindFailure{{s.pos, n + " needs 2 or 3 arguments"}};
            NodePtr no = s.kids.size() == 3 ? bind(*s.kids[2]) : std::make_unique<Literal>(Value());
            return std::make_unique<Iif>(bind(*s.kids[0]), bind(*s.kids[1]), std::move(no));
        }
        NodeList args;
        std::vector<const Target*> refs;
        for (const SyntaxPtr& k : s.kids) {
            if (k->kind == Syn::Ref) {
                TargetPtr t = target(*k->kids[0]);
                refs.resize(args.size() + 1);
                refs.back() = t.get();
                args.push_back(std::move(t));
            } else {
                args.push_back(bind(*k));
            }
        }
        return std::make_unique<Call>(n, functions().find(n), std::move(args), std::move(refs));
    }

    std::vector<BlockScope> blocks_;
};

}  // namespace

ExpressionRef tryCompile(std::string_view text, SyntaxError& err) {
    SyntaxPtr tree = parse(text, err);
    if (!tree) return nullptr;
    try {
        return std::make_shared<const Expression>(std::string(text), planKey(*tree, Binder().bind(*tree)));
    } catch (const BindFailure& f) {
        err = f.error;
        return nullptr;
    }
}

}  // namespace vemo::expr
