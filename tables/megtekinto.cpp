// The record viewer over the selected work area.
#include "tables/megtekinto.h"

#include <algorithm>

#include "platform/expr/expression.h"
#include "platform/table/areas.h"
#include "platform/term/backend.h"
#include "platform/term/browse.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/values/transform.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "tables/report_model.h"
#include "ui/ablak.h"
#include "ui/browse_moves.h"
#include "ui/browse_state.h"
#include "ui/esemenykezel.h"
#include "ui/table_skipper.h"

namespace vemo {
namespace {

constexpr const char* kCellColumn = "CELLAK->";
constexpr const char* kRowMark = "TABLA->JELOLES";
constexpr int kViewerHiddenLine = 200;  // keys the viewer answers without a button drawn

table::WorkArea* aliasedArea(const char* alias) {
    const int n = table::areas().aliasArea(alias);
    return n ? table::areas().area(n) : nullptr;
}

std::string viewerText(const Value& v, int width) {
    std::string text = v.isText() ? std::string(v.asText()) : v.isNil() ? std::string() : transform(v, std::string_view());
    text.resize(static_cast<size_t>(std::max(width, 0)), ' ');
    return text;
}

void setRowMark(table::WorkArea& rows, bool marked) {
    table::AreaSelection here(rows.number());
    if (!REC_LOCK()) return;
    rows.putField(rows.fieldPos("JELOLES"), Value(marked ? "*" : " "));
    rows.unlockRecord(rows.recno());
}

bool rowMarked(table::WorkArea& rows) { return trimmed(fieldText(rows, "JELOLES")) == "*"; }

// Ins and Del: every row of the current form's table marked or unmarked.
void markFormRows(bool marked) {
    table::WorkArea* rows = aliasedArea("TABLA");
    table::WorkArea* form = aliasedArea("BEVALLAS");
    if (!rows || !form) return;
    const std::string code = trimmed(fieldText(*form, "TABLA"));
    for (rows->goTop(); !rows->eof(); rows->skip(1))
        if (trimmed(fieldText(*rows, "TABLA")) == code && rowMarked(*rows) != marked) setRowMark(*rows, marked);
}

// The records of the selected area (within its filter) and the place of its current record
// among them, 0 when it is not among them; the area is left on that record, else on the first.
// Without the whole count the walk ends at the current record.
struct ViewerPlace {
    int count = 0, position = 0;
};
ViewerPlace viewerPlace(bool whole) {
    ViewerPlace place;
    table::WorkArea* a = table::areas().current();
    if (!a) return place;
    const uint32_t here = a->eof() ? 0 : a->recno();
    for (a->goTop(); !a->eof(); a->skip(1)) {
        ++place.count;
        if (a->recno() != here) continue;
        place.position = place.count;
        if (!whole) break;
    }
    if (place.position) a->goTo(here);
    else a->goTop();
    return place;
}

}  // namespace

Value MEGTSHOWB(const std::string& expression) {
    if (const size_t at = expression.find(kCellColumn); at != std::string::npos) {
        const size_t letter = at + std::string_view(kCellColumn).size();
        return letter < expression.size() ? CELLAADAT_TABLABOL(expression[letter]) : Value();
    }
    if (expression.find(kRowMark) != std::string::npos) {
        table::WorkArea* rows = aliasedArea("TABLA");
        return rows ? Value(fieldText(*rows, "JELOLES")) : Value();
    }
    return expr::evaluate(expression);
}

bool MEGTEKINTO(const MegtekintoDoboz& box, bool count, GombLista buttons, const std::string& colour,
                const std::vector<MegtekintoOszlop>& columns, int mode, const std::string& title) {
    AblakParam w;
    w.top = box.top;
    w.left = box.left;
    w.height = box.bottom - box.top + 1;
    w.width = box.right - box.left + 1;
    w.title = title;
    w.colour = colour;
    NyitottAblak window(w);
    term::Screen& s = term::screen();
    int lowestBar = 0;
    for (const MenuGomb& g : buttons) lowestBar = std::min(lowestBar, g.line);
    term::Browse b(1, 2, s.maxRow() - 1 + lowestBar, s.maxCol() - 2);
    if (!colour.empty()) b.colorSpec = colour;
    const bool headings = std::any_of(columns.begin(), columns.end(), [](const MegtekintoOszlop& c) { return !c.heading.empty(); });
    b.colSep = " \xB3 ";
    if (headings) b.headSep = "\xC4";
    for (const MegtekintoOszlop& c : columns) {
        std::string heading = c.heading;
        const int pad = std::max(0, c.width - static_cast<int>(heading.size()));
        if (headings) heading = std::string(static_cast<size_t>(pad / 2), ' ') + heading;
        b.columns.push_back({heading, [c] { return viewerText(MEGTSHOWB(c.expression), c.width); }, c.width});
    }
    tableSource(b);
    const ViewerPlace place = viewerPlace(count);
    // Counted, the browse keeps the highlight's place among the records for the scroll bar.
    if (count) b.cargo = newBrowseState(std::max(place.position, 1), place.count, Value(false), true);
    if (!buttons.empty()) MENUSOR(buttons, "defaultzold", false, false);
    std::vector<int> keys = {term::K_ESC, term::K_F10, term::K_ENTER};
    if (mode == 1) keys.insert(keys.end(), {term::K_INS, term::K_DEL});
    for (int key : keys) buttons.emplace_back("", Value(key), true, false, kViewerHiddenLine);
    for (;;) {
        {
            term::DispBatch batch;
            b.forceStable();
            if (count) SHOWBAR(b, !colour.empty());
        }
        const Value ev = ESEMENYKEZEL(buttons, &b);
        const int code = ev.isNumber() ? ev.asInt() : 0;
        if (moveBrowse(b, code) || moveBrowseToEnds(b, code)) {
            if (b.hitTop || b.hitBottom) term::device().bell();
            continue;
        }
        switch (code) {
            case term::K_ESC: return false;
            case term::K_F10: return true;
            case term::K_ENTER:
            case kDuplaEgyOszlop:
            case kDuplaTobbOszlop:
                if (mode == 3) return true;
                if (mode == 1)
                    if (table::WorkArea* rows = aliasedArea("TABLA")) {
                        setRowMark(*rows, !rowMarked(*rows));
                        b.refreshAll();
                    }
                break;
            case term::K_INS:
            case term::K_DEL:
                if (mode != 1) break;
                markFormRows(code == term::K_INS);
                b.goTop();
                b.refreshAll();
                break;
            default: break;
        }
    }
}

}  // namespace vemo
