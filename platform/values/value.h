// Value: the dynamic value that the whole program passes around (the xBase item).
//
//   type       held as                         empty value   notes
//   NIL        -                               (itself)      omitted arguments are NIL
//   logical    bool                            .F.
//   number     double + display width/decimals 0             see number.h for the display rules
//   text       std::string of CP852 bytes      ""
//   date       Date (day number, 0 = empty)    empty date    shown "    .  .  " when empty
//   timestamp  Date + milliseconds of the day  empty date+0
//   array      shared std::vector<Value>       {}            reference semantics
//   hash       shared Hash                     {=>}          reference semantics
//   block      shared Block (callable)         -
//   object     shared Object                   -             reference semantics
//
// NIL, "", 0, .F. and the empty date are five different values; EMPTY() is true for each.
// Copying a Value copies texts and numbers, and shares arrays, hashes, blocks and objects.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/values/date.h"
#include "platform/values/live_count.h"

namespace vemo {

class Value;
class Hash;
class Block;
class Object;
struct Scope;

using Array = std::vector<Value>;
using ArrayRef = std::shared_ptr<Array>;
using HashRef = std::shared_ptr<Hash>;
using BlockRef = std::shared_ptr<Block>;
using ObjectRef = std::shared_ptr<Object>;

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"  // GCC 12 takes scoped enumerators for shadowing names
enum class Type : uint8_t { Nil, Logical, Number, Text, Date, Timestamp, Array, Hash, Block, Object };
#pragma GCC diagnostic pop

// A number with the display attributes xBase keeps beside it: the width STR() uses when
// none is given (0 = the default of 10 integer places) and the count of decimals
// (-1 = not fixed by the value's origin: SET DECIMALS decides when it is shown).
struct Number {
    double value = 0;
    int16_t width = 0;
    int16_t decimals = 0;
};

namespace detail {
// The first and the last sizeof(Word) bytes of n (sizeof(Word) <= n <= 2 * sizeof(Word)): two
// overlapping moves cover all n.
template <typename Word>
void copyEnds(char* to, const char* from, size_t n) {
    Word head, tail;
    std::memcpy(&head, from, sizeof head);
    std::memcpy(&tail, from + n - sizeof tail, sizeof tail);
    std::memcpy(to, &head, sizeof head);
    std::memcpy(to + n - sizeof tail, &tail, sizeof tail);
}
}  // namespace detail

// memcpy for the short texts of key parts: up to 16 bytes without a library call.
inline void copyShort(char* to, const char* from, size_t n) {
    if (n > 16)
        std::memcpy(to, from, n);
    else if (n >= 8)
        detail::copyEnds<uint64_t>(to, from, n);
    else if (n >= 4)
        detail::copyEnds<uint32_t>(to, from, n);
    else
        for (size_t i = 0; i < n; ++i) to[i] = from[i];
}

class Value {
public:
    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int n) : v_(Number{static_cast<double>(n), 0, 0}) {}
    Value(int64_t n) : v_(Number{static_cast<double>(n), 0, 0}) {}
    Value(double d) : v_(Number{d, 0, -1}) {}  // decimals -1: SET DECIMALS decides at display
    Value(Number n) : v_(n) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(std::string_view s) : v_(std::in_place_type<std::string>, s) {}
    Value(Date d) : v_(d) {}
    Value(Timestamp t) : v_(t) {}
    Value(ArrayRef a) : v_(std::move(a)) {}
    Value(HashRef h) : v_(std::move(h)) {}
    Value(BlockRef b) : v_(std::move(b)) {}
    Value(ObjectRef o) : v_(std::move(o)) {}

    static Value number(double d, int width, int decimals) {
        return Value(Number{d, static_cast<int16_t>(width), static_cast<int16_t>(decimals)});
    }
    static Value array(Array items = {}) {
        return Value(std::allocate_shared<Array>(detail::CountingAllocator<Array>(), std::move(items)));
    }
    static Value array(std::initializer_list<Value> items) { return array(Array(items)); }
    static Value hash();  // a new ordered, case-insensitive hash

