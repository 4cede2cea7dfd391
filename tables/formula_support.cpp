// Compiled formulas as blocks of the formula list.
#include "tables/formula_support.h"

#include "platform/expr/expression.h"
#include "platform/term/utf8.h"
#include "shell/publikus.h"
#include "tables/szabaly_kiertekelo.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

class FormulaBlock final : public Block {
public:
    explicit FormulaBlock(expr::ExpressionRef e) : e_(std::move(e)) {}
    Value call(std::span<Value>) override { return e_->eval(); }
    std::string_view source() const override { return e_->text(); }

private:
    expr::ExpressionRef e_;
};

// The compiled form through the expression cache; a faulty text is told in test mode.
expr::ExpressionRef compiled(const std::string& text) {
    expr::SyntaxError err;
    expr::ExpressionRef e = expr::tryCompileCached(text, err);
    if (!e && developerNotices()) W_UZENET(term::cp852("Hibás képlet: ") + text + ";" + expr::describe(err));
    return e;
}

}  // namespace

Value compiledFormula(const std::string& text) {
    expr::ExpressionRef e = compiled(text);
    return e ? Value(BlockRef(std::make_shared<FormulaBlock>(std::move(e)))) : Value();
}

Value runFormula(const Value& compiled) {
    if (!compiled.isBlock()) return {};
    return compiled.block().call({});
}

Value runText(const std::string& text) {
    const expr::ExpressionRef e = compiled(text);
    if (!e) return {};
    RuleEvaluation evaluation;  // a faulty rule is logged and gives nothing; it never ends the program
    return evaluation.eval(e);
}

}  // namespace vemo
