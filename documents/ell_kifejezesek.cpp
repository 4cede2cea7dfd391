// EGYENLO, TABLAOSSZESEN, ALT_ELL and ADOTTVALASZ, registered for stored expressions.
#include "documents/ell_kifejezesek.h"

#include <mutex>
#include <unordered_map>

#include "documents/dokumentum.h"
#include "documents/kell_alap.h"
#include "domain/cella.h"
#include "foundation/errorlog.h"
#include "platform/expr/lexer.h"
#include "platform/runtime/error.h"
#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "tables/report_model.h"
#include "tables/szabaly_kiertekelo.h"

namespace vemo {
namespace {

std::string upperTrimmed(const Value& v) { return cp::upper(trimmed(v.asText())); }

// A list argument: an array of its elements or a text of comma-separated items.
std::vector<std::string> textList(const Value& v) {
    std::vector<std::string> out;
    if (v.isArray()) {
        for (const Value& e : v.arr()) out.push_back(e.isNumber() ? std::to_string(e.asInt()) : trimmed(e.asText()));
    } else if (v.isText()) {
        for (const std::string& s : SZETBONT(std::string(v.text())))
            if (!trimmed(s).empty()) out.push_back(trimmed(s));
    } else if (v.isNumber()) {
        out.push_back(std::to_string(v.asInt()));
    }
    return out;
}

std::vector<int> numberList(const Value& v) {
    std::vector<int> out;
    for (const std::string& s : textList(v)) out.push_back(std::atoi(s.c_str()));
    return out;
}

// A call of CELLA or EGYENLO in a check text, from its name to the parenthesis that closes its
// own argument list.
struct GuardedCall {
    size_t from, to;  // byte offsets, to past the ")"
};

std::vector<GuardedCall> guardedCalls(const std::string& text, std::string& fault) {
    std::vector<expr::Token> tokens;
    expr::SyntaxError err;
    std::vector<GuardedCall> calls;
    if (!expr::tokenize(text, tokens, err)) {
        fault = expr::describe(err);
        return calls;
    }
    for (size_t i = 0; i + 1 < tokens.size(); ++i) {
        if (tokens[i].kind != expr::Tok::Name || tokens[i + 1].kind != expr::Tok::LParen) continue;
        if (i > 0 && (tokens[i - 1].kind == expr::Tok::Colon || tokens[i - 1].kind == expr::Tok::Arrow)) continue;
        const std::string name = cp::upper(tokens[i].text);
        if (name != "CELLA" && name != "EGYENLO") continue;
        int depth = 0;
        for (size_t j = i + 1; j < tokens.size() && tokens[j].kind != expr::Tok::End; ++j) {
            if (tokens[j].kind == expr::Tok::LParen) ++depth;
            if (tokens[j].kind == expr::Tok::RParen && --depth == 0) {
                calls.push_back({tokens[i].pos, tokens[j].pos + 1});
                break;
            }
        }
    }
    return calls;
}

// The values of the outermost guarded calls of the check being evaluated: the whole check
// reads them through ALT_ELL_ERTEK instead of calling them a second time.
std::vector<const std::vector<Value>*>& guardValues() {
    static std::vector<const std::vector<Value>*> stack;
    return stack;
}

Value fnAltEllErtek(Args& a) {
    const auto& stack = guardValues();
    const size_t n = static_cast<size_t>(a[0].asInt());
    return !stack.empty() && n < stack.back()->size() ? (*stack.back())[n] : Value();
}

GuardedCheck compileCheck(const std::string& text) {
    GuardedCheck c;
    expr::SyntaxError err;
    if (!expr::tryCompileCached(text, err)) {
        c.fault = expr::describe(err);
        return c;
    }
    // Every call is a guard; the outermost ones (in text order, an inner call lies inside the
    // one before it) are put into the whole check by their values.
    std::string whole;
    size_t copied = 0;
    for (const GuardedCall& call : guardedCalls(text, c.fault)) {
        expr::ExpressionRef guard = expr::tryCompileCached(text.substr(call.from, call.to - call.from), err);
        if (!guard) continue;
        c.guards.push_back(std::move(guard));
        if (call.from < copied) continue;  // inside an outer call
        c.outer.push_back(c.guards.size() - 1);
        whole += text.substr(copied, call.from - copied) + "ALT_ELL_ERTEK(" + std::to_string(c.outer.size() - 1) + ")";
        copied = call.to;
    }
    whole += text.substr(copied);
    c.whole = expr::tryCompileCached(whole, err);
    if (!c.whole) c.fault = expr::describe(err);
    return c;
}

Value fnEgyenlo(Args& a) { return EGYENLO(a.values()); }

Value fnTablaosszesen(Args& a) {
    return Value(TABLAOSSZESEN(std::string(a[0].asText()), std::string(a[1].asText()), textList(a[2]), a[3].asNumber(0)));
}

Value fnAltEll(Args& a) { return Value(ALT_ELL(std::string(a[0].asText()))); }

Value fnAdottvalasz(Args& a) {
    return Value(ADOTTVALASZ(a[0].asInt(), a.has(1) ? numberList(a[1]) : std::vector<int>{}, a.text(2)));
}

VEMO_FUNCTIONS({
    {"EGYENLO", fnEgyenlo, 3, 7, "a, b, mode | table 1, row 1, column 1, table 2, row 2, column 2, mode"},
    {"TABLAOSSZESEN", fnTablaosszesen, 2, 4, "table, column, excluded rows, default"},
    {"ALT_ELL", fnAltEll, 1, 1, "check expression"},
    {"ADOTTVALASZ", fnAdottvalasz, 1, 3, "question id, answer ids, document kind"},
    {"ALT_ELL_ERTEK", fnAltEllErtek, 1, 1, "the n-th guarded call's value, while ALT_ELL evaluates a check"},
});

}  // namespace

Value EGYENLO(std::span<const Value> args) {
    auto at = [&](size_t i) -> const Value& {
        static const Value nil;
        return i < args.size() ? args[i] : nil;
    };
    if (args.size() >= 6 && at(0).isText()) {
        const std::string t1 = upperTrimmed(at(0)), t2 = upperTrimmed(at(3));
        if (!KITOLTOTTE(t1) || !KITOLTOTTE(t2)) return Value(true);
        const Value a = CELLA(Value(t1), at(1), at(2), {}, {}, true);
        const Value b = CELLA(Value(t2), at(4), at(5), {}, {}, true);
        if (!a.isNumber() || !b.isNumber()) return Value(true);
        return Value(kell::egyenlo(a.num(), b.num(), trimmed(at(6).asText())));
    }
    if (!at(0).isNumber() || !at(1).isNumber()) return {};
    return Value(kell::egyenlo(at(0).num(), at(1).num(), trimmed(at(2).asText())));
}

double TABLAOSSZESEN(const std::string& tableIn, const std::string& columnIn, const std::vector<std::string>& excluded, double whenEmpty) {
    const std::string table = cp::upper(trimmed(tableIn));
    const std::string column = OSZLOPKOD(columnIn, table);
    FELTOLT(tableKey(table));
    const Hash* rows = tableHash(SOROK(), table);
    if (!rows || rows->size() == 0 || column.empty()) return whenEmpty;
    double sum = 0;
    for (const auto& r : *rows) {
        const std::string id = trimmed(r.key.asText());
        if (ELVVONAL(id) || OSSZ_SOR(id)) continue;
        if (std::find(excluded.begin(), excluded.end(), id) != excluded.end()) continue;
        const Value v = CELLA(Value(table), Value(id), Value(column), {}, {}, true);
        if (v.isNumber()) sum += v.num();
    }
    return sum;
}

const GuardedCheck& guardedCheck(const std::string& text) {
    static std::unordered_map<std::string, GuardedCheck> compiled;
    auto it = compiled.find(text);
    if (it == compiled.end()) it = compiled.emplace(text, compileCheck(text)).first;
    return it->second;
}

bool ALT_ELL(const GuardedCheck& check) {
    if (!check.whole) return false;
    RuleEvaluation evaluation;
    std::vector<Value> values(check.guards.size());
    for (size_t i = 0; i < check.guards.size(); ++i)
        if ((values[i] = evaluation.eval(check.guards[i])).isNil()) return false;
    std::vector<Value> outer;
    outer.reserve(check.outer.size());
    for (size_t i : check.outer) outer.push_back(std::move(values[i]));
    guardValues().push_back(&outer);
    struct Pop {
        ~Pop() { guardValues().pop_back(); }
    } pop;
    const Value result = evaluation.eval(check.whole);
    return result.isLogical() && result.asLogical();
}

bool ALT_ELL(const std::string& text) { return ALT_ELL(guardedCheck(text)); }

bool ADOTTVALASZ(int kazon, const std::vector<int>& answers, const std::string& kindIn) {
    auto decide = [&](bool exists, int vazon) {
        if (!exists) return false;
        return answers.empty() || std::find(answers.begin(), answers.end(), vazon) != answers.end();
    };
    const std::string kind = cp::upper(trimmed(kindIn));
    if (kind.empty() || kind == kindInWork()) {
        const Question* q = checkedDocument().find(kazon);
        return decide(q != nullptr, q ? q->vazon : 0);
    }
    constexpr const char* kOwner = "ADOTTVALASZ";
    if (!DOKSINYIT(kOwner, kind, "L")) return false;
    struct Close {
        ~Close() { DOKSIZAR(kOwner, "L"); }
    } close;
    table::WorkArea& other = *documentArea("dokl");
    table::AreaSelection selected(other.number());
    for (other.goTop(); !other.eof(); other.skip(1)) {
        const Question q = readQuestion(other);
        if (q.kazon == kazon) return decide(true, q.vazon);
    }
    return false;
}

}  // namespace vemo
