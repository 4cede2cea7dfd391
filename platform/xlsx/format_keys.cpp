// The format properties a description may name, one row per key with the library setter of
// that name and the kind of value it takes.
#include <algorithm>
#include <cmath>
#include <string>

#include "platform/xlsx/handles.h"

namespace vemo::xlsx {

namespace {

// The kind decides which values fits() accepts for a key before any setter runs.
enum class Kind { Switch, Text, Real, Colour, Small, Angle };

struct KeyDef {
    std::string_view key;
    Kind kind;
    void (*set)(lxw_format*, const Value&);
};

// fits() has already kept the number within 0..255, so the cast only drops a fraction: 2.7 becomes
// 2.
uint8_t small(const Value& v) { return static_cast<uint8_t>(v.num()); }
// The library keeps 0 for "no colour": black has a code of its own.
lxw_color_t colour(const Value& v) {
    // Only 24 bits are kept. 15790320 (0xF0F0F0) passes as it is, and 0 is changed to the
    // library's black code.
    const auto rgb = static_cast<lxw_color_t>(v.num()) & 0xFFFFFF;
    return rgb == 0 ? static_cast<lxw_color_t>(LXW_COLOR_BLACK) : rgb;
}

// Each macro makes the key from the name itself and calls format_set_ with that name, so a key is
// exactly the setter's suffix.
#define SWITCH(name) {#name, Kind::Switch, [](lxw_format* f, const Value&) { format_set_##name(f); }}
#define SMALL(name) {#name, Kind::Small, [](lxw_format* f, const Value& v) { format_set_##name(f, small(v)); }}
#define COLOUR(name) {#name, Kind::Colour, [](lxw_format* f, const Value& v) { format_set_##name(f, colour(v)); }}
#define TEXT(name) {#name, Kind::Text, [](lxw_format* f, const Value& v) { format_set_##name(f, v.text().c_str()); }}

// In the order of the description's documentation (alphabetical).
const KeyDef kKeys[] = {
    SMALL(align),
    COLOUR(bg_color),
    SWITCH(bold),
    SMALL(border),
    COLOUR(border_color),
    SMALL(bottom),
    COLOUR(bottom_color),
    SMALL(diag_border),
    COLOUR(diag_color),
    SMALL(diag_type),
    COLOUR(fg_color),
    SMALL(font_charset),
    COLOUR(font_color),
    SWITCH(font_condense),
    SWITCH(font_extend),
    SMALL(font_family),
    TEXT(font_name),
    SWITCH(font_outline),
    TEXT(font_scheme),
    SMALL(font_script),
    SWITCH(font_shadow),
    {"font_size", Kind::Real, [](lxw_format* f, const Value& v) { format_set_font_size(f, v.num()); }},
    SWITCH(font_strikeout),
    SWITCH(hidden),
    SMALL(indent),
    SWITCH(italic),
    SMALL(left),
    COLOUR(left_color),
    TEXT(num_format),
    SMALL(num_format_index),
    SMALL(pattern),
    SMALL(reading_order),
    SMALL(right),
    COLOUR(right_color),
    {"rotation", Kind::Angle, [](lxw_format* f, const Value& v) { format_set_rotation(f, static_cast<int16_t>(v.num())); }},
    SWITCH(shrink),
    SWITCH(text_wrap),
    SMALL(theme),
    SMALL(top),
    COLOUR(top_color),
    SMALL(underline),
    SWITCH(unlocked),
};

#undef SWITCH
#undef SMALL
#undef COLOUR
#undef TEXT

// The value is checked against the key's kind before the setter is called, which is why a refused
// value leaves the format unchanged. For example, font_size 12.5 passes and -1 fails the above-0
// test.
bool fits(Kind kind, const Value& v) {
    switch (kind) {
    case Kind::Switch: return true;
    case Kind::Text: return v.isText();
    case Kind::Real: return v.isNumber() && std::isfinite(v.num()) && v.num() > 0 && v.num() <= 409;
    case Kind::Colour: return v.isNumber() && v.num() >= 0 && v.num() <= 0xFFFFFF;
    case Kind::Small: return v.isNumber() && v.num() >= 0 && v.num() <= 255;
    // -90..90 degrees, or 270 for text set downwards.
    case Kind::Angle: return v.isNumber() && ((v.num() >= -90 && v.num() <= 90) || v.num() == 270);
    }
    // This line is reached only for a Kind value outside the enumerators.
    return false;
}

std::string lowered(std::string_view key) {
    std::string k(key);
    // The ASCII characters are lower-cased, so "BOLD" finds "bold". The cast to unsigned char
    // keeps bytes of UTF-8 text from reaching tolower as negative values.
    std::transform(k.begin(), k.end(), k.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return k;
}

}  // namespace

const std::vector<std::string_view>& formatKeys() {
    // The list is built once, on the first call. Its views point at the string literals of kKeys,
    // so they stay valid for the whole run.
    static const std::vector<std::string_view> keys = [] {
        std::vector<std::string_view> k;
        for (const KeyDef& d : kKeys) k.push_back(d.key);
        return k;
    }();
    return keys;
}

bool applyFormatKey(Format& format, std::string_view key, const Value& value) {
    const std::string k = lowered(key);
    // This is a linear search of the table's 42 rows for an exact match on the lowered key.
    const auto def = std::find_if(std::begin(kKeys), std::end(kKeys), [&](const KeyDef& d) { return d.key == k; });
    if (def == std::end(kKeys) || !fits(def->kind, value)) return false;
    // The handle is the library's lxw_format, so the setter changes the format in place.
    def->set(format.handle, value);
    return true;
}

}  // namespace vemo::xlsx
