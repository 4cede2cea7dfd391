// TABLANYOMT, KORREKCIOS_TABLA_VIZSG, TBL_SOROK. Read the report model (loaded through
// ELOKESZIT or FELTOLT), the header texts (`tabfej`) and `tablafej.NEVNYOMT` of the period
// folder, and the company's separators; write only the list image.
#include "documents/tabla_nyomt.h"

#include <algorithm>
#include <map>

#include "documents/elokeszit.h"
#include "documents/lista_kep.h"
#include "domain/print_texts.h"
#include "foundation/numsep.h"
#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/transform.h"
#include "shell/dbopen.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

using table::WorkArea;

const std::string& vonal() {
    static const std::string s = term::cp852("─");
    return s;
}
const std::string& kereszt() {
    static const std::string s = term::cp852("┼");
    return s;
}
const std::string& fuggoleges() {
    static const std::string s = term::cp852("│");
    return s;
}

std::string padded(std::string s, size_t width, bool right) {
    if (s.size() > width) return right ? s.substr(s.size() - width) : s.substr(0, width);
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

// What the model keeps trimmed but the print needs by position: the per-column marks of the
// rows (JELLEMZO) and the summed columns (OSSZESEN), and the title switch (NEVNYOMT).
struct Positional {
    bool title = false;
    std::string totals;
    std::map<std::string, std::string> marks;  // by padded row id
};

Positional positional(const std::string& key) {
    Positional p;
    model::OpenTables open("TABLANYOMT");
    const std::string disk = model::diskCode(key), folder = model::dataFolder(key);
    if (WorkArea* h = open.open("tablafej", folder, "NYTFEJ"); h && model::seekIn(*h, "tablafej", disk)) {
        p.title = h->getField(h->fieldPos("NEVNYOMT")).asLogical();
        p.totals = std::string(h->getField(h->fieldPos("OSSZESEN")).asText());
    }
    if (WorkArea* r = open.open("tabla", folder, "NYTSOR"); r && model::seekIn(*r, "sorrend", disk)) {
        table::AreaSelection selected(r->number());
        const int fTabla = r->fieldPos("TABLA"), fMarks = r->fieldPos("JELLEMZO");
        for (; !r->eof() && r->getField(fTabla).asText() == disk; r->skip(1))
            p.marks[rowKey(fieldText(*r, "SORAZ"))] = std::string(r->getField(fMarks).asText());
    }
    return p;
}

// What one cell prints: the part above the row (C texts longer than the column) and the row's.
struct Cella {
    std::string upper, line;
};

class Rendering {
public:
    Rendering(std::string key, int questionId) : key_(std::move(key)), id_(questionId) {
        for (const Value& w : tfejItem(key_, "meret").arr()) widths_.push_back(static_cast<size_t>(std::max(0, w.asInt())));
        // Every column with the blank or rule after it: a table wider than the list keeps its
        // last columns rather than losing them at the list width.
        size_t tableWidth = widths_.size();
        for (size_t w : widths_) tableWidth += w;
        lineWidth_ = std::max(kListaSzel, tableWidth);
        positional_ = positional(key_);
        auto [thousands, decimal] = SEP_BEALL("elokep");
        if (thousands == "\xFF") thousands = " ";
        thousands_ = Value(thousands);
        // An unset decimal mark keeps the point rather than joining the digits.
        decimal_ = decimal.empty() ? Value() : Value(decimal);
    }

    void header() {
        listaSor({}, id_);
        if (positional_.title) {
            const std::string title = trimmed(TNEV("XX", {}, true, model::dataFolder(key_), key_));
            for (const std::string& l : model::wrapText(title, kListaSzel)) listaSor(l, id_);
        }
        const HeaderLines h = FEJCELLAK(key_, model::dataFolder(key_));
        for (const std::vector<std::string>* texts : {&h.line1, &h.line2, &h.line3}) {
            std::string line;
            bool any = false;
            for (size_t c = 0; c < widths_.size(); ++c) {
                const std::string t = c < texts->size() ? (*texts)[c] : std::string();
                any = any || !trimmed(t).empty();
                line += padded(t, widths_[c], false) + " ";
            }
            if (any) listLine(line);
        }
        rule();
    }

    void row(const std::string& id, const Array& row) {
        std::vector<Cella> cells;
        bool anyUpper = false;
        for (size_t c = 0; c < widths_.size() && c < kColumnLetters.size(); ++c) {
            cells.push_back(cell(id, row, c));
            anyUpper = anyUpper || !cells.back().upper.empty();
        }
        if (anyUpper) listLine(joined(cells, &Cella::upper));
        listLine(joined(cells, &Cella::line));
        rule();
    }

private:
    // A line of the table centred in the list (or as wide as the table).
    void listLine(const std::string& line) const { listaSor(kozepre(line, lineWidth_), id_, false, lineWidth_); }

    void rule() {
        std::string line;
        for (size_t c = 0; c < widths_.size(); ++c) {
            if (c) line += kereszt();
            for (size_t i = 0; i < widths_[c]; ++i) line += vonal();
        }
        // The rule is as wide as the lines with a blank after their last column.
        line += vonal();
        listLine(line);
    }

    std::string joined(const std::vector<Cella>& cells, std::string Cella::*part) const {
        std::string line;
        for (size_t c = 0; c < cells.size(); ++c) {
            if (c) line += fuggoleges();
            line += padded(cells[c].*part, widths_[c], false);
        }
        return line + " ";
    }

    Cella cell(const std::string& id, const Array& row, size_t c) const {
        const char letter = kColumnLetters[c];
        const size_t width = widths_[c];
        const CellParam p = HCELLAPARAM(key_, Value(id), letter);
        const Value v = HCELLAADAT(key_, Value(id), letter);
        const bool ownColumn = row[sor::Oszlop].asText().find(letter) != std::string_view::npos;
        const auto own = positional_.marks.find(id);
        const std::string_view marks = own != positional_.marks.end() ? std::string_view(own->second) : row[sor::Jellemzo].asText();
        const std::string mark = c < marks.size() ? std::string(1, marks[c]) : std::string();
        const auto markCell = [&] { return Cella{{}, model::centred(mark, width)}; };
        switch (p.type) {
            case 'N': case 'U': case 'M': case 'F': {
                const double n = v.asNumber();
                if (n == -0.8989) return markCell();
                if (n == 0 && !ownColumn) {
                    const bool total = trimmed(id) == "999999" && c < positional_.totals.size() && positional_.totals[c] == 'I';
                    return total ? Cella{{}, padded("0", width, true)} : markCell();
                }
                const std::string picture = unquotedPicture(PIC_FORM(key_, static_cast<int>(c) + 1, p.type, p.width, p.decimals, 1));
                const std::string shown = trimmed(XTRANSFORM(v, picture, decimal_, thousands_));
                return {{}, padded(shown, width, p.type != 'U')};
            }
            case 'D': {
                const Date d = v.isDate() ? v.date() : Date{};
                return {{}, padded(d.isEmpty() ? std::string() : model::dateText(d), width, true)};
            }
            case 'R': {
                const std::string t = trimmed(v.asText());
                return {{}, padded(t.empty() ? std::string() : transform(Value(t), "@R 9999.99"), width, true)};
            }
            default: {
                std::string text(v.asText());
                std::replace_if(text.begin(), text.end(), [](char ch) { return ch == '\r' || ch == '\n'; }, ' ');
                text = trimmed(text);
                if (text.empty()) return ownColumn ? Cella{} : markCell();
                if (p.type == 'C' && text.size() > width) {
                    // At a word boundary when two lines hold the words, else cut at the width.
                    const std::vector<std::string> parts = model::wrapText(text, width);
                    if (parts.size() == 2) return {parts[0], parts[1]};
                    return {text.substr(0, width), text.substr(width, width)};
                }
                const std::string picture = unquotedPicture(PIC_FORM(key_, static_cast<int>(c) + 1, p.type, p.width, p.decimals, 1));
                const std::string shown = picture.empty() ? text : trimmed(transform(Value(text), picture));
                return {{}, padded(shown, width, p.type == 'S')};
            }
        }
    }

    std::string key_;
    int id_;
    std::vector<size_t> widths_;
    size_t lineWidth_ = kListaSzel;
    Positional positional_;
    Value thousands_, decimal_;
};

Value fnTablanyomt(Args& a) {
    const int n = table::areas().aliasArea("tablafej");
    WorkArea* head = n ? table::areas().area(n) : nullptr;
    if (!head || head->eof()) return Value(false);
    return Value(TABLANYOMT(fieldText(*head, "TABLA"), a[0].asInt(), a[1].asInt()));
}

Value fnElokeszit(Args& a) {
    const NyomtatandoTabla t = ELOKESZIT(std::string(a[0].asText()), a[1].asInt());
    if (a.size() > 0) a.ref(0) = Value(t.table);
    return Value(t.table);
}

Value fnKorrekcios(Args& a) { return Value(KORREKCIOS_TABLA_VIZSG(std::string(a[0].asText()))); }

Value fnTblSorok(Args& a) {
    const std::string column(a[2].isText() && !a[2].text().empty() ? a[2].text() : std::string("B"));
    Array lines;
    for (std::string& l : TBL_SOROK(std::string(a[0].asText()), column[0])) lines.emplace_back(std::move(l));
    Value out = Value::array(std::move(lines));
    if (a.size() > 1) a.ref(1) = out;
    return out;
}

}  // namespace

