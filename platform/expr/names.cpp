// Evaluation of names: block parameters, memory variables, fields, alias->(...) and macros.
#include "platform/expr/errors.h"
#include "platform/expr/expression.h"
#include "platform/expr/nodes.h"

namespace vemo::expr {
namespace {

// Writes a memory variable, creating a private one when none is visible.
void setMemvar(MemvarSymbol& sym, const Value& v) {
    if (Value* cur = sym.current())
        *cur = v;
    else
        memvars().declarePrivate(sym.name(), v);
}

}  // namespace

Value& Local::slot(Frame& f) const {
    if (depth_ == 0) return f.vars[index_];
    Scope* s = f.outer;
    for (int d = 1; d < depth_; ++d) s = s->outer.get();
    return s->vars[index_];
}

void Local::eval(Frame& f, Value& out) const { copyInto(out, slot(f)); }
void Local::assign(Frame& f, const Value& v) const { slot(f) = v; }

void Memvar::eval(Frame&, Value& out) const {
    if (const Value* v = sym_.current())
        copyInto(out, *v);
    else
        out = raise(noVariable(sym_.name())).value;
}

void Memvar::assign(Frame&, const Value& v) const { setMemvar(sym_, v); }

FieldArea* Field::area() const {
    WorkAreas* w = workAreas();
    if (!w) return nullptr;
    if (alias_.empty()) return w->current();
    if (areaNo_) {
        // The same layout as at the last binding means the same open table, so the alias holds.
        FieldArea* a = w->area(areaNo_);
        if (a && a->layout() == binding_.layout) return a;
    }
    areaNo_ = w->aliasArea(alias_);
    return areaNo_ ? w->area(areaNo_) : nullptr;
}

// The area and the field's position there; nullptr after raising when either is missing
// (the handler's substitute goes to *substitute when given).
FieldArea* Field::locate(int& pos, Value* substitute) const {
    FieldArea* a = area();
    if (a && (pos = binding_.bind(*a, name_)) >= 0) return a;
    Error e = !a ? (alias_.empty() ? noVariable(name_) : noAlias(alias_))
                 : noVariable(alias_.empty() ? name_ : alias_ + "->" + name_);
    Value v = raise(std::move(e)).value;
    if (substitute) *substitute = std::move(v);
    return nullptr;
}

void Field::eval(Frame&, Value& out) const {
    int pos;
    if (FieldArea* a = locate(pos, &out)) a->getField(pos, out);
}

void Field::assign(Frame&, const Value& v) const {
    int pos;
    if (FieldArea* a = locate(pos, nullptr)) a->putField(pos, v);
}

void Name::eval(Frame&, Value& out) const {
    int pos;
    if (FieldArea* a = field(pos))
        a->getField(pos, out);
    else if (const Value* v = sym_.current())
        copyInto(out, *v);
    else
        out = raise(noVariable(sym_.name())).value;
}

void Name::assign(Frame&, const Value& v) const {
    int pos;
    if (FieldArea* a = field(pos))
        a->putField(pos, v);
    else
        setMemvar(sym_, v);
}

void AliasExpression::eval(Frame& f, Value& out) const {
    WorkAreas* w = workAreas();
    const int area = w ? w->aliasArea(alias_) : 0;
    if (!area) {
        out = raise(noAlias(alias_)).value;
        return;
    }
    struct Reselect {
        WorkAreas* w;
        int previous;
        ~Reselect() { w->select(previous); }
    } reselect{w, w->selected()};
    w->select(area);
    body_->eval(f, out);
}

void Macro::eval(Frame& f, Value& out) const {
    Value text;
    source_->eval(f, text);
    out = text.isText() ? evaluate(text.text()) : raise(Error::argument("&", {text}, 1065)).value;
}

}  // namespace vemo::expr
