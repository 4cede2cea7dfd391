// TextNotingDevice and drawPlacedTexts. The reference drawing keeps a layout per font and only
// replaces its text for each placed text: no measuring, no wrapping, no caching of shaped texts.
#include "platform/print/direct_drawing.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <map>
#include <tuple>

#include "platform/print/device_units.h"

namespace vemo::print {

void TextNotingDevice::startPage(const PageGeometry& page) {
    PdfDevice::startPage(page);
    pages_->push_back({page, {}});
}

void TextNotingDevice::text(int x, int y, const Font& font, std::string_view utf8, const TextStyle& style, int pitch) {
    PdfDevice::text(x, y, font, utf8, style, pitch);
    if (utf8.empty() || pages_->empty()) return;
    const ShapedText& s = font.shape(utf8);
    const int h = style.align & kHorizontalAlignMask, v = style.align & kVerticalAlignMask;
    const double left = h == kAlignRight ? x - s.width : h == kAlignCenter ? x - s.width / 2.0 : x;
    const double top = v == kAlignBaseline ? y - s.baseline : v == kAlignBottom ? y - s.height : y;
    pages_->back().texts.push_back({left, top, font.request(), std::string(utf8)});
}

void drawPlacedTexts(const std::string& file, const std::vector<PlacedPage>& pages) {
    if (pages.empty()) return;
    const PageGeometry& first = pages.front().geometry;
    cairo_surface_t* surface =
        cairo_pdf_surface_create(file.c_str(), first.width * kPointsPerUnit, first.height * kPointsPerUnit);
    cairo_t* cr = cairo_create(surface);
    // One font map for the process, as the printer has: loading the fonts is no part of drawing.
    static PangoFontMap* const map = pango_cairo_font_map_new();
    static PangoContext* const context = [] {
        PangoContext* c = pango_font_map_create_context(map);
        pango_cairo_context_set_resolution(c, kUnitsPerInch);
        return c;
    }();
    using FontKey = std::tuple<std::string, double, int, bool>;
    std::map<FontKey, PangoLayout*> layouts;
    const auto layoutFor = [&](const FontRequest& f) {
        PangoLayout*& layout = layouts[{f.face, f.points, f.weight, f.italic}];
        if (!layout) {
            layout = pango_layout_new(context);
            PangoFontDescription* d = pango_font_description_new();
            pango_font_description_set_family(d, familyFor(f.face).c_str());
            pango_font_description_set_size(d, static_cast<int>(f.points * PANGO_SCALE));
            pango_font_description_set_weight(d, static_cast<PangoWeight>(f.weight));
            pango_font_description_set_style(d, f.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
            pango_layout_set_font_description(layout, d);
            pango_font_description_free(d);
        }
        return layout;
    };
    for (const PlacedPage& page : pages) {
        cairo_pdf_surface_set_size(surface, page.geometry.width * kPointsPerUnit, page.geometry.height * kPointsPerUnit);
        cairo_identity_matrix(cr);
        cairo_scale(cr, kPointsPerUnit, kPointsPerUnit);
        for (const PlacedText& t : page.texts) {
            PangoLayout* layout = layoutFor(t.font);
            pango_layout_set_text(layout, t.utf8.data(), static_cast<int>(t.utf8.size()));
            cairo_move_to(cr, t.left, t.top);
            pango_cairo_show_layout(cr, layout);
        }
        cairo_show_page(cr);
    }
    for (auto& [key, layout] : layouts) g_object_unref(layout);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace vemo::print
