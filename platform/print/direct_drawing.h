// For the benchmarks of the printing code: the texts a document's pages carry, noted as the
// printer draws them, and the same texts drawn straight with cairo and Pango into a PDF, the
// least any printing of them can cost. The printing code above this folder never draws this
// way; only the measurements do.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/print/fonts.h"
#include "platform/print/pdf_device.h"

namespace vemo::print {

// A text as it stands on its page: the top-left corner of its line in device units.
struct PlacedText {
    double left = 0, top = 0;
    FontRequest font;
    std::string utf8;
};
struct PlacedPage {
    PageGeometry geometry;
    std::vector<PlacedText> texts;
};

// The PDF printer that also notes every text it draws, page by page, into `pages`.
class TextNotingDevice : public PdfDevice {
public:
    explicit TextNotingDevice(std::shared_ptr<std::vector<PlacedPage>> pages) : pages_(std::move(pages)) {}
    void startPage(const PageGeometry& page) override;
    void text(int x, int y, const Font& font, std::string_view utf8, const TextStyle& style, int pitch = 0) override;

private:
    std::shared_ptr<std::vector<PlacedPage>> pages_;
};

// The pages' texts at their places, drawn with one Pango layout per font into the file.
void drawPlacedTexts(const std::string& file, const std::vector<PlacedPage>& pages);

}  // namespace vemo::print