    Type type() const { return static_cast<Type>(v_.index()); }
    bool isNil() const { return type() == Type::Nil; }
    bool isLogical() const { return type() == Type::Logical; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isDate() const { return type() == Type::Date; }
    bool isTimestamp() const { return type() == Type::Timestamp; }
    bool isArray() const { return type() == Type::Array; }
    bool isHash() const { return type() == Type::Hash; }
    bool isBlock() const { return type() == Type::Block; }
    bool isObject() const { return type() == Type::Object; }

    // Accessors; each requires the matching type (checked by assert in debug builds).
    bool logical() const { return std::get<bool>(v_); }
    double num() const { return std::get<Number>(v_).value; }
    const Number& numberInfo() const { return std::get<Number>(v_); }
    const std::string& text() const { return std::get<std::string>(v_); }
    std::string& text() { return std::get<std::string>(v_); }
    Date date() const { return std::get<Date>(v_); }
    Timestamp timestamp() const { return std::get<Timestamp>(v_); }
    const ArrayRef& arrayRef() const { return std::get<ArrayRef>(v_); }
    Array& arr() const { return *std::get<ArrayRef>(v_); }
    Hash& hashValue() const { return *std::get<HashRef>(v_); }
    const HashRef& hashRef() const { return std::get<HashRef>(v_); }
    Block& block() const { return *std::get<BlockRef>(v_); }
    const BlockRef& blockRef() const { return std::get<BlockRef>(v_); }
    Object& object() const { return *std::get<ObjectRef>(v_); }
    const ObjectRef& objectRef() const { return std::get<ObjectRef>(v_); }

    // Makes the value the text s, reusing the text buffer it already holds.
    void setText(std::string_view s) {
        if (!isText()) {
            v_.emplace<std::string>(s);
            return;
        }
        std::string& t = text();
        const bool inside =  // s is a part of t itself
            reinterpret_cast<uintptr_t>(s.data()) - reinterpret_cast<uintptr_t>(t.data()) <= t.size();
        if (s.size() > t.size() || inside) {
            t.assign(s);
            return;
        }
        if (s.size() < t.size()) t.resize(s.size());  // a key part written into the last whole key
        copyShort(t.data(), s.data(), s.size());  // a key part of a fixed width: the usual case
    }

    // Lenient readers for native functions: the default when the type does not match.
    bool asLogical(bool dflt = false) const { return isLogical() ? logical() : dflt; }
    double asNumber(double dflt = 0) const { return isNumber() ? num() : dflt; }
    // Truncated toward zero, like INT(); NaN gives 0, and the int range bounds the rest.
    int asInt(int dflt = 0) const {
        if (!isNumber()) return dflt;
        const double d = num();
        if (d > -2147483648.0 && d < 2147483647.0) return static_cast<int>(d);
        return d != d ? 0 : d > 0 ? 2147483647 : -2147483647 - 1;
    }
    std::string_view asText(std::string_view dflt = {}) const { return isText() ? std::string_view(text()) : dflt; }
    Date asDate() const { return isDate() ? date() : isTimestamp() ? timestamp().date : Date{}; }

    // xBase EMPTY(): NIL, .F., 0, blank-only text, empty date, empty array or hash.
    bool empty() const;

    // Type letter of VALTYPE(): U L N C D T A H B O.
    char typeLetter() const;

    // Identity for reference types, value equality for the others (used by ASCAN-like
    // searches and hash values; the language's = and == operators live in the runtime).
    bool sameAs(const Value& other) const;

private:
    std::variant<std::monostate, bool, Number, std::string, Date, Timestamp, ArrayRef, HashRef, BlockRef, ObjectRef> v_;
};

// The NIL that accessors hand out by reference when an argument or element is missing.
extern const Value kNil;

// A callable value: a C++ function or a compiled expression block.
class Block {
public:
    virtual ~Block() = default;
    virtual Value call(std::span<Value> args) = 0;
    // Source text for error reports and persistence ("{|| ...}"); empty for C++ blocks.
    virtual std::string_view source() const { return {}; }
    // The parameters of the block calls this block was made in (cycles.h); none for C++ blocks.
    virtual std::shared_ptr<Scope>* capturedScope() { return nullptr; }

private:
    detail::LiveCount live_;
};

template <class F>
class LambdaBlock final : public Block {
public:
    explicit LambdaBlock(F f) : f_(std::move(f)) {}
    Value call(std::span<Value> args) override { return f_(args); }

private:
    F f_;
};

template <class F>
Value makeBlock(F f) {
    return Value(BlockRef(std::make_shared<LambdaBlock<F>>(std::move(f))));
}

// Call a block value with arguments (convenience for native code).
Value evalBlock(const Value& block, std::initializer_list<Value> args = {});

// An object reached from expressions with obj:member and obj:method(...). Objects whose
// members are created at run time by name are DynamicObject (object.h); C++ classes that
// expressions must see implement this interface themselves.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    virtual std::string_view className() const = 0;
    // Member read; false when the object has no such member.
    virtual bool getMember(std::string_view name, Value& out) const = 0;
    // Member write; false when the object has no such member.
    virtual bool setMember(std::string_view name, const Value& v) = 0;
    // Method call; false when the object has no such method.
    virtual bool callMethod(std::string_view name, std::span<Value> args, Value& result);
    // Data member names in declaration order (OBJ2HASH, the company object's field lists).
    virtual std::vector<std::string> memberNames() const = 0;
};

}  // namespace vemo
