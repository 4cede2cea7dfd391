// Fonts over Pango with fontconfig. One Pango context for the whole process, set to the
// device resolution with hinting off: glyph advances are then linear in the font size and
// the same on every surface a layout is drawn on, which is what lets the measuring devices
// stand in for the printing ones.
#include "platform/print/fonts.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <mutex>
#include <unordered_map>

#include "platform/print/device_units.h"

namespace vemo::print {
namespace {

// Shaped texts kept per font in each of its two generations: a text is measured and drawn
// within one row of a table, so a text is wanted again soon or not at all. When the newer
// generation is full the older one is dropped; small generations keep the process's memory
// still, where dropping many layouts at once handed the heap back to the system only to take
// it again for the next ones.
constexpr size_t kShapeGeneration = 64;
// Fonts kept open while nothing else holds them.
constexpr size_t kFontCacheLimit = 128;

PangoContext* textContext() {
    static PangoContext* const context = [] {
        PangoFontMap* map = pango_cairo_font_map_new();
        PangoContext* c = pango_font_map_create_context(map);
        g_object_unref(map);  // the context holds it
        pango_cairo_context_set_resolution(c, kUnitsPerInch);
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(c, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(c, FALSE);
        return c;
    }();
    return context;
}

int units(int pangoUnits) { return static_cast<int>(std::lround(pangoUnits / static_cast<double>(PANGO_SCALE))); }

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

struct FaceFamily {
    const char* prefix;  // lower-case face name, or its start followed by a blank
    const char* family;
};
// The faces documents name, drawn with the families that have the same metrics.
constexpr FaceFamily kFaceFamilies[] = {
    {"arial", "Liberation Sans"},         {"helvetica", "Liberation Sans"},
    {"times new roman", "Liberation Serif"}, {"times", "Liberation Serif"},
    {"courier new", "Liberation Mono"},   {"courier", "Liberation Mono"},
};

PangoFontDescription* describe(const FontRequest& r) {
    PangoFontDescription* d = pango_font_description_new();
    pango_font_description_set_family(d, familyFor(r.face).c_str());
    pango_font_description_set_size(d, static_cast<int>(std::lround(r.points * PANGO_SCALE)));
    pango_font_description_set_weight(d, static_cast<PangoWeight>(std::clamp(r.weight, 100, 1000)));
    pango_font_description_set_style(d, r.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    return d;
}

}  // namespace

struct Font::Cache {
    // Looked up by view: a text is found without a copy of it.
    struct Heterogeneous {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    PangoFontDescription* description = nullptr;
    PangoAttrList* attributes = nullptr;
    using Shaped = std::unordered_map<std::string, ShapedText, Heterogeneous, std::equal_to<>>;
    Shaped recent, older;

    ~Cache() {
        release(recent);
        release(older);
        if (attributes) pango_attr_list_unref(attributes);
        if (description) pango_font_description_free(description);
    }
    static void release(Shaped& shaped) {
        for (auto& [text, s] : shaped) g_object_unref(s.layout);
        shaped.clear();
    }
    // Room in the newer generation: when it is full it becomes the older one.
    void makeRoom() {
        if (recent.size() < kShapeGeneration) return;
        release(older);
        std::swap(recent, older);
    }
    PangoLayout* layout(std::string_view utf8) const {
        PangoLayout* l = pango_layout_new(textContext());
        pango_layout_set_font_description(l, description);
        if (attributes) pango_layout_set_attributes(l, attributes);
        pango_layout_set_text(l, utf8.data(), static_cast<int>(utf8.size()));
        return l;
    }
};

std::string familyFor(std::string_view face) {
    const std::string low = lowered(face);
    for (const FaceFamily& f : kFaceFamilies) {
        const std::string_view prefix = f.prefix;
        if (low == prefix || (low.starts_with(prefix) && low.size() > prefix.size() && low[prefix.size()] == ' '))
            return f.family;
    }
    return std::string(face);
}

Font::Font(const FontRequest& request) : request_(request), cache_(std::make_unique<Cache>()) {
    cache_->description = describe(request);
    if (request.underline) {
        cache_->attributes = pango_attr_list_new();
        pango_attr_list_insert(cache_->attributes, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    }
    PangoContext* c = textContext();
    if (PangoFont* font = pango_context_load_font(c, cache_->description)) {
        PangoFontDescription* used = pango_font_describe(font);
        family_ = pango_font_description_get_family(used) ? pango_font_description_get_family(used) : "";
        pango_font_description_free(used);
        if (PangoFontFace* face = pango_font_get_face(font))
            fixedPitch_ = pango_font_family_is_monospace(pango_font_face_get_family(face)) != 0;
        g_object_unref(font);
    }
    PangoFontMetrics* metrics = pango_context_get_metrics(c, cache_->description, nullptr);
    averageWidth_ = std::max(1, units(pango_font_metrics_get_approximate_char_width(metrics)));
    pango_font_metrics_unref(metrics);
    // The line of a one-line layout: ascent and descent as every shaped text reports them.
    PangoLayout* probe = cache_->layout("X");
    PangoRectangle logical;
    pango_layout_get_extents(probe, nullptr, &logical);
    height_ = units(logical.height);
    ascent_ = units(pango_layout_get_baseline(probe));
    g_object_unref(probe);
    if (request.width > 0) {
        xScale_ = request.width / static_cast<double>(averageWidth_);
        averageWidth_ = request.width;
    }
}

Font::~Font() = default;

const ShapedText& Font::shape(std::string_view utf8) const {
    Cache& c = *cache_;
    if (const auto it = c.recent.find(utf8); it != c.recent.end()) return it->second;
    if (const auto it = c.older.find(utf8); it != c.older.end()) {
        // Taken over whole into the newer generation: the text stays where it is.
        auto node = c.older.extract(it);
        c.makeRoom();
        return c.recent.insert(std::move(node)).position->second;
    }
    c.makeRoom();
    ShapedText s;
    s.layout = cache_->layout(utf8);
    PangoRectangle logical;
    pango_layout_get_extents(s.layout, nullptr, &logical);
    s.width = static_cast<int>(std::lround(logical.width * xScale_ / PANGO_SCALE));
    s.height = units(logical.height);
    s.baseline = units(pango_layout_get_baseline(s.layout));
    return c.recent.emplace(std::string(utf8), s).first->second;
}

std::shared_ptr<const Font> openFont(const FontRequest& request) {
    struct Key {
        std::string face;
        long points;
        int weight, width;
        bool italic, underline;
        auto operator<=>(const Key&) const = default;
    };
    static std::map<Key, std::shared_ptr<const Font>> fonts;
    const Key key{request.face, std::lround(request.points * 1000), request.weight, request.width, request.italic,
                  request.underline};
    if (const auto it = fonts.find(key); it != fonts.end()) return it->second;
    if (fonts.size() >= kFontCacheLimit)
        std::erase_if(fonts, [](const auto& entry) { return entry.second.use_count() == 1; });
    std::shared_ptr<const Font> font(new Font(request));
    fonts.emplace(key, font);
    return font;
}

std::vector<FontFamily> installedFonts() {
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_context_list_families(textContext(), &families, &count);
    std::vector<FontFamily> out;
    for (int i = 0; i < count; ++i)
        out.push_back({pango_font_family_get_name(families[i]), pango_font_family_is_monospace(families[i]) != 0});
    g_free(families);
    std::sort(out.begin(), out.end(), [](const FontFamily& a, const FontFamily& b) { return a.name < b.name; });
    return out;
}

bool fontInstalled(std::string_view face) {
    auto lower = [](std::string_view s) {
        std::string out(s);
        for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return out;
    };
    const std::string wanted = lower(face);
    return std::ranges::any_of(installedFonts(), [&](const FontFamily& f) { return lower(f.name) == wanted; });
}

_PangoLayout* boxLayout(const Font& font, std::string_view utf8, int width, int height, int alignment) {
    PangoLayout* l = font.cache_->layout(utf8);
    pango_layout_set_width(l, std::max(1, width) * PANGO_SCALE);
    pango_layout_set_height(l, std::max(1, height) * PANGO_SCALE);
    pango_layout_set_wrap(l, PANGO_WRAP_WORD);
    pango_layout_set_ellipsize(l, PANGO_ELLIPSIZE_END);
    pango_layout_set_alignment(l, alignment == 2   ? PANGO_ALIGN_RIGHT
                                  : alignment == 1 ? PANGO_ALIGN_CENTER
                                                   : PANGO_ALIGN_LEFT);
    return l;
}

void releaseLayout(_PangoLayout* layout) {
    if (layout) g_object_unref(layout);
}

}  // namespace vemo::print
