// Evaluation of function calls, array and hash elements, object members and methods.
#include "platform/expr/errors.h"
#include "platform/expr/nodes.h"
#include "platform/values/cycles.h"
#include "platform/values/hash.h"

namespace vemo::expr {
namespace {

// Array indexes count from 1, and a fractional index is truncated: 2.7 on a three-element array
// reads element 2. A non-number index or a base that is neither array nor hash raises 1068, while
// a missing element or key raises 1132. On an error, out holds the raised error's value.
void readElement(const Value& base, const Value& index, Value& out) {
    if (base.isArray()) {
        if (!index.isNumber()) {
            out = raise(badElement("array access", 1068, base, index)).value;
            return;
        }
        const Array& a = base.arr();
        const double i = index.num();
        // The range test is done in double before the cast, so a negative, too-large or NaN index
        // never reaches the size_t conversion. For example, 3.5 on three elements passes, since
        // 3.5 < 4, and reads element 3.
        if (i >= 1 && i < static_cast<double>(a.size()) + 1)
            copyInto(out, a[static_cast<size_t>(i) - 1]);
        else
            out = raise(noElement("array access", 1132, base, index)).value;
    } else if (base.isHash()) {
        if (const Value* v = base.hashValue().find(index))
            copyInto(out, *v);
        else
            out = raise(noElement("array access", 1132, base, index)).value;
    } else {
        out = raise(badElement("array access", 1068, base, index)).value;
    }
}

// An array never grows: storing past its end raises 1133. A hash adds or replaces the key but
// refuses a NIL key with 1069. noteStored is called after each successful store.
void writeElement(const Value& base, const Value& index, const Value& v) {
    if (base.isArray()) {
        if (!index.isNumber()) {
            raise(badElement("array assign", 1069, base, index));
            return;
        }
        Array& a = base.arr();
        const double i = index.num();
        if (i >= 1 && i < static_cast<double>(a.size()) + 1) {
            a[static_cast<size_t>(i) - 1] = v;
            noteStored(base, v);
        } else {
            raise(noElement("array assign", 1133, base, index));
        }
    } else if (base.isHash() && !index.isNil()) {
        base.hashValue().set(index, v);
        noteStored(base, v);
    } else {
        raise(badElement("array assign", 1069, base, index));
    }
}

}  // namespace

// def_ is copied, or left empty when the name is unknown. ready_ is true only when the function
// exists and takes this many arguments; otherwise prepare checks at the first call. slots_ holds
// one argument slot per argument, reused across calls.
Call::Call(std::string name, const FunctionDef* def, NodeList args, std::vector<const Target*> refs)
    : name_(std::move(name)),
      def_(def ? *def : FunctionDef{}),
      ready_(def_.fn && acceptsArgumentCount(def_, args.size())),
      args_(std::move(args)),
      refs_(std::move(refs)),
      slots_(args_.size()) {
    // Literal arguments are put into their slots without a call through the node.
    for (const NodePtr& a : args_) {
        // Literal arguments are remembered by their value, and the other entries are null.
        const auto* literal = dynamic_cast<const Literal*>(a.get());
        literals_.push_back(literal ? &literal->value() : nullptr);
    }
}

// Fills argv, checks the definition if not yet ready, and calls into or fn. Afterwards each
// argument with a reference target is assigned back from its slot, so changes the function made to
// the argument reach the caller's variable.
[[gnu::always_inline]] inline void Call::invoke(Frame& f, std::span<Value> argv, Value& out) const {
    for (size_t i = 0; i < argv.size(); ++i) {
        if (const Value* literal = literals_[i])
            Literal::put(*literal, argv[i]);
        else
            args_[i]->eval(f, argv[i]);
    }
    // When prepare fails, out already holds the error's substitute and the function is not called.
    if (!ready_ && !prepare(argv, out)) return;
    Args args(name_, argv);
    if (def_.into)
        def_.into(args, out);
    else
        out = def_.fn(args);
    // Null entries in refs_ are arguments not passed by reference.
    for (size_t i = 0; i < refs_.size(); ++i)
        if (refs_[i]) refs_[i]->assign(f, argv[i]);
}

// busy_ marks the shared slots as in use. A nested evaluation of this same node gets fresh slots
// instead of overwriting ones the outer call still reads. Done's destructor clears busy_ and
// releases the slots on return or unwinding.
void Call::eval(Frame& f, Value& out) const {
    if (busy_) [[unlikely]] {
        reentered(f, out);
        return;
    }
    busy_ = true;
    struct Done {
        const Call& call;
        ~Done() {
            call.busy_ = false;
            for (Value& v : call.slots_) releaseKept(v);
        }
    } done{*this};
    invoke(f, slots_, out);
}

// This call is already running further up (a block calling itself): fresh argument slots.
void Call::reentered(Frame& f, Value& out) const {
    // A fresh vector for each nested call, freed when that call ends.
    std::vector<Value> argv(args_.size());
    invoke(f, argv, out);
}

// The definition looked up again when it was unknown at compile time, and the argument
// count checked; false after the error was raised and its substitute put into out.
bool Call::prepare(std::span<Value> argv, Value& out) const {
    if (!def_.fn) {  // registered since the text was compiled?
        const FunctionDef* found = functions().find(name_);
        if (!found) {
            out = callFunction(name_, argv);  // raises "Undefined function"
            return false;
        }
        // The definition found is kept, so later calls skip the lookup.
        def_ = *found;
    }
    if (!acceptsArgumentCount(def_, argv.size())) {
        Args args(name_, argv);
        out = wrongArgumentCount(args);
        return false;
    }
    // Set only after both checks pass, so every later call skips prepare.
    ready_ = true;
    return true;
}

// The base is evaluated before the index.
void Index::eval(Frame& f, Value& out) const {
    Value base, index;
    base_->eval(f, base);
    index_->eval(f, index);
    readElement(base, index, out);
}

void Index::assign(Frame& f, const Value& v) const {
    Value base, index;
    base_->eval(f, base);
    index_->eval(f, index);
    writeElement(base, index, v);
}

// Base and index are evaluated once for both the read and the write, so their side effects happen
// once.
void Index::modify(Frame& f, const std::function<void(Value&)>& change) const {
    Value base, index, v;
    base_->eval(f, base);
    index_->eval(f, index);
    readElement(base, index, v);
    change(v);
    writeElement(base, index, v);
}

// A member of that name is tried before a method of that name called with no arguments. Anything
// else raises noMethod, and its value goes into out.
void Member::read(const Value& object, Value& out) const {
    if (object.isObject()) {
        Object& o = object.object();
        if (o.getMember(name_, out) || o.callMethod(name_, {}, out)) return;
    }
    out = raise(noMethod(name_, object)).value;
}

void Member::write(const Value& object, const Value& v) const {
    if (!object.isObject() || !object.object().setMember(name_, v)) raise(noMember(name_, object));
}

void Member::eval(Frame& f, Value& out) const {
    Value object;
    object_->eval(f, object);
    read(object, out);
}

void Member::assign(Frame& f, const Value& v) const {
    Value object;
    object_->eval(f, object);
    write(object, v);
}

void Member::modify(Frame& f, const std::function<void(Value&)>& change) const {
    Value object, v;
    object_->eval(f, object);
    read(object, v);
    change(v);
    write(object, v);
}

void MethodCall::eval(Frame& f, Value& out) const {
    Value object;
    object_->eval(f, object);
    // The arguments on the stack when they are few, as they nearly always are.
    constexpr size_t kInlineArgs = 4;
    Value inlineArgs[kInlineArgs];
    std::vector<Value> manyArgs(args_.size() > kInlineArgs ? args_.size() : 0);
    const std::span<Value> argv = manyArgs.empty() ? std::span<Value>(inlineArgs, args_.size()) : std::span<Value>(manyArgs);
    for (size_t i = 0; i < args_.size(); ++i) args_[i]->eval(f, argv[i]);
    // A non-object, or an object that refuses the method, raises noMethod, and its value becomes
    // the result.
    if (!object.isObject() || !object.object().callMethod(name_, argv, out)) out = raise(noMethod(name_, object)).value;
}

}  // namespace vemo::expr
