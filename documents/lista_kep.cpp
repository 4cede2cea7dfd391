// LISTAKEP and its lines, SZOV1. Reads and writes only the list image memvar; the text
// preparation reads the company's separators (`cegpar`).
#include "documents/lista_kep.h"

#include <algorithm>
#include <cstring>

#include "domain/print_texts.h"
#include "domain/wording.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "tables/model_io.h"

namespace vemo {
namespace {

constexpr char kNemTorheto = static_cast<char>(0xFF);  // CP852 non-breaking space

// Each paragraph of a text in turn: its hard line breaks (CR LF, LF or CR) end them.
template <class F>
void eachParagraph(std::string_view text, F paragraph) {
    const auto next = [text](char c, size_t from) {
        const void* hit = std::memchr(text.data() + from, c, text.size() - from);
        return hit ? static_cast<size_t>(static_cast<const char*>(hit) - text.data()) : text.size();
    };
    size_t from = 0, cr = next('\r', 0), lf = next('\n', 0);
    while (std::min(cr, lf) < text.size()) {
        const size_t i = std::min(cr, lf);
        paragraph(text.substr(from, i - from));
        from = i + (i == cr && lf == i + 1 ? 2 : 1);
        if (cr < from) cr = next('\r', from);
        if (lf < from) lf = next('\n', from);
    }
    paragraph(text.substr(from));
}

Value fnSzov1(Args& a) {
    SZOV1(a[0].asInt(), a[1].asText());
    return Value();
}

}  // namespace

namespace {
ListImageSettings* gListSettings = nullptr;  // those of the compilation running
}  // namespace

Array& listaKep() {
    if (gListSettings) return gListSettings->image();
    Value* image = memvars().find("LISTAKEP");
    if (!image) image = &memvars().declarePublic("LISTAKEP", Value::array());
    if (!image->isArray()) *image = Value::array();
    return image->arr();
}

void listaUrit() { listaKep().clear(); }

void listaSor(std::string text, int questionId, bool marked, size_t width) {
    if (text.size() > width) text.resize(width);
    if (text.empty() && !marked && gListSettings) {
        listaKep().push_back(gListSettings->blankLine(questionId));
        return;
    }
    Array line;
    line.reserve(marked ? 3 : 2);
    line.emplace_back(std::move(text));
    line.emplace_back(questionId);
    if (marked) line.emplace_back(true);
    listaKep().push_back(Value::array(std::move(line)));
}

void listaUres(int count) {
    for (int i = 0; i < count; ++i) listaSor({});
}

std::string kozepre(std::string_view text, size_t width) { return model::centred(std::string(text), width); }

std::string pontokKozott(std::string_view text) {
    const std::string inner = " " + std::string(text) + " ";
    if (inner.size() >= kListaSzel) return inner.substr(0, kListaSzel);
    const size_t left = (kListaSzel - inner.size()) / 2;
    return std::string(left, '.') + inner + std::string(kListaSzel - inner.size() - left, '.');
}

void listaSzoveg(std::string_view text, int questionId) {
    for (const std::string_view l : model::wrappedLines(text, kListaSzel)) listaSor(std::string(l), questionId);
}

void listaKozepre(std::string_view text, size_t width, int questionId) {
    for (const std::string& l : model::wrapText(text, width)) listaSor(kozepre(l, width), questionId);
}

ListImageSettings::ListImageSettings() : settings_(printSettings("elokep")), image_(&listaKep()), outer_(gListSettings) {
    gListSettings = this;
}
ListImageSettings::~ListImageSettings() { gListSettings = outer_; }

const Value& ListImageSettings::blankLine(int questionId) {
    if (!blank_.isArray() || blankId_ != questionId) {
        blank_ = Value::array({Value(std::string()), Value(questionId)});
        blankId_ = questionId;
    }
    return blank_;
}

std::string listaElokeszit(std::string_view text) {
    return gListSettings ? STRING_PRN(text, "elokep", gListSettings->settings()) : STRING_PRN(text, "elokep");
}

void SZOV1(int questionId, std::string_view text) {
    if (std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\r' || c == '\n' || c == '\t'; })) return;
    const std::string prepared = listaElokeszit(text);
    // Most texts bind nothing: their lines are not looked through for non-breaking spaces.
    const bool bound = prepared.find(kNemTorheto) != std::string::npos;
    eachParagraph(prepared, [questionId, bound](std::string_view paragraph) {
        const std::vector<std::string_view> lines = model::wrappedLines(paragraph, kListaSzel);
        if (lines.empty()) listaSor({}, questionId);
        for (size_t i = 0; i < lines.size(); ++i) {
            std::string line = JOBBRA(lines[i], static_cast<int>(kListaSzel), i + 1 < lines.size() ? lines[i + 1] : std::string_view());
            if (bound) std::replace(line.begin(), line.end(), kNemTorheto, ' ');
            listaSor(std::move(line), questionId);
        }
    });
}

VEMO_FUNCTIONS({{"SZOV1", fnSzov1, 2, 2, "question id, text"}});

}  // namespace vemo
