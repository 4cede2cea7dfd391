// Key plans: the parts of a concatenation read off the syntax tree, each appended on its
// own into the key buffer.
#include "platform/expr/key_plan.h"

#include <string>
#include <vector>

#include "platform/runtime/key_parts.h"
#include "platform/values/codepage.h"
#include "platform/values/datefmt.h"
#include "platform/values/number.h"

namespace vemo::expr {
namespace {

enum class KeyPartKind : uint8_t { Literal, Text, Upper, Left, Number, Dtos };

struct KeyPart {
    KeyPartKind kind;
    std::string name;     // the field (upper case), or the literal text
    FieldBinding binding;
    mutable Value value;  // the field just read, its buffer reused from record to record
    size_t count = 0;     // LEFT: the characters kept
    // STR / STRZERO: the literal arguments (NIL when left out), and the width and decimals
    // they give when they do not depend on the field's own.
    Value width, decimals;
    keyparts::StrLayout layout{};
    bool literalLayout = false;
    bool zeros = false;   // STRZERO
    // Whether the part takes the field's bytes straight from the record (a text field for a
    // text part, a number field for STR), learnt per table layout; STR's width and decimals
    // for that field's numbers.
    mutable uint64_t shapeLayout = 0;
    mutable FieldShape shape;
    mutable bool stored = false;
    mutable keyparts::StrLayout storedLayout{};

    void learnShape(const FieldArea& area, int pos) const {
        shapeLayout = area.layout();
        stored = area.fieldShape(pos, shape);
        if (kind == KeyPartKind::Number) {
            stored = stored && (shape.type == 'N' || shape.type == 'F');
            // A number field's values carry its length and decimals as their own.
            if (stored)
                storedLayout = literalLayout ? layout
                                             : keyparts::strLayout(fieldNumber(0, shape.length, shape.decimals),
                                                                   width, decimals);
        } else {
            stored = stored && shape.type == 'C' && kind != KeyPartKind::Dtos;
        }
    }
};

// s written into key from at (key grown when too short, upper-cased when asked); the end.
[[gnu::always_inline]] inline size_t placeKeyText(std::string& key, size_t at, std::string_view s, bool upper) {
    const size_t end = at + s.size();
    if (key.size() < end) key.resize(end);
    char* to = key.data() + at;
    if (upper)
        for (size_t i = 0; i < s.size(); ++i) to[i] = static_cast<char>(cp::upperByte(static_cast<uint8_t>(s[i])));
    else
        copyShort(to, s.data(), s.size());
    return end;
}

// A field part's argument: a bare name, which must be a field of the current table.
bool planField(const Syntax& s, KeyPart& part) {
    if (s.kind != Syn::Name) return false;
    part.name = cp::upper(s.name);
    return true;
}

// A literal argument: a number, or an argument left out.
bool planLiteral(const Syntax& s, Value& v) {
    if (s.kind == Syn::Omitted) return true;
    if (s.kind != Syn::Number) return false;
    v = Value(literalNumber(s.number, s.decimals));
    return true;
}

bool planCall(const Syntax& s, KeyPart& part) {
    const FunctionDef* def = functions().find(cp::upper(s.name));
    if (!def || s.kids.empty() || !planField(*s.kids[0], part)) return false;
    const size_t args = s.kids.size();
    if (def->into == keyparts::str || def->into == keyparts::strZero) {
        if (args > 3 || (args > 1 && !planLiteral(*s.kids[1], part.width)) ||
            (args > 2 && !planLiteral(*s.kids[2], part.decimals)))
            return false;
        // Widths beyond any text are the function's string overflow error.
        if ((part.width.isNumber() && part.width.num() > kMaxTextLength) ||
            (part.decimals.isNumber() && part.decimals.asInt() > kMaxTextLength))
            return false;
        part.kind = KeyPartKind::Number;
        part.zeros = def->into == keyparts::strZero;
        // A given width fixes both; the number's own matter only without one.
        part.literalLayout = part.width.isNumber();
        if (part.literalLayout) part.layout = keyparts::strLayout(Number{}, part.width, part.decimals);
        return true;
    }
    if (def->fn == keyparts::left) {
        Value count;
        if (args != 2 || s.kids[1]->kind != Syn::Number || !planLiteral(*s.kids[1], count)) return false;
        part.kind = KeyPartKind::Left;
        part.count = keyparts::countArg(count);
        return true;
    }
    if (args != 1) return false;
    if (def->fn == keyparts::upper) part.kind = KeyPartKind::Upper;
    else if (def->fn == keyparts::dtos) part.kind = KeyPartKind::Dtos;
    else return false;
    return true;
}

// The parts of a + b + ... in order; false when one of them is not a key part.
bool planParts(const Syntax& s, std::vector<KeyPart>& parts) {
    if (s.kind == Syn::Binary && s.op == Tok::Plus)  // texts concatenate in any grouping
        return planParts(*s.kids[0], parts) && planParts(*s.kids[1], parts);
    if (s.kind == Syn::List && s.kids.size() == 1) return planParts(*s.kids[0], parts);
    KeyPart part{};
    if (s.kind == Syn::String) {
        part.kind = KeyPartKind::Literal;
        part.name = s.name;
    } else if (s.kind == Syn::Name) {
        part.kind = KeyPartKind::Text;
        planField(s, part);
    } else if (s.kind != Syn::Call || !planCall(s, part)) {
        return false;
    }
    parts.push_back(std::move(part));
    return true;
}

class KeyPlan final : public Node {
public:
    KeyPlan(std::vector<KeyPart> parts, NodePtr general) : parts_(std::move(parts)), general_(std::move(general)) {}

