// Evaluation of literals, operators, logic, branches, assignment and sequences.
#include "platform/expr/nodes.h"

#include "platform/runtime/error.h"
#include "platform/values/hash.h"

namespace vemo::expr {

void Target::modify(Frame& f, const std::function<void(Value&)>& change) const {
    Value v;
    eval(f, v);
    change(v);
    assign(f, v);
}

void Literal::eval(Frame&, Value& out) const { put(v_, out); }

void ArrayLiteral::eval(Frame& f, Value& out) const {
    Array items(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) items_[i]->eval(f, items[i]);
    out = Value::array(std::move(items));
}

void HashLiteral::eval(Frame& f, Value& out) const {
    Value h = Value::hash();
    for (size_t i = 0; i + 1 < kv_.size(); i += 2) {
        Value key, value;
        kv_[i]->eval(f, key);
        kv_[i + 1]->eval(f, value);
        switch (key.type()) {
            case Type::Text: case Type::Number: case Type::Date: case Type::Timestamp: case Type::Logical:
                h.hashValue().set(key, std::move(value));
                break;
            default:
                raise(Error::argument("=>", {key}, 1133, "Bound error"));  // a substitute key is no key
        }
    }
    out = std::move(h);
}

void Binary::eval(Frame& f, Value& out) const {
    left_->eval(f, out);
    if (busy_) {  // evaluated again inside its own right operand (a block calling itself)
        Value right;
        right_->eval(f, right);
        op_(out, right);
        return;
    }
    busy_ = true;
    struct Done {
        const Binary& node;
        ~Done() {
            node.busy_ = false;
            releaseKept(node.rightValue_);
        }
    } done{*this};
    right_->eval(f, rightValue_);
    op_(out, rightValue_);
}

void Unary::eval(Frame& f, Value& out) const {
    operand_->eval(f, out);
    op_(out);
}

void Logical::eval(Frame& f, Value& out) const {
    const char* op = isAnd_ ? ".AND." : ".OR.";
    const int subCode = isAnd_ ? 1078 : 1079;
    left_->eval(f, out);
    if (!out.isLogical()) {
        out = raise(Error::argument(op, {out}, subCode)).value;
        return;
    }
    if (out.logical() != isAnd_) return;  // .F. .AND. ... / .T. .OR. ...: the right is not evaluated
    Value right;
    right_->eval(f, right);
    out = right.isLogical() ? right : raise(Error::argument(op, {out, right}, subCode)).value;
}

void Iif::eval(Frame& f, Value& out) const {
    Value cond;
    cond_->eval(f, cond);
    if (!cond.isLogical()) cond = raise(Error::argument("IIF", {cond}, 1066)).value;
    (cond.asLogical() ? yes_ : no_)->eval(f, out);
}

void Assign::eval(Frame& f, Value& out) const {
    if (!op_) {
        value_->eval(f, out);
        target_->assign(f, out);
        return;
    }
    target_->modify(f, [&](Value& current) {
        Value right;
        value_->eval(f, right);
        op_(current, right);
        out = current;
    });
}

void Increment::eval(Frame& f, Value& out) const {
    target_->modify(f, [&](Value& current) {
        if (!prefix_) out = current;
        op_(current, Value(1));
        if (prefix_) out = current;
    });
}

void Sequence::eval(Frame& f, Value& out) const {
    for (const NodePtr& item : items_) item->eval(f, out);
}

}  // namespace vemo::expr
