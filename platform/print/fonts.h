// Fonts and text metrics for every page device, over Pango and fontconfig. One text system
// serves the printing and the measuring devices alike, so a text measured on a device that
// never prints has exactly the width it gets on paper. The usual office faces are mapped to
// their metric-compatible Liberation families; other faces go to fontconfig, which falls
// back to DejaVu. Texts are UTF-8.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _PangoLayout;

namespace vemo::print {

// A font as the program asks for it.
struct FontRequest {
    std::string face = "Courier New";  // UTF-8 face name
    double points = 12;
    int weight = 400;                  // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
    int width = 0;                     // average character width in device units; 0: the face's own
    bool operator==(const FontRequest&) const = default;
};

// A text laid out in one font: its extents in device units and the layout a device draws.
struct ShapedText {
    int width = 0;     // advance width
    int height = 0;    // line height (ascent + descent)
    int baseline = 0;  // from the top
    _PangoLayout* layout = nullptr;
};

// An opened font. Shaping a text is cached per font, so a text measured before it is drawn
// is laid out once; a ShapedText answered stays valid until the next shape() of the font.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const FontRequest& request() const { return request_; }
    const std::string& family() const { return family_; }  // the family actually used
    int height() const { return height_; }                 // ascent + descent
    int ascent() const { return ascent_; }
    int averageWidth() const { return averageWidth_; }
    bool fixedPitch() const { return fixedPitch_; }
    // Horizontal stretch applied to reach the requested average width (1: none).
    double xScale() const { return xScale_; }

    const ShapedText& shape(std::string_view utf8) const;
    int textWidth(std::string_view utf8) const { return shape(utf8).width; }

private:
    friend std::shared_ptr<const Font> openFont(const FontRequest& request);
    friend _PangoLayout* boxLayout(const Font& font, std::string_view utf8, int width, int height, int alignment);
    explicit Font(const FontRequest& request);
    struct Cache;

    FontRequest request_;
    std::string family_;
    int height_ = 0, ascent_ = 0, averageWidth_ = 0;
    bool fixedPitch_ = false;
    double xScale_ = 1;
    std::unique_ptr<Cache> cache_;
};

// The font for a request; the same request answers the same object while it is in use.
std::shared_ptr<const Font> openFont(const FontRequest& request);

// The family a face name is drawn with ("Arial" -> "Liberation Sans").
std::string familyFor(std::string_view face);

struct FontFamily {
    std::string name;
    bool fixedPitch = false;
};
// Every font family installed, sorted by name.
std::vector<FontFamily> installedFonts();
// Whether a family of this name (any case) is installed, so that a text set in it is drawn in
// that face and not in a fallback (a symbol face drawn in a fallback shows its plain letters).
bool fontInstalled(std::string_view face);

// A layout of its own for a text broken into lines in a box (word wrap, an ellipsis where the
// text runs out of the height, alignment 0 left, 1 centre, 2 right); the caller releases it
// with releaseLayout.
_PangoLayout* boxLayout(const Font& font, std::string_view utf8, int width, int height, int alignment);
void releaseLayout(_PangoLayout* layout);

}  // namespace vemo::print