    void eval(Frame& f, Value& out) const override {
        WorkAreas* w = workAreas();
        FieldArea* area = w ? w->current() : nullptr;
        if (area && area->layout() != offPath_) {
            if (build(*area, out)) return;
            for (const KeyPart& p : parts_) releaseKept(p.value);
            // A name that is no field, a field of another type: so it stays for this table.
            offPath_ = area->layout();
        }
        general_->eval(f, out);
    }

private:
    // The key into out; false as soon as the record leaves the planned path. The parts are
    // written over the previous key, which the key of this record mostly matches in length.
    bool build(FieldArea& area, Value& out) const {
        if (!out.isText()) out = Value(std::string());
        std::string& key = out.text();
        const char* const record = area.recordBytes();
        size_t at = 0;
        for (const KeyPart& p : parts_) {
            if (p.kind == KeyPartKind::Literal) {
                at = placeKeyText(key, at, p.name, false);
                continue;
            }
            const int pos = p.binding.bind(area, p.name);
            if (pos < 0) return false;  // a memory variable of that name, or none
            if (record) {
                if (p.shapeLayout != area.layout()) p.learnShape(area, pos);
                if (p.stored) {
                    const std::string_view bytes(record + p.shape.offset, p.shape.length);
                    if (p.kind != KeyPartKind::Number) {
                        at = placeKeyText(key, at, p.kind == KeyPartKind::Left ? bytes.substr(0, p.count) : bytes,
                                          p.kind == KeyPartKind::Upper);
                        continue;
                    }
                    // Numbers stored otherwise than STR writes them are formatted from the value.
                    if (writeStoredNumber(key, at, bytes, p.storedLayout.width, p.storedLayout.decimals, p.zeros))
                        continue;
                }
            }
            Value& v = p.value;
            area.getField(pos, v);
            switch (p.kind) {
                case KeyPartKind::Text:
                case KeyPartKind::Upper:
                case KeyPartKind::Left: {
                    if (!v.isText()) return false;
                    const std::string_view t = v.text();
                    at = placeKeyText(key, at, p.kind == KeyPartKind::Left ? t.substr(0, p.count) : t,
                                      p.kind == KeyPartKind::Upper);
                    releaseKept(v);  // a memo field's text is not kept
                    break;
                }
                case KeyPartKind::Number: {
                    if (!v.isNumber()) return false;
                    int width = p.layout.width, decimals = p.layout.decimals;
                    if (!p.literalLayout) {
                        const keyparts::StrLayout own = keyparts::strLayout(v.numberInfo(), p.width, p.decimals);
                        width = own.width;
                        decimals = own.decimals;
                    }
                    at = writeFormattedNumber(key, at, v.num(), width, decimals, p.zeros);
                    break;
                }
                case KeyPartKind::Dtos:
                    if (!v.isDate() && !v.isTimestamp()) return false;
                    at = placeKeyText(key, at, dtos(v.asDate()), false);
                    break;
                case KeyPartKind::Literal: break;
            }
        }
        if (key.size() != at) key.resize(at);
        return true;
    }

    std::vector<KeyPart> parts_;
    NodePtr general_;
    mutable uint64_t offPath_ = 0;  // the table layout whose records the plan cannot build
};

}  // namespace

NodePtr planKey(const Syntax& text, NodePtr general) {
    std::vector<KeyPart> parts;
    if (!planParts(text, parts)) return general;
    // A lone field or literal is read as directly by the general tree.
    if (parts.size() == 1 && (parts[0].kind == KeyPartKind::Text || parts[0].kind == KeyPartKind::Literal))
        return general;
    return std::make_unique<KeyPlan>(std::move(parts), std::move(general));
}

}  // namespace vemo::expr
