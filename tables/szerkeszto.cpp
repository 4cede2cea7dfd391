// The editor of one report table over the model: the browse with frozen and scrolled
// columns, header rows and row name, cell display and colours, the cell editor with code
// cells, long texts and expected values, plain and continuous entry, new and deleted rows,
// sub-tables and the keys that end the edit. Reads and writes the model only.
#include "tables/szerkeszto.h"

#include <algorithm>

#include "domain/cella.h"
#include "domain/entry_checks.h"
#include "domain/model_hooks.h"
#include "platform/runtime/memvars.h"
#include "platform/term/backend.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/compare.h"
#include "platform/values/transform.h"
#include "shell/codelookup.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "tables/cellahelp.h"
#include "tables/formula_engine.h"
#include "tables/formula_support.h"
#include "tables/kodtabla.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/sorhelp.h"
#include "tables/sorkeres.h"
#include "tables/sorszerk.h"
#include "tables/tablanez.h"
#include "tables/tavalyi_atvetel.h"
#include "ui/browse_moves.h"
#include "ui/browse_state.h"
#include "ui/esemenykezel.h"
#include "ui/kepernyo_szoveg.h"
#include "ui/memo.h"
#include "ui/readmodal.h"
#include "ui/tbrtomb.h"
#include "ui/uzenet.h"

