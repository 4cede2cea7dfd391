// Evaluation nodes of a compiled expression. The binder (compiler.cpp) builds one tree per
// text; evaluating a node writes its value into the caller's slot, so that text results
// reuse their buffers. Names are bound as far as the text allows: functions to registry
// entries, memory variables to their symbols, block parameters to slots; field names
// keep the position found for the last table layout they met.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/expr/context.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/runtime/operators.h"
#include "platform/values/cycles.h"

namespace vemo::expr {

class Expression;


// State of one evaluation: the running block's parameters and the enclosing blocks' ones.
struct Frame {
    const Expression* expr = nullptr;
    Value* vars = nullptr;
    Scope* outer = nullptr;
    const std::shared_ptr<Scope>* shared = nullptr;  // vars as a Scope, when inner blocks capture them
};

// out = v, keeping out's text buffer when both are texts.
inline void copyInto(Value& out, const Value& v) {
    if (v.isText() && out.isText())
        out.text().assign(v.text());
    else
        out = v;
}

// A value a node keeps between evaluations (an argument slot, a right operand): it keeps no
// array, object or long text alive; the rest is overwritten by the next evaluation.
inline void releaseKept(Value& v) {
    constexpr size_t kKeptText = 256;
    if (v.type() >= Type::Array || (v.isText() && v.text().capacity() > kKeptText)) v = Value();
}

class Node {
public:
    virtual ~Node() = default;
    virtual void eval(Frame& f, Value& out) const = 0;
};
using NodePtr = std::unique_ptr<Node>;
using NodeList = std::vector<NodePtr>;

// A place that can be assigned: a variable, field, element or member.
class Target : public Node {
public:
    virtual void assign(Frame& f, const Value& v) const = 0;
    // Read, change, write back, with the place resolved once (x += 1, a[i]++).
    virtual void modify(Frame& f, const std::function<void(Value&)>& change) const;
};
using TargetPtr = std::unique_ptr<Target>;

// ---- values ---------------------------------------------------------------------------

class Literal final : public Node {
public:
    explicit Literal(Value v) : v_(std::move(v)) {}
    void eval(Frame& f, Value& out) const override;
    const Value& value() const { return v_; }
    // out = v; an argument slot of a call usually still holds this number from the last call.
    static void put(const Value& v, Value& out) {
        if (v.isNumber() && out.isNumber()) {
            const Number &want = v.numberInfo(), &have = out.numberInfo();
            if (have.value == want.value && have.width == want.width && have.decimals == want.decimals) return;
        }
        copyInto(out, v);
    }

private:
    Value v_;
};

class ArrayLiteral final : public Node {
public:
    explicit ArrayLiteral(NodeList items) : items_(std::move(items)) {}
    void eval(Frame& f, Value& out) const override;

private:
    NodeList items_;
};

class HashLiteral final : public Node {
public:
    explicit HashLiteral(NodeList keysAndValues) : kv_(std::move(keysAndValues)) {}
    void eval(Frame& f, Value& out) const override;

private:
    NodeList kv_;  // key, value, key, value ...
};

// {|params| body}: evaluating it makes a Block value that keeps the compiled text alive.
class BlockLiteral final : public Node {
public:
    BlockLiteral(NodeList body, size_t params, bool shareScope, size_t begin, size_t end)
        : body_(std::move(body)), params_(params), shareScope_(shareScope), begin_(begin), end_(end) {}
    void eval(Frame& f, Value& out) const override;

    // Runs the body with the arguments bound to the parameters.
    Value call(const Expression& owner, Scope* outer, const std::shared_ptr<Scope>& outerShared,
               std::span<Value> args) const;
    std::string_view source(const Expression& owner) const;

private:
    void run(Frame& f, Value& out) const;