bool TABLANYOMT(const std::string& table, int mode, int questionId) {
    const NyomtatandoTabla printed = ELOKESZIT(table, mode);
    if (printed.table.empty() || !tfejItem(printed.table, "meret").isArray()) return false;
    Rendering r(printed.table, questionId);
    r.header();
    if (const Hash* rows = tableHash(SOROK(), printed.table))
        for (const auto& entry : *rows) {
            const std::string id(entry.key.asText());
            const Array& row = entry.value.arr();
            // Continuation rows repeat a long text that the cell prints whole.
            if (row[sor::Folytatas].asInt() > 1 || ELVVONAL(trimmed(id)) || printed.hidden.contains(id)) continue;
            r.row(id, row);
        }
    listaUres(2);
    return true;
}

bool KORREKCIOS_TABLA_VIZSG(const std::string& table) {
    const std::string key = tableKey(table);
    FELTOLT(key);
    const Hash* rows = tableHash(SOROK(), key);
    if (!rows) return true;
    bool marked = false;
    for (const auto& entry : *rows) {
        if (cp::upper(trimmed(entry.value.arr()[sor::Jelzo].asText())) != "KORREKCIO") continue;
        marked = true;
        if (HCELLAADAT(key, entry.key, 'B').asNumber() != 0) return true;
    }
    return !marked;
}

std::vector<std::string> TBL_SOROK(const std::string& table, char column) {
    const std::string key = tableKey(table);
    FELTOLT(key);
    std::vector<std::string> lines;
    if (const Hash* rows = tableHash(SOROK(), key))
        for (const auto& entry : *rows) {
            if (entry.value.arr()[sor::Folytatas].asInt() > 1) continue;
            const Value v = HCELLAADAT(key, entry.key, column);
            std::string t = v.isText() ? trimmed(v.text()) : std::string();
            if (!t.empty()) lines.push_back(std::move(t));
        }
    return lines;
}

VEMO_FUNCTIONS({
    {"TABLANYOMT", fnTablanyomt, 2, 2, "mode, question id"},
    {"ELOKESZIT", fnElokeszit, 1, 3, "@table, mode, printer"},
    {"KORREKCIOS_TABLA_VIZSG", fnKorrekcios, 1, 1, "table"},
    {"TBL_SOROK", fnTblSorok, 1, 3, "table, @lines, column"},
});

}  // namespace vemo