namespace vemo::tablaszerk {

using namespace term;

void addFlag(std::string& result, std::string_view flag) {
    if (result.find(flag) != std::string::npos) return;
    if (!result.empty() && result.back() != ',') result += ',';
    result += flag;
}

bool contains(const Value& letters, char c) { return letters.isText() && letters.text().find(c) != std::string::npos; }

std::string fitted(std::string s, size_t width, bool right) {
    if (s.size() > width) return right ? s.substr(s.size() - width) : s.substr(0, width);
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

TablaDoboz centred(const TablaDoboz& box, const std::string& key) {
    if (box.left != 0 || box.right != 0) return box;
    const Value& widths = tfejItem(key, "meret");
    int width = 0;
    if (widths.isArray())
        for (const Value& w : widths.arr()) width += w.asInt() + 1;
    const int screenWidth = screen().maxCol() + 1;
    width = std::min(width, screenWidth - 4);
    TablaDoboz out = box;
    out.left = std::max(2, (screenWidth - width) / 2) - 1;
    out.right = std::min(screenWidth - 1, out.left + width + 3);
    return out;
}

std::string ROGZITHETO_impl(const std::string& key, const std::string& id, char column, int helpMode) {
    const Array* row = modelRow(key, rowKey(id));
    if (!row || !contains((*row)[sor::Oszlop], column)) return "nemrogzithet";
    if (contains((*row)[sor::Szamolt], column)) {
        if (!trimmed((*row)[sor::Kistabla].asText()).empty() && contains((*row)[sor::Kistcella], column)) return "szamolt_kistabla";
        return helpMode == 1 ? "szamolt" : "rogzithet";
    }
    return "rogzithet";
}

namespace {

// Tax-number cells are checked on leaving (a warning only), except on the tax sheets whose
// cells are filled in by the program.
bool checksTaxNumbers(const std::string& table) {
    const std::string code = table.starts_with('Y') ? table.substr(1) : table;
    return !(code.starts_with("TZ") || code.starts_with("TR") || code.starts_with("TG"));
}

std::string unquoted(std::string s) {
    if (s.size() >= 2 && s.front() == '"' && s.back() == '"') return s.substr(1, s.size() - 2);
    return s;
}

struct KodKotes {
    std::string table;
    bool required = false;
};
}  // namespace

// The browse's columns: the frozen ones, then as many of the others from the first scrolled
// one as fit, the current column always among them.
void Szerkeszto::layout(Browse& b) {
    const int width = b.nRight - b.nLeft + 1;
    firstScrolled_ = std::max(firstScrolled_, static_cast<size_t>(fixal_));
    if (col_ >= static_cast<size_t>(fixal_) && col_ < firstScrolled_) firstScrolled_ = col_;
    for (;;) {
        shown_.clear();
        int used = 0;
        for (size_t c = 0; c < static_cast<size_t>(fixal_); ++c) {
            shown_.push_back(c);
            used += widths_[c] + 1;
        }
        for (size_t c = firstScrolled_; c < widths_.size() && used + widths_[c] <= width; ++c) {
            shown_.push_back(c);
            used += widths_[c] + 1;
        }
        if (std::find(shown_.begin(), shown_.end(), col_) != shown_.end() || firstScrolled_ >= widths_.size() - 1) break;
        ++firstScrolled_;
    }
    if (shown_ != drawnColumns_) b.refreshAll();  // other columns: every row is drawn again
    drawnColumns_ = shown_;
    b.columns.clear();
    for (size_t c : shown_)
        b.columns.push_back({"", [this, &b, c] { return drawn(position(b), c).first; }, widths_[c],
                             [this, &b, c] { return std::pair<int, int>{drawn(position(b), c).second, 2}; }});
    const auto at = std::find(shown_.begin(), shown_.end(), col_);
    b.colPos = at == shown_.end() ? 1 : static_cast<int>(at - shown_.begin()) + 1;
}

// SHBLOCK: what one cell shows.
std::string Szerkeszto::cellText(int pos, size_t c) const {
    const size_t width = static_cast<size_t>(widths_[c]);
    const Hash* r = rows();
    if (!r || pos < 1 || pos > rowCount()) return std::string(width, ' ');
    const auto& entry = r->at(visible_[static_cast<size_t>(pos - 1)]);
    const std::string id(entry.key.asText());
    if (!entry.value.isArray()) return std::string(width, ' ');
    const Array& row = entry.value.arr();
    if (ELVVONAL(trimmed(id))) return std::string(width, kLine);
    const char l = letter(c);
    const std::string key = cellKey(id, l);
    auto param = params_.find(key);
    if (param == params_.end()) param = params_.emplace(key, HCELLAPARAM(key_, Value(id), l)).first;
    const CellParam& p = param->second;
    const Value* cell = cells_ ? cells_->find(Value(key)) : nullptr;
    const Value v = cell && cell->isArray() ? cell->arr()[cellaelem::Ertek] : INITERT(p.type);
    const std::string_view marks = row[sor::Jellemzo].asText();
    if (!contains(row[sor::Oszlop], l)) {
        // Not a data column: its JELLEMZO mark while it is empty (the total row's sums show).
        const bool empty = v.isNumber() ? v.asNumber() == 0 : v.isText() ? trimmed(v.text()).empty() : v.isDate() ? v.date().isEmpty() : true;
        if (empty && !(v.isNumber() && trimmed(id) == "999999")) {
            const std::string mark = c < marks.size() && marks[c] != ' ' ? std::string(1, marks[c]) : std::string();
            return fitted(std::string((width - mark.size()) / 2, ' ') + mark, width);
        }
    }
    switch (p.type) {
        case 'N': case 'U': case 'M': case 'F': {
            if (v.isNumber() && v.asNumber() == -0.8989) return fitted(c < marks.size() ? std::string(1, marks[c]) : std::string(), width, true);
            const std::string pictureKey = std::string(1, p.type) + std::to_string(c) + "/" + std::to_string(p.width) + "/" + std::to_string(p.decimals);
            auto picture = pictures_.find(pictureKey);
            if (picture == pictures_.end())
                picture = pictures_.emplace(pictureKey, unquoted(PIC_FORM(key_, static_cast<int>(c) + 1, p.type, p.width, p.decimals, 1))).first;
            return fitted(transform(v, picture->second), width, true);
        }
        case 'D': {
            const Date d = v.asDate();
            return fitted(d.isEmpty() ? std::string() : model::dateText(d), width);
        }
        case 'E': {
            std::string text(v.asText());
            text = text.substr(0, text.find_first_of("\r\n"));
            if (text.size() > width) text = text.substr(0, width > 3 ? width - 3 : 0) + "...";
            return fitted(text, width);
        }
        default: {
            const int indent = (p.type == 'C' || p.type == 'K') && l == (isStatementTable(key_) ? 'B' : 'A') ? std::max(0, row[sor::Kezdopoz].asInt(0)) : 0;
            // A wrapped text shows in each of its rows the line that falls to that row.
            const Value& line = l == 'B' && cell && cell->isArray() && cell->arr().size() > cellaelem::Sor
                                    ? cell->arr()[cellaelem::Sor] : kNil;
            return fitted(std::string(static_cast<size_t>(indent), ' ') + std::string((line.isText() ? line : v).asText()), width);
        }
    }
}

const Value& Szerkeszto::modelValue(Drawn& d, int pos, size_t c) const {
    if (!cells_) return kNil;
    if (d.key.isNil()) d.key = Value(cellKey(std::string(rows_->at(visible_[static_cast<size_t>(pos - 1)]).key.asText()), letter(c)));
    // Where the cell was last time, while it is still there; else looked up again.
    if (d.at < 0 || static_cast<size_t>(d.at) >= cells_->size() || cells_->at(static_cast<size_t>(d.at)).key.asText() != d.key.text())
        d.at = cells_->position(d.key);
    if (d.at < 0) return kNil;
    const Value& cell = cells_->at(static_cast<size_t>(d.at)).value;
    return cell.isArray() ? cell.arr()[cellaelem::Ertek] : kNil;
}

const std::pair<std::string, int>& Szerkeszto::drawn(int pos, size_t c) const {
    static const std::pair<std::string, int> kNone{"", 1};
    if (!rows_ || pos < 1 || pos > rowCount() || c >= widths_.size()) return kNone;
    Drawn& d = drawn_[static_cast<size_t>(pos - 1) * widths_.size() + c];
    const Value& now = modelValue(d, pos, c);
    if (d.valid && d.value.type() == now.type() && scanEqual(d.value, now, true)) return d.shown;
    d.value = now;
    d.shown = {cellText(pos, c), COBLOCK(pos, c)};
    d.valid = true;
    return d.shown;
}

void Szerkeszto::show(Browse& b) {
    // The rows stay where they are unless the browse scrolls, which draws them all anyway.
    const int top = position(b) - b.rowPos + 1;
    for (int i = 1; i <= b.rowCount(); ++i) {
        const int pos = top + i - 1;
        if (pos < 1 || pos > rowCount()) continue;
        for (size_t c : shown_) {
            Drawn& d = drawn_[static_cast<size_t>(pos - 1) * widths_.size() + c];
            const Value& now = modelValue(d, pos, c);
            if (!d.valid || d.value.type() != now.type() || !scanEqual(d.value, now, true)) {
                b.refreshRow(i);
                break;
            }
        }
    }
    b.stabilize();
}

int Szerkeszto::COBLOCK(int pos, size_t c) const {
    if (!rows_ || pos < 1 || pos > rowCount()) return 1;
    const auto& entry = rows_->at(visible_[static_cast<size_t>(pos - 1)]);
    if (!entry.value.isArray()) return 1;
    const Array& row = entry.value.arr();
    const std::string id = trimmed(entry.key.asText());
    if (ELVVONAL(id)) return 1;
    const char l = letter(c);
    if (l == 'A' && !trimmed(row[sor::Kistabla].asText()).empty()) return 12;
    const std::string_view data = row[sor::Oszlop].asText(), computed = row[sor::Szamolt].asText();
    if (isStatementTable(key_) && (l == 'A' || l == 'B') && trimmed(data).empty() && trimmed(computed).empty() &&
        trimmed(row[sor::Jellemzo].asText()).empty())
        return 3;
    const std::string_view marks = row[sor::Jelzo].asText();
    if (key_[0] == 'T' && c < marks.size() && marks[c] == 'R') return 8;
    if (computed.find(l) != std::string_view::npos || (id == "999999" && data.find(l) != std::string_view::npos)) return 5;
    if (data.find(l) != std::string_view::npos) return 6;
    return 1;
}

// The header rows of the table above the data, aligned with its columns; the current
// column's header cell highlighted.
void Szerkeszto::drawHeaders(const Browse& b) const {
    Screen& s = screen();
    if (const Hash* headers = tableHash(FEJLECEK(), viewKey_)) {
        const Attr normal = *parseColor("W/B"), current = *parseColor("B/W");
        const Hash& cells = tableCells(key_);
        int row = headerTop_;
        for (const auto& h : *headers) {
            const std::string id(h.key.asText());
            for (int i = 1; i <= b.colCount(); ++i) {
                const size_t c = shown_[static_cast<size_t>(i - 1)];
                const size_t width = static_cast<size_t>(b.columnWidth(i));
                std::string text;
                if (trimmed(id) == "900000") {
                    text = std::string(width, kLine);
                } else if (const Value* cell = cells.find(Value(id + letter(c))); cell && cell->isArray()) {
                    text = std::string(cell->arr()[cellaelem::Ertek].asText());
                }
                s.dispOutAt(row, b.columnLeft(i), fitted(text, width), c == col_ && trimmed(id) != "900000" ? current : normal);
            }
            ++row;
        }
    }
    if (shown_.size() < widths_.size() && b.nTop - 1 > box_.top) {
        // Not every column fits: a strip with a place per column, "»" over the current one.
        std::string strip(widths_.size(), kLine);
        strip[col_] = static_cast<char>(0xAF);  // "»"
        s.dispOutAt(b.nTop - 1, b.nLeft, strip, *parseColor("R+/W*"));
    }
}

// HOSSZUNEV: the row's name (column B of a statement table, or a text too long for its
// column) on the two lines below the browse.
void Szerkeszto::drawName(const Browse& b) const {
    Screen& s = screen();
    const int width = box_.right - box_.left - 1;
    const std::string id = currentRow(b);
    std::string text;
    if (isStatementTable(key_) && widths_.size() > 1) {
        text = trimmed(std::string(HCELLAADAT(key_, Value(id), 'B').asText()));
    } else if (col_ < widths_.size()) {
        const CellParam p = HCELLAPARAM(key_, Value(id), letter(col_));
        const Value v = HCELLAADAT(key_, Value(id), letter(col_));
        if ((p.type == 'C' || p.type == 'S') && static_cast<int>(trimmed(v.asText()).size()) > widths_[col_]) text = trimmed(v.asText());
    }
    const Attr a = *parseColor("W/B");
    s.dispOutAt(b.nBottom + 1, box_.left + 1, std::string(static_cast<size_t>(width), kLine), a);
    for (int line = 0; line < 2; ++line) {
        const size_t from = static_cast<size_t>(line * width);
        s.dispOutAt(b.nBottom + 2 + line, box_.left + 1, fitted(from < text.size() ? text.substr(from) : std::string(), static_cast<size_t>(width)), a);
    }
}

// UZENETSOR: the buttons the flags allow, in their order; the views and the designer in the
// pop-up (a pop-up of one item puts it on the bar).
GombLista Szerkeszto::buttons(char cellType) const {
    GombLista bar;
    if (cellType == 'K') bar.emplace_back(cp852("[Listából választ(F3)]"), Value(K_F3));
    if (viewer_) {
        // The viewer: only the sub-table of a row that has one.
        const Value& subs = tfejItem(key_, "kistabla");
        if (subs.isArray() && !subs.arr().empty()) bar.emplace_back(cp852("[Segédtábla(Enter)]"), Value(K_ENTER));
        return bar;
    }
    const bool edit = mode_ != "LEK";
    auto add = [&bar](const char* text, int key, bool when, int line = 0) {
        if (when) bar.emplace_back(cp852(text), Value(key), true, false, line);
    };
    const std::string sheet = key_.substr(0, 2);
    const bool helpOnBar = key_[0] == 'K' || sheet == "TK" || sheet == "TV";
    add("[Ta&valyi tábla]", K_ALT_V, flags_[JogTavalyi]);
    add("[&Adatátvétel]", K_ALT_A, edit && flags_[JogAtvetel]);
    add("[Keresés(Alt-K)]", K_ALT_K, flags_[JogKeres]);
    add("[Nyomtat(F10)]", K_F10, flags_[JogNyomtat]);
    const bool changeTable = key_.starts_with("DKM") || key_.starts_with("DKE");
    add("[Nyomtatási forma / 3. oszlop tartalma(F6)]", K_F6, flags_[JogNyomtatasiForma]);
    add("[Változás oszlopai(F6)]", K_F6, changeTable && !flags_[JogNyomtatasiForma], kRejtett);
    add("[Újraszámolás(F8)]", K_F8, flags_[JogUjraszamol] || changeTable);
    add("[Segít(F2)]", K_F2, flags_[JogSegit] && helpOnBar);
    add("[Rögzítés(Enter)]", K_ENTER, edit && flags_[JogRogzit]);
    if (flags_[JogUjSor]) add("[Új sor(Ins)]", K_INS, edit);
    else add("[Sor fölé beszúr(Ins)]", K_INS, edit && flags_[JogFoleBeszur]);
    add("[Sor törlés(Del)]", K_DEL, edit && (flags_[JogTorles] || flags_[JogBeszurtTorles]));
    add("[Beilleszt(Alt-I)]", K_ALT_I, edit && flags_[JogSegit], kRejtett);
    const size_t main = bar.size();
    bool company = false;
    for (int f = JogCegB; f <= JogCegF; ++f) company = company || flags_[f];
    add("[&Cégadatok]", K_ALT_C, company, 100);
    add("[&Mérleg adatai]", K_ALT_M, flags_[JogMerleg], 101);
    add("[&Eredménykimutatás adatai]", K_ALT_E, flags_[JogEredmeny], 102);
    add("[TA&O bevallás adatai]", K_ALT_O, flags_[JogBevallas], 103);
    add("[T&AO kalkuláció adatai]", K_ALT_A, flags_[JogKalkulacio], 104);
    add("[Táblázat tervezése(F8)]", K_F8, edit && flags_[JogTervez] && !changeTable, 105);
    add("[Segít(F2)]", K_F2, flags_[JogSegit] && !helpOnBar, 106);
    if (bar.size() == main + 1) bar.back().line = 0;
    return bar;
}

namespace {

// F6 of the change-comparison tables: the layout of the change columns, kept in the company
// data; true when a new one was chosen.
bool changeColumns(const std::string& key) {
    const char* field = key.starts_with("DKM") ? "MERLEGOSZL" : "EREDMOSZL";
    Value* ca = memvars().find("CA");
    Value current;
    if (ca && ca->isObject()) ca->object().getMember(field, current);
    const int now = current.asInt(0);
    const char* choices[] = {"Változás oszlop nélkül", "Abszolút változás oszloppal", "% változás oszloppal", "Mindkettővel"};
    Array items;
    for (int i = 0; i < 4; ++i) items.push_back(Value::array({Value(std::string(i == now ? "* " : "  ") + cp852(choices[i]))}));
    TbrTombParam p;
    p.title = cp852("Kérem válasszon!");
    p.start = now + 1;
    const int chosen = TBRTOMB(items, p);
    if (chosen < 1 || chosen - 1 == now || !ca || !ca->isObject()) return false;
    ca->object().setMember(field, Value(chosen - 1));
    return true;
}

// F8: the designer takes only a table without data rows (its two total rows may be there).
bool designable(const Hash* rows) {
    if (!rows) return true;
    for (const auto& r : *rows)
        if (!OSSZ_SOR(trimmed(r.key.asText()))) return false;
    return true;
}

// The code table of a code cell and whether a code is required: `kodtab` of the period under
// the short table code (the first two letters of a statement), the row and the column.
KodKotes kodKotes(const std::string& key, const std::string& id, char column) {
    const std::string disk = model::diskCode(key);
    const std::string shortCode = isStatementTable(key) ? tableKey(disk.substr(0, 2)) : disk;
    model::OpenTables open("KODKOTES");
    table::WorkArea* k = open.open("kodtab", model::dataFolder(key), "KODKOTES");
    if (!k || !model::seekIn(*k, "kodtab", shortCode + rowKey(trimmed(id)) + std::string(1, column))) return {};
    const int nev = k->fieldPos("NEV"), kotelezo = k->fieldPos("KOTELEZO");
    return {trimmed(k->getField(nev).asText()), trimmed(k->getField(kotelezo).asText()) == "I"};
}

}  // namespace

// A long text in the memo editor below the cell. Saving (F10) or Esc (the old text) both act
// as Enter; the table counts as changed either way. A movement it passes on keeps the text
// and reaches the editor through nkey_.
Value Szerkeszto::longText(Browse& b, const std::string& id, char column) {
    Screen& s = screen();
    const int row = b.dataTop() + b.rowPos - 1;
    std::string text(HCELLAADAT(key_, Value(id), column).asText());
    const std::string old = text;
    MemoSzerkParam p;
    p.box = {row + 1, 10, std::min(row + 10, s.maxRow() - 4), s.maxCol() - 10};
    p.mode = 1;
    p.colour = "N/W,N/G,N";
    // The wheel, up or down past the text, a click on another cell or on the scroll bar
    // leave the text as it is and move the editor.
    p.passOn = [this, &b](int event) {
        int code = event;
        if (event == K_LBUTTONDOWN) return false;
        if (event == K_LBUTTONUP || event == K_LDBLCLK) {
            code = SCROLLBARKEZEL(b, event);
            if (code <= 0) code = b.hitTest(mrow(), mcol()).row != 0 ? kMasikKattintas : 0;
        }
        if (code <= 0) return false;
        nkey_ = code;
        return true;
    };
    MEMO(text, p);
    b.refreshAll();
    changed_ = true;
    if (text != old) {
        ++edits_;
        CELLATOMB_IR(key_, cellKey(id, column), Value(text));
        const Value r = KIUGRAS(key_, rowKey(id), column, reserved_ && flags_[JogIras]);
        if (r.isText()) return r;
    }
    return Value(K_ENTER);
}

void Szerkeszto::endCell(int code) {
    nkey_ = code;
    READKILL(true);
}

bool Szerkeszto::TABLAKEZ_SETKEYFG(Browse& b, int event) {
    if (event == K_MWFORWARD || event == K_MWBACKWARD) {
        if (MINSIDE(b.nTop - 2, b.nLeft - 2, b.nBottom + 2, b.nRight + 2)) endCell(event);
        return true;
    }
    const bool click = event == K_LBUTTONUP || event == K_LDBLCLK;
    GombLista& bar = *activeBar_;
    if (const int button = MENUELEM(bar)) {
        const MenuGomb& m = bar[static_cast<size_t>(button - 1)];
        const bool tovabbi = m.text.starts_with(tovabbiMenuText());
        if (event == K_LBUTTONDOWN) MENUSZINEZ(bar, button, "fokusz");
        if (tovabbi && (event == K_LBUTTONDOWN || click)) {
            MENUABLAK(bar, false);
        } else if (click && m.enabled && m.key.isNumber()) {
            const int key = m.key.asInt();
            if (key == K_ENTER || key == K_F3 || key == K_ESC) input().put(key);  // the field's own keys
            else endCell(key);
        }
        return true;
    }
    if (const int scrolled = SCROLLBARKEZEL(b, event)) {
        if (scrolled > 0) endCell(scrolled);  // an arrow, or the thumb dropped on a row
        return true;
    }
    if (pageTargets_) {
        if (const int tab = MENUELEM(*pageTargets_)) {
            if (click) endCell((*pageTargets_)[static_cast<size_t>(tab - 1)].key.asInt());
            return true;
        }
    }
    if (event == K_MMLEFTDOWN) return true;
    const Browse::Hit hit = b.hitTest(mrow(), mcol());
    if (hit.row == b.rowPos && hit.col == b.colPos) return false;  // in the cell: the field moves its cursor
    if (hit.row != 0 && click) endCell(kMasikKattintas);
    return true;
}

// CELLAROGZ: the current cell in an entry field of its type. The last key, 0 after Esc, or
// the text a post-entry expression returned.
Value Szerkeszto::CELLAROGZ(Browse& b, int firstKey, const std::vector<int>& endKeys) {
    const std::string id = currentRow(b);
    const char l = letter(col_);
    const CellParam p = HCELLAPARAM(key_, Value(id), l);
    if (p.type == 'E') return longText(b, id, l);
    const Value old = HCELLAADAT(key_, Value(id), l);
    Value value = old;
    if (value.isText()) value.text().resize(static_cast<size_t>(std::max(p.width, 1)), ' ');
    const int row = b.dataTop() + b.rowPos - 1, left = b.columnLeft(b.colPos), right = left + b.columnWidth(b.colPos) - 1;
    auto block = makeBlock([&value](std::span<Value> args) {
        if (!args.empty()) value = args[0];
        return value;
    });
    const KodKotes binding = p.type == 'K' ? kodKotes(key_, id, l) : KodKotes{};
    auto g = GET::New(row, left, block, "CELLA", PIC_FORM(key_, static_cast<int>(col_) + 1, p.type, p.width, p.decimals, 0, binding.table));
    if (isNumericType(p.type) || p.type == 'R' || p.type == 'A' || p.type == 'B')
        g->Col = std::max(left, right - g->displayLength() + 1);
    Value previousF3;
    if (!binding.table.empty()) {
        // A code cell: the picker on F3, at once for an empty required code, and for an
        // invalid code on leaving (the field stays until the code is valid).
        auto pick = [&binding, &value, &p, row] {
            const std::string chosen = KODKIV(binding.table, standardFolder(), row + 1, 0, "B", trimmed(value.asText()));
            if (!trimmed(chosen).empty()) {
                value = Value(chosen);
                value.text().resize(static_cast<size_t>(std::max(p.width, 1)), ' ');
            }
        };
        g->PreBlock = makeBlock([&binding, &value, pick](std::span<Value>) {
            if (binding.required && trimmed(value.asText()).empty()) pick();
            return Value(true);
        });
        g->PostBlock = makeBlock([&binding, &value, pick](std::span<Value>) {
            const std::string code = trimmed(value.asText());
            const bool valid = code.empty() ? !binding.required : aktivKod(standardFolder(), binding.table, code).has_value();
            if (!valid) pick();
            return Value(valid);
        });
        GET* field = g.get();
        previousF3 = input().setKey(K_F3, makeBlock([field, pick](std::span<Value>) {
            pick();
            field->UpdateBuffer();
            return Value(true);
        }));
    }
    if (p.type == 'A' && checksTaxNumbers(key_))
        g->PostBlock = makeBlock([&value](std::span<Value>) { return Value(ADOIGELL(trimmed(value.asText()))); });
    std::vector<std::pair<int, Value>> previousKeys;
    for (int k : endKeys)
        previousKeys.emplace_back(k, input().setKey(k, makeBlock([this, k](std::span<Value>) {
                                      endCell(k);
                                      return Value(true);
                                  })));
    // The mouse: the field keeps its own clicks; the rest reaches the editor.
    for (int k : {K_LBUTTONDOWN, K_LBUTTONUP, K_LDBLCLK, K_MMLEFTDOWN, K_MWFORWARD, K_MWBACKWARD})
        previousKeys.emplace_back(k, input().setKey(k, makeBlock([this, &b, k](std::span<Value>) {
                                      return Value(TABLAKEZ_SETKEYFG(b, k));
                                  })));
    // The bar while the cell is entered: in continuous entry the editor's, with the picker for
    // a code cell; otherwise the picker of a code cell and OK.
    GombLista cellBar;
    if (mode_ == "FOLY") {
        if (p.type == 'K') {
            cellBar = buttons('K');
            MENUSOR(cellBar);
        }
    } else {
        if (p.type == 'K') cellBar.emplace_back(cp852("[Listából választ(F3)]"), Value(K_F3));
        GETMENUSOR(cellBar);
    }
    activeBar_ = cellBar.empty() ? &bar_ : &cellBar;
    const int mask = input().setEventMask(INKEY_ALL);
    // The expected value first, for the types that have one.
    remembered_.reset();
    std::optional<HelpDoboz> help;
    if (flags_[JogSegit] && std::string_view("CSDNMFUR").find(p.type) != std::string_view::npos) {
        if (!devizasTao_) devizasTao_ = DEVIZAS_TAO(key_);
        const ElvartErtek e = elvartErtek(key_, id, l, {b.colPos, *devizasTao_});
        if (e.insertable) remembered_ = Beilleszt{id, l, e.value};
        if (!trimmed(e.text).empty()) help = CHELPKIIR(e.text, row + 1, left, e.insertable);
    }
    if (firstKey) input().put(firstKey);
    const bool readExit = READEXIT(true);  // up and down leave the field
    READMODAL(Value::array({Value(ObjectRef(g))}));
    READEXIT(readExit);
    input().setEventMask(mask);
    MENUABLAKTOROL(*activeBar_, false);
    activeBar_ = &bar_;
    if (mode_ == "FOLY" && p.type == 'K') MENUSOR(bar_);
    if (help) screen().restore(help->top, help->left, help->bottom, help->right, help->saved);
    for (auto& [k, block] : previousKeys) input().setKey(k, block);
    if (!binding.table.empty()) {
        input().setKey(K_F3, previousF3);
        b.refreshAll();  // the picker may have covered rows
    }
    const int last = input().lastKey();
    if (nkey_ || last == K_ESC) return Value(0);
    const bool differs = value.isText() ? trimmed(value.text()) != trimmed(old.asText()) : !scanEqual(value, old, true);
    if (differs) {
        changed_ = true;
        ++edits_;
        CELLATOMB_IR(key_, cellKey(id, l), value.isText() ? Value(trimmed(value.text())) : value);
        const Value r = KIUGRAS(key_, rowKey(id), l, reserved_ && flags_[JogIras]);
        if (r.isText()) return r;
    }
    return Value(last);
}

// Enter on a cell: the cell editor, then on to the next cell the user moves to.
void Szerkeszto::enter(Browse& b, int firstKey, std::string& result) {
    const std::string id = currentRow(b);
    const Array* row = modelRow(key_, id);
    if (!row) return;
    const std::string data = trimmed((*row)[sor::Oszlop].asText()), computed = trimmed((*row)[sor::Szamolt].asText());
    if (data.empty() || data == computed) {
        W_UZENET(cp852("Nem rögzíthető sor."));
        return;
    }
    for (;;) {
        const std::string can = ROGZITHETO_impl(key_, id, letter(col_), helpMode_);
        if (can == "szamolt_kistabla" || (can == "rogzithet" && trimmed((*row)[sor::Hivas].asText()) == "E")) {
            if (KISTABLAROGZ(b) || can == "szamolt_kistabla") return;
        }
        if (can == "szamolt") {
            W_UZENET(cp852("Számolt cella, nem kerül rögzítésre."));
            return;
        }
        if (can == "nemrogzithet") {
            if (col_ + 1 >= widths_.size()) {
                W_UZENET(cp852("Nem rögzíthető cella."));
                return;
            }
            ++col_;
            layout(b);
            show(b);
            continue;
        }
        // In plain entry only Alt-I ends a cell for the editor; Ins and Del keep their field meaning.
        const int before = edits_;
        const Value r = CELLAROGZ(b, firstKey, flags_[JogSegit] ? std::vector<int>{K_ALT_I} : std::vector<int>{});
        firstKey = 0;
        if (edits_ != before && helpMode_ != 3) KISZAMOL(key_, true, false);
        refresh();  // the next cell, or the editor's loop, draws the table again
        if (r.isText()) {
            addFlag(result, "UJRAKEZD");
            addFlag(result, "MODOSITOTT");
            return;
        }
        if (nkey_) return;  // the editor acts on the key that ended the cell
        const int last = r.asInt(0);
        const bool forward = last == K_ENTER || last == K_DOWN || last == K_PGDN;
        const bool backward = last == K_UP || last == K_PGUP;
        // A sub-table called after its cell ("U") opens when the cell is left by a move.
        if ((last == K_DOWN || last == K_UP || last == K_PGDN || last == K_PGUP) &&
            trimmed((*row)[sor::Hivas].asText()) == "U" && contains((*row)[sor::Kistcella], letter(col_)))
            KISTABLAROGZ(b);
        if (!forward && !backward) return;
        // The next enterable cell in that direction, opened at once; none: the cursor stays.
        size_t next = col_;
        bool found = false;
        while (forward ? next + 1 < widths_.size() : next > 0) {
            next = forward ? next + 1 : next - 1;
            if (ROGZITHETO_impl(key_, id, letter(next), helpMode_) == "rogzithet") {
                found = true;
                break;
            }
        }
        if (!found) return;
        col_ = next;
        layout(b);
        show(b);
        drawHeaders(b);
    }
}

bool Szerkeszto::KISTABLAROGZ(Browse& b) {
    const std::string id = currentRow(b);
    const Array* row = modelRow(key_, id);
    if (!row || subTable_) return false;
    const std::string sub = trimmed((*row)[sor::Kistabla].asText());
    if (sub.empty() || !contains((*row)[sor::Kistcella], letter(col_))) return false;
    if (const std::string condition = trimmed((*row)[sor::Feltetel].asText()); !condition.empty() && mode_ != "JAVIT") {
        const Value v = runText(condition);
        if (!v.isLogical() || !v.logical()) return false;
    }
    const std::string subKey = tableKey(sub);
    TablaJogok rights;
    rights.irhat = flags_[JogIras];
    rights.segit = flags_[JogSegit];
    const TablaJogTomb subFlags = TABLAJOGOK(subKey, rights, {}, reserved_, mode_, true);
    if (helpMode_ != 3) {
        CurrentTable current(subKey);
        KISZAMOL(subKey, true);
    }
    Szerkeszto editor(subKey, subTableBox(b, subKey, screen().maxRow() - 4), mode_, subFlags, helpMode_, reserved_);
    editor.asSubTable();
    std::string result, start;
    {
        CurrentTable current(subKey);
        editor.run(result, start);
    }
    b.refreshAll();
    if (!editor.changed()) return false;
    changed_ = true;
    ++edits_;
    if (helpMode_ != 3) {
        const std::string& recalculated = isStatementTable(subKey) ? subKey : key_;
        CurrentTable current(recalculated);
        KISZAMOL(recalculated, true);
    }
    refresh();
    return true;
}

TablaDoboz Szerkeszto::subTableBox(const Browse& b, const std::string& subKey, int lastRow) const {
    // As high as its rows (at most 8) plus 12, as wide as its columns plus 5.
    const Hash* subRows = tableHash(SOROK(), subKey);
    const int height = std::min(subRows ? static_cast<int>(subRows->size()) : 0, 8) + 12;
    int width = 5;
    if (const Value& w = tfejItem(subKey, "meret"); w.isArray())
        for (const Value& c : w.arr()) width += c.asInt() + 1;
    TablaDoboz box;
    box.right = screen().maxCol();
    box.left = std::max(0, box.right - width);
    const int below = b.dataTop() + b.rowPos;
    box.top = below + height <= lastRow ? below : std::max(0, below - 1 - height);
    box.bottom = box.top + height - 1;
    return box;
}

void Szerkeszto::TNEZ_KISTABLA(Browse& b) {
    const Array* row = modelRow(key_, currentRow(b));
    const std::string sub = row ? trimmed((*row)[sor::Kistabla].asText()) : std::string();
    if (sub.empty()) return;
    // Last year's table has last year's sub-tables.
    const std::string subKey = tableKey(model::isPrevYear(key_) && !sub.starts_with('Y') ? "Y" + sub : sub);
    FELTOLT(subKey);
    if (!tableHash(TFEJ(), subKey)) return;
    Szerkeszto viewer(subKey, subTableBox(b, subKey, screen().maxRow()), "LEK", flags_, helpMode_, false);
    viewer.asSubTable();
    viewer.asViewer(colours_);
    std::string result, start;
    viewer.run(result, start);
    b.refreshAll();
}

void Szerkeszto::view(int key) {
    std::string code;
    switch (key) {
        case K_ALT_V: if (flags_[JogTavalyi]) code = lastYear_; break;
        case K_ALT_M: if (flags_[JogMerleg]) code = hooks::tipusKeres("M"); break;
        case K_ALT_E: if (flags_[JogEredmeny]) code = hooks::tipusKeres("E"); break;
        case K_ALT_O:
            // The tax return, in the company's currency when it is kept so.
            if (flags_[JogBevallas] && hooks::taBev()) code = TA_TABLA_KOD(hooks::tipusKeres("T"));
            break;
        case K_ALT_A: if (flags_[JogKalkulacio]) code = hooks::tipusKeres("K"); break;
        default: break;
    }
    if (trimmed(code).empty()) return;
    TABLANEZ(code, 10, 42);
}

void Szerkeszto::insertExpected(Browse& b) {
    if (!remembered_ || !modelRow(key_, remembered_->rowId)) return;
    const Beilleszt r = *remembered_;
    remembered_.reset();
    if (r.value.isText() && r.value.text() == "tavdem51") {
        if (!TAVDEM51()) return;
    } else if (r.value.isText() && r.value.text() == "tav10lap") {
        if (!TAV10LAP(key_)) return;
    } else {
        CELLATOMB_IR(key_, cellKey(r.rowId, r.column), r.value);
    }
    changed_ = true;
    ++edits_;
    if (helpMode_ != 3) KISZAMOL(key_, true, false);
    refresh();
    goToRow(b, r.rowId);
    col_ = static_cast<size_t>(kColumnLetters.find(r.column));
    if (col_ + 1 < widths_.size()) ++col_;
    layout(b);
}

void Szerkeszto::goToRow(Browse& b, const std::string& rowId) {
    const Hash* r = rows();
    const ptrdiff_t index = r ? r->position(Value(rowKey(rowId))) : -1;
    const auto it = std::find(visible_.begin(), visible_.end(), static_cast<size_t>(index));
    if (index < 0 || it == visible_.end()) return;
    const int at = static_cast<int>(it - visible_.begin());
    // A row on the screen: the cursor moves there and the rows stay.
    if (const int by = at + 1 - position(b); browseField(b, 2).asInt() == rowCount() && b.rowPos + by >= 1 && b.rowPos + by <= b.rowCount()) {
        for (int step = by; step != 0; step += step > 0 ? -1 : 1) step > 0 ? b.down() : b.up();
        show(b);
        return;
    }
    setBrowseField(b, 2, Value(rowCount()));
    setBrowseField(b, 1, Value(at + 1));
    b.rowPos = std::min(at + 1, b.rowCount());
    b.forceStable();
}

// Ins: a new row (or one inserted above the current row); its first cell is opened.
void Szerkeszto::newRow(Browse& b, std::string& result) {
    UjSorFajta kind = flags_[JogUjSor] ? UjSorFajta::Uj : UjSorFajta::FoleBeszur;
    if (flags_[JogUjSor] && flags_[JogFoleBeszur]) {
        // UJSORDONTES: the choice between the two.
        const int chosen = TBRTOMB({Value::array({Value(cp852("Új sor"))}), Value::array({Value(cp852("Sor fölé beszúr"))})});
        if (chosen == 0) return;
        kind = chosen == 1 ? UjSorFajta::Uj : UjSorFajta::FoleBeszur;
    }
    const std::string id = UJSOR(key_, currentRow(b), kind);
    if (id.empty()) return;
    changed_ = true;
    ++edits_;
    ++rowChanges_;
    refresh();
    params_.clear();
    goToRow(b, id);
    col_ = 0;
    while (col_ + 1 < widths_.size() && ROGZITHETO_impl(key_, id, letter(col_), helpMode_) != "rogzithet") ++col_;
    layout(b);
    b.forceStable();
    enter(b, 0, result);
}

void Szerkeszto::SORTORLESE(Browse& b) {
    const std::string id = currentRow(b);
    if (!sorTorolheto(key_, id)) {
        W_UZENET(cp852("A sor nem törölhető."));
        return;
    }
    if (W_KERDES(kQuestionRow, cp852("Kéri a sor törlését?")).asText() != "I") return;
    sorTorles(key_, id);
    changed_ = true;
    ++edits_;
    ++rowChanges_;
    refresh();
    params_.clear();
    setBrowseField(b, 2, Value(rowCount()));
    setBrowseField(b, 1, Value(std::clamp(position(b), 1, std::max(rowCount(), 1))));
    b.rowPos = std::min(b.rowPos, std::max(rowCount(), 1));
}

bool Szerkeszto::leave(std::string& result) {
    if (subTable_ || paged_) return true;  // the main table or the page bar decides
    if (mode_ == "JAVIT") {
        addFlag(result, "MODOSITOTT");
        addFlag(result, "KILEPETT");
        return true;
    }
    if (!changed_) {
        addFlag(result, "KILEPETT");
        return true;
    }
    if (!reserved_ || !flags_[JogIras]) {
        W_UZENET(cp852("Nem kerülnek tárolásra az adatok."));
        changed_ = false;
        return true;
    }
    const Value answer = W_KERDES(kQuestionRow, cp852(mode_ == "FOLY" ? "Nyugtázza az adatfelvételt?" : "Nyugtázza az adatfelvételt ?"),
                                  {{cp852("[Igen(I)]"), Value("I")}, {cp852("[Nem(N)]"), Value("N")},
                                   {cp852("[Mégsem, folytat(F)]"), Value("F")}});
    if (answer.asText() == "F") return false;
    if (answer.asText() == "I") addFlag(result, "MODOSITOTT");
    else changed_ = false;
    return true;
}

// The keys that end a cell edit in continuous entry so that the editor acts on them.
std::vector<int> Szerkeszto::editorKeys(const GombLista& bar) const {
    static const int kEditorKeys[] = {K_ALT_T, K_ALT_I, K_INS, K_DEL, K_ALT_K, K_F2, K_ALT_V, K_F10, K_ALT_M, K_ALT_E, K_ALT_O, K_ALT_A, K_ALT_C};
    // Alt-T belongs to the "További menü" button the bar gets for its pop-up buttons.
    const bool popup = std::any_of(bar.begin(), bar.end(), [](const MenuGomb& m) { return m.line >= 100 && m.line <= 199; });
    std::vector<int> keys;
    for (int k : kEditorKeys)
        if ((k == K_ALT_T && popup) ||
            std::any_of(bar.begin(), bar.end(), [k](const MenuGomb& m) { return m.key.isNumber() && m.key.asInt() == k; }))
            keys.push_back(k);
    return keys;
}

int Szerkeszto::nextEnterableRow(int from, int direction) const {
    for (int pos = from; pos >= 1 && pos <= rowCount(); pos += direction) {
        const std::string id = rowIdAt(pos);
        for (size_t c = 0; c < widths_.size(); ++c)
            if (ROGZITHETO_impl(key_, id, letter(c), helpMode_) == "rogzithet") return pos;
    }
    return 0;
}

// SORROGZ: the enterable cells of the current row from the current column (or the first);
// Enter, down and PgDn go on, up and PgUp back; leaving the row either way ends it. The key
// that ended the row (Esc, or a key for the editor in nkey_: 0).
int Szerkeszto::SORROGZ(Browse& b, std::string& result) {
    const std::string id = currentRow(b);
    std::vector<size_t> cells;
    for (size_t c = 0; c < widths_.size(); ++c)
        if (ROGZITHETO_impl(key_, id, letter(c), helpMode_) == "rogzithet") cells.push_back(c);
    if (cells.empty()) return K_DOWN;
    const auto clicked = clicked_ ? std::find(cells.begin(), cells.end(), col_) : cells.end();
    clicked_ = false;
    size_t i = clicked == cells.end() ? 0 : static_cast<size_t>(clicked - cells.begin());
    const int before = edits_;
    const std::vector<int> endKeys = editorKeys(buttons());
    int end = K_DOWN;
    for (;;) {
        col_ = cells[i];
        refresh();
        layout(b);
        show(b);
        drawHeaders(b);
        drawName(b);
        const Value r = CELLAROGZ(b, 0, endKeys);
        if (r.isText()) {
            addFlag(result, "UJRAKEZD");
            addFlag(result, "MODOSITOTT");
            end = 0;
            break;
        }
        const int last = r.asInt(0);
        if (nkey_ || last == 0) {
            end = nkey_ ? 0 : K_ESC;
            break;
        }
        const bool backward = last == K_UP || last == K_PGUP;
        if (!backward && i + 1 < cells.size()) {
            ++i;
        } else if (backward && i > 0) {
            --i;
        } else {
            end = backward ? last : last == K_PGDN ? K_PGDN : K_DOWN;
            break;
        }
    }
    if (edits_ != before && helpMode_ != 3) KISZAMOL(key_, true, false);
    refresh();
    return end;
}

void Szerkeszto::run(std::string& result, std::string& startRow) {
    Screen& s = screen();
    const std::string saved = s.save(0, 0, s.maxRow(), s.maxCol());
    const Hash* headers = tableHash(FEJLECEK(), viewKey_);
    const int headerRows = headers ? static_cast<int>(headers->size()) : 0;
    {
        DispBatch batch;
        s.dispBox(box_.top, box_.left, box_.bottom, box_.right, frame_, *parseColor(colour_));
        const std::string title = trimmed(TNEV("XX", {}, true, {}, viewKey_));
        if (!title.empty())
            s.dispOutAt(box_.top, box_.left + 2, fitted(title, std::min(title.size(), static_cast<size_t>(box_.right - box_.left - 3))),
                        Attr{static_cast<uint16_t>(viewer_ ? 120 : 135)});
    }
    headerTop_ = box_.top + 1;
    refresh();
    Browse b(headerTop_ + headerRows, box_.left + 1, box_.bottom - 4, box_.right - 2);
    b.colorSpec = colours_;
    b.colSep = cp852("│");
    b.cargo = newBrowseState(1, rowCount(), Value(false), true);
    b.skip = [&b](int n) { return ARRAYSKIPPER(n, b); };
    b.goTopBlock = [&b] { setBrowseField(b, 1, Value(1)); };
    b.goBottomBlock = [this, &b] { setBrowseField(b, 1, Value(std::max(rowCount(), 1))); };
    layout(b);
    if (!trimmed(startRow).empty()) goToRow(b, startRow);
    const bool edit = mode_ != "LEK";

    int direction = 1;
    bar_ = buttons();
    GombLista& bar = bar_;
    bool drawBar = true;
    // Continuous entry on a table with a cell to enter; plain entry otherwise.
    const bool continuous = mode_ == "FOLY" && edit && flags_[JogRogzit] && nextEnterableRow(1, 1) != 0;
    bool autoEntry = continuous;
    for (bool done = false; !done;) {
        if (drawBar) MENUSOR(bar);
        drawBar = false;
        refresh();
        show(b);
        // On a page, moving past its first or last row goes on to the neighbour page.
        if (paged_ && !showOnly_ && (direction > 0 ? b.hitBottom : b.hitTop)) {
            pageExit_ = direction > 0 ? 24 : 5;
            break;
        }
        // A separator row is passed over in the direction of travel.
        if (ELVVONAL(trimmed(currentRow(b))) && rowCount() > 1 && !(direction > 0 ? b.hitBottom : b.hitTop)) {
            direction > 0 ? b.down() : b.up();
            continue;
        }
        drawHeaders(b);
        drawName(b);
        SHOWBAR(b);
        if (showOnly_) return;  // a page shown under the page bar stays on the screen
        if (b.hitTop || b.hitBottom) device().bell();
        int code = 0;
        if (autoEntry) {
            // Continuous entry: on to the next row with a cell to enter, in the direction of travel.
            autoEntry = false;
            if (const int pos = nextEnterableRow(position(b), direction)) {
                goToRow(b, rowIdAt(pos));
                const int end = SORROGZ(b, result);
                if (result.find("UJRAKEZD") != std::string::npos) break;
                MENUSOR(bar);
                if (end == 0 || end == K_ESC) {
                    code = end == K_ESC ? K_ESC : nkey_;
                    nkey_ = 0;
                } else {
                    direction = end == K_UP || end == K_PGUP ? -1 : 1;
                    if (end == K_PGDN) b.pageDown();
                    else if (end == K_PGUP) b.pageUp();
                    else direction > 0 ? b.down() : b.up();
                    autoEntry = true;
                    continue;
                }
            } else if (paged_) {
                pageExit_ = direction > 0 ? 24 : 5;
                break;
            } else {
                device().bell();
            }
        }
        if (code == 0 && nkey_) {
            code = nkey_;
            nkey_ = 0;
        }
        // Alt-T typed in a cell is the bar's: it opens the pop-up, whose choice comes back.
        if (code == K_ALT_T) {
            input().put(K_ALT_T);
            code = 0;
        }
        if (viewer_) {
            // The viewer's sub-table button works on the rows that have one.
            const Array* row = modelRow(key_, currentRow(b));
            const bool sub = row && !trimmed((*row)[sor::Kistabla].asText()).empty();
            for (MenuGomb& button : bar)
                if (button.key.isNumber() && button.key.asInt() == K_ENTER && button.enabled != sub) {
                    button.enabled = sub;
                    MENUSOR(bar);
                }
        }
        if (code == 0) {
            const Value ev = ESEMENYKEZEL(bar, &b, pageTargets_, true);
            code = ev.isNumber() ? ev.asInt() : 0;
        }
        if (pageTargets_ && (code == kElozoLap || code == kKovetkezoLap || (code > kLapFul && code < kElozoLap))) {
            pageExit_ = code;  // an arrow or a tab of the page bar
            break;
        }
        if (code == K_UP || code == K_PGUP || code == K_HOME || code == K_CTRL_PGUP || code == K_MWFORWARD) direction = -1;
        if (code == K_DOWN || code == K_PGDN || code == K_END || code == K_CTRL_PGDN || code == K_MWBACKWARD) direction = 1;
        if (code == K_LEFT || code == K_RIGHT) {
            if (code == K_LEFT && col_ > 0) --col_;
            if (code == K_RIGHT && col_ + 1 < widths_.size()) ++col_;
            layout(b);
            continue;
        }
        if (moveBrowse(b, code) || moveBrowseToEnds(b, code)) {
            autoEntry = continuous;
            if (code == kMasikKattintas && b.colPos >= 1 && b.colPos <= static_cast<int>(shown_.size())) {
                col_ = shown_[static_cast<size_t>(b.colPos - 1)];
                clicked_ = true;
            }
            continue;
        }
        drawBar = true;  // what follows may cover the bar
        // and, but for a cell's own entry field, the rows
        if (code != K_ENTER && code != kDuplaEgyOszlop && code != kDuplaTobbOszlop && !(code >= 32 && code <= 255)) b.refreshAll();
        switch (code) {
            case K_ESC:
                done = !edit || leave(result);
                if (!edit) addFlag(result, "KILEPETT");
                break;
            case K_ENTER: case kDuplaEgyOszlop: case kDuplaTobbOszlop:
                if (viewer_) TNEZ_KISTABLA(b);
                else if (edit && flags_[JogRogzit]) enter(b, 0, result);
                break;
            case K_INS:
                if (edit && (flags_[JogUjSor] || flags_[JogFoleBeszur])) newRow(b, result);
                break;
            case K_DEL:
                if (edit && (flags_[JogTorles] || flags_[JogBeszurtTorles])) SORTORLESE(b);
                break;
            case K_ALT_K:
                if (flags_[JogKeres])
                    if (const std::string found = SORKERES(key_); !found.empty()) goToRow(b, found);
                break;
            case K_F2:
                if (flags_[JogSegit]) SORHELP(key_, currentRow(b));
                break;
            case K_ALT_I:
                if (edit) insertExpected(b);
                break;
            case K_ALT_A:
                if (edit && flags_[JogAtvetel]) {
                    addFlag(result, "ADATATVET");
                    done = true;
                } else if (flags_[JogKalkulacio]) {
                    view(code);
                }
                break;
            case K_F10:
                if (flags_[JogNyomtat]) {
                    addFlag(result, "NYOMTATNA");
                    addFlag(result, "MODOSITOTT");
                    done = true;
                }
                break;
            case K_F6:
                if (key_.starts_with("DKM") || key_.starts_with("DKE")) {
                    if (changeColumns(key_)) {
                        addFlag(result, "OSZLOPMOD");
                        done = true;
                    }
                } else if (flags_[JogNyomtatasiForma]) {
                    NEMELERHETO();
                }
                break;
            case K_F8:
                if (key_.starts_with("DKM") || key_.starts_with("DKE") || flags_[JogUjraszamol]) {
                    addFlag(result, "UJRASZAMOL");
                    done = true;
                } else if (edit && flags_[JogTervez]) {
                    if (designable(rows())) {
                        addFlag(result, "TABLATERV");
                        done = true;
                    } else {
                        W_UZENET(cp852("Csak olyan táblázat tervezhető át, amelyben nem szerepel adat."));
                    }
                }
                break;
            case K_ALT_C: {
                // The company data of the first group allowed, in the order B, K, U, R, H, V, F.
                const std::pair<TablaJog, const char*> groups[] = {{JogCegB, "B"}, {JogCegK, "K"}, {JogCegU, "U"}, {JogCegR, "R"},
                                                                   {JogCegH, "H"}, {JogCegV, "V"}, {JogCegF, "F"}};
                for (const auto& g : groups)
                    if (flags_[g.first]) {
                        const char* group = g.second;
                        runCommand([group] { callRegistered("CEGLEKERD", {Value(group)}); });
                        break;
                    }
                break;
            }
            case K_ALT_V: case K_ALT_M: case K_ALT_E: case K_ALT_O:
                view(code);
                break;
            default:
                if (edit && flags_[JogRogzit] && code >= 32 && code <= 255) enter(b, code, result);
        }
        if (result.find("UJRAKEZD") != std::string::npos) done = true;
        autoEntry = continuous && !done;
    }
    if (paged_ && changed_ && mode_ != "JAVIT") addFlag(result, "MODOSITOTT");
    startRow = currentRow(b);
    s.restore(0, 0, s.maxRow(), s.maxCol(), saved);
}

}  // namespace vemo::tablaszerk