    NodeList body_;
    size_t params_;
    bool shareScope_;  // an inner block may capture the parameters
    size_t begin_, end_;
};

// ---- names ----------------------------------------------------------------------------

// A block parameter: depth 0 is the running block's, 1 the enclosing block's, and so on.
class Local final : public Target {
public:
    Local(int depth, int index) : depth_(depth), index_(index) {}
    void eval(Frame& f, Value& out) const override;
    void assign(Frame& f, const Value& v) const override;

private:
    Value& slot(Frame& f) const;
    int depth_, index_;
};

// M->name: a memory variable only.
class Memvar final : public Target {
public:
    explicit Memvar(MemvarSymbol& sym) : sym_(sym) {}
    void eval(Frame& f, Value& out) const override;
    void assign(Frame& f, const Value& v) const override;

private:
    MemvarSymbol& sym_;
};

// The position of a field in the last table layout seen.
struct FieldBinding {
    mutable uint64_t layout = 0;
    mutable int pos = -1;
    int bind(const FieldArea& area, std::string_view name) const {
        if (area.layout() != layout) {
            pos = area.fieldPos(name);
            layout = area.layout();
        }
        return pos;
    }
};

// alias->name, and FIELD->name (no alias: the current area) : a field only.
class Field final : public Target {
public:
    Field(std::string alias, std::string name) : alias_(std::move(alias)), name_(std::move(name)) {}
    void eval(Frame& f, Value& out) const override;
    void assign(Frame& f, const Value& v) const override;

private:
    FieldArea* area() const;
    FieldArea* locate(int& pos, Value* substitute) const;

    std::string alias_, name_;
    mutable int areaNo_ = 0;  // area the alias was last found in
    FieldBinding binding_;
};

// A bare name: a field of the current area when it has one, else a memory variable.
class Name final : public Target {
public:
    explicit Name(MemvarSymbol& sym) : sym_(sym) {}
    void eval(Frame& f, Value& out) const override;
    void assign(Frame& f, const Value& v) const override;

private:
    // The current area and the field's position there; nullptr when it is no field.
    FieldArea* field(int& pos) const {
        WorkAreas* w = workAreas();
        FieldArea* a = w ? w->current() : nullptr;
        if (!a) return nullptr;
        pos = binding_.bind(*a, sym_.name());
        return pos >= 0 ? a : nullptr;
    }
    MemvarSymbol& sym_;
    FieldBinding binding_;
};

// alias->(expression): the expression with the alias's area selected.
class AliasExpression final : public Node {
public:
    AliasExpression(std::string alias, NodePtr body) : alias_(std::move(alias)), body_(std::move(body)) {}
    void eval(Frame& f, Value& out) const override;

private:
    std::string alias_;
    NodePtr body_;
};

// &name and &(expression): the text is compiled (through the cache) and evaluated.
class Macro final : public Node {
public:
    explicit Macro(NodePtr source) : source_(std::move(source)) {}
    void eval(Frame& f, Value& out) const override;

private:
    NodePtr source_;
};

// ---- calls and access -----------------------------------------------------------------

// NAME(args): a registered function, looked up again at run time when it was unknown at
// compile time (the call then raises EG_NOFUNC unless it has been registered since). The
// definition is copied: the registry may move its entries when functions are added. The
// argument values live in slots reused from call to call.
class Call final : public Node {
public:
    Call(std::string name, const FunctionDef* def, NodeList args, std::vector<const Target*> refs);
    void eval(Frame& f, Value& out) const override;

private:
    void invoke(Frame& f, std::span<Value> argv, Value& out) const;
    void reentered(Frame& f, Value& out) const;
    bool prepare(std::span<Value> argv, Value& out) const;

