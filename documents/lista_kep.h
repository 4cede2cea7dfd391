// The list image LISTAKEP: the compiled lines of a document, each {text, question id[,
// marked]}, at most 95 characters (a table wider than that as wide as the table: the preview
// shifts it sideways), in reading order. The compilers, the table rendering and
// the preview append to it and read it; the RTF writer reads the same public memvar.
#pragma once

#include <string>
#include <string_view>

#include "domain/print_texts.h"
#include "platform/values/value.h"

namespace vemo {

inline constexpr size_t kListaSzel = 95;
// Titles of the cover and of the resolution are centred in a narrower field.
inline constexpr size_t kCimSzel = 90;

// The list image (the public memvar, created empty when missing).
Array& listaKep();
void listaUrit();
// Appends a line (cut to the width: the list width unless a wider table's) tagged with the
// question id.
void listaSor(std::string text, int questionId = 0, bool marked = false, size_t width = kListaSzel);
void listaUres(int count = 1);
// The text centred in width, and centred in the list width between dots.
std::string kozepre(std::string_view text, size_t width);
std::string pontokKozott(std::string_view text);

// A text broken into lines of the list width (not justified), each tagged.
void listaSzoveg(std::string_view text, int questionId);
// A title centred in width; a longer one broken into centred lines rather than cut.
void listaKozepre(std::string_view text, size_t width, int questionId);

// A text prepared for the list image (STRING_PRN with the target "elokep"). While a
// ListImageSettings lives, the company's separators are those it read when it was made and
// the list image is the one it found: a compilation looks both up once, not once per answer
// or line.
std::string listaElokeszit(std::string_view text);
class ListImageSettings {
public:
    ListImageSettings();
    ~ListImageSettings();
    ListImageSettings(const ListImageSettings&) = delete;
    ListImageSettings& operator=(const ListImageSettings&) = delete;

    const PrintSettings& settings() const { return settings_; }
    Array& image() { return *image_; }
    // A blank line of the question: the blank lines of one question in a row share one line
    // array, as no reader changes a line in place.
    const Value& blankLine(int questionId);

private:
    PrintSettings settings_;
    Array* image_;
    ListImageSettings* outer_;
    Value blank_;
    int blankId_ = 0;
};

// SZOV1: a text prepared for printing (number separators of the company), broken into lines
// of the list width, each line but the last of a paragraph justified, the non-breaking space
// shown as a blank, every line tagged with the question id. Nothing for a blank text.
void SZOV1(int questionId, std::string_view text);

}  // namespace vemo