    std::string name_;
    mutable FunctionDef def_;  // fn is null until found
    mutable bool ready_;       // def_ found and the argument count accepted
    NodeList args_;
    std::vector<const Value*> literals_;  // per argument: its value when it is a literal, else null
    std::vector<const Target*> refs_;  // per argument: the variable passed with @, else null
    mutable std::vector<Value> slots_;
    mutable bool busy_ = false;        // slots_ are in use by a running call of this node
};

// IIF(c, a, b) / IF(c, a, b): only the chosen branch is evaluated.
class Iif final : public Node {
public:
    Iif(NodePtr cond, NodePtr yes, NodePtr no) : cond_(std::move(cond)), yes_(std::move(yes)), no_(std::move(no)) {}
    void eval(Frame& f, Value& out) const override;

private:
    NodePtr cond_, yes_, no_;
};

// base[index] on arrays (from 1) and hashes.
class Index final : public Target {
public:
    Index(NodePtr base, NodePtr index) : base_(std::move(base)), index_(std::move(index)) {}
    void eval(Frame& f, Value& out) const override;
    void assign(Frame& f, const Value& v) const override;
    void modify(Frame& f, const std::function<void(Value&)>& change) const override;

private:
    NodePtr base_, index_;
};

// object:member
class Member final : public Target {
public:
    Member(NodePtr object, std::string name) : object_(std::move(object)), name_(std::move(name)) {}
    void eval(Frame& f, Value& out) const override;
    void assign(Frame& f, const Value& v) const override;
    void modify(Frame& f, const std::function<void(Value&)>& change) const override;

private:
    void read(const Value& object, Value& out) const;
    void write(const Value& object, const Value& v) const;
    NodePtr object_;
    std::string name_;
};

// object:method(args)
class MethodCall final : public Node {
public:
    MethodCall(NodePtr object, std::string name, NodeList args)
        : object_(std::move(object)), name_(std::move(name)), args_(std::move(args)) {}
    void eval(Frame& f, Value& out) const override;

private:
    NodePtr object_;
    std::string name_;
    NodeList args_;
};

// ---- operators ------------------------------------------------------------------------

using BinaryOp = void (*)(Value& left, const Value& right);
using UnaryOp = void (*)(Value& operand);

class Binary final : public Node {
public:
    Binary(BinaryOp op, NodePtr left, NodePtr right) : op_(op), left_(std::move(left)), right_(std::move(right)) {}
    void eval(Frame& f, Value& out) const override;

private:
    BinaryOp op_;
    NodePtr left_, right_;
    mutable Value rightValue_;  // the right operand, its text buffer reused from record to record
    mutable bool busy_ = false;  // rightValue_ is in use by a running evaluation of this node
};

class Unary final : public Node {
public:
    Unary(UnaryOp op, NodePtr operand) : op_(op), operand_(std::move(operand)) {}
    void eval(Frame& f, Value& out) const override;

private:
    UnaryOp op_;
    NodePtr operand_;
};

// .AND. / .OR. with short-circuit.
class Logical final : public Node {
public:
    Logical(bool isAnd, NodePtr left, NodePtr right) : isAnd_(isAnd), left_(std::move(left)), right_(std::move(right)) {}
    void eval(Frame& f, Value& out) const override;

private:
    bool isAnd_;
    NodePtr left_, right_;
};

// target := value, and target op= value when op is given.
class Assign final : public Node {
public:
    Assign(TargetPtr target, NodePtr value, BinaryOp op) : target_(std::move(target)), value_(std::move(value)), op_(op) {}
    void eval(Frame& f, Value& out) const override;

private:
    TargetPtr target_;
    NodePtr value_;
    BinaryOp op_;
};

// ++x, --x, x++, x--
class Increment final : public Node {
public:
    Increment(TargetPtr target, BinaryOp op, bool prefix) : target_(std::move(target)), op_(op), prefix_(prefix) {}
    void eval(Frame& f, Value& out) const override;

private:
    TargetPtr target_;
    BinaryOp op_;  // plus or minus
    bool prefix_;
};

// (a, b, c): each in turn, the last is the value.
class Sequence final : public Node {
public:
    explicit Sequence(NodeList items) : items_(std::move(items)) {}
    void eval(Frame& f, Value& out) const override;

private:
    NodeList items_;
};

}  // namespace vemo::expr
