// The two pick lists: a framed list of {name, group, code} rows under the given place, the
// current value highlighted, Enter choosing a row with a code, Esc leaving only when a value
// is set. The covered screen is restored.
#include "companies/valasztok.h"

#include <algorithm>

#include "companies/company_view.h"
#include "platform/runtime/memvars.h"
#include "platform/term/backend.h"
#include "platform/term/browse.h"
#include "platform/term/color.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "shell/module_calls.h"
#include "ui/boxchar.h"
#include "ui/browse_moves.h"
#include "ui/browse_state.h"
#include "ui/esemenykezel.h"
#include "ui/menugomb.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

using namespace term;

struct PickList {
    const char* list;       // the public array
    const char* member;     // the company member it sets
    const char* colours;
    bool help;              // F2 shows help text 1000 + the row
    bool skipsHeadings;     // rows coded "X" (heading) and "Y" (separator) cannot be chosen
};

std::string field(const Value& row, size_t n) {
    return row.isArray() && row.arr().size() > n ? std::string(row.arr()[n].asText()) : std::string();
}

bool pick(const PickList& p, int row, int col, int lastRow) {
    auto ca = CompanyObject::of();
    const Value* rows = memvars().find(p.list);
    if (!ca || !rows || !rows->isArray() || rows->arr().empty()) return false;
    const Array& items = rows->arr();
    const int count = static_cast<int>(items.size());
    size_t width = 0;
    for (const Value& r : items) width = std::max(width, field(r, 0).size());
    Screen& s = screen();
    const int height = std::min(count, (lastRow >= 0 ? lastRow : s.maxRow() - 2) - row - 1);
    const int bottom = row + height + 1, right = col + static_cast<int>(width) + 3;
    const std::string under = s.save(row, col, bottom, right);
    s.dispBox(row, col, bottom, right, BOXCHAR(Value("double")), parseColor("W/N*").value_or(kDefaultAttr));

    const std::string current = ca->trimmed(p.member);
    int start = 1;
    for (int i = 0; i < count; ++i)
        if (!current.empty() && trimText(field(items[static_cast<size_t>(i)], 2)) == current) start = i + 1;
    Browse list(row + 1, col + 1, bottom - 1, right - 1);
    list.colorSpec = p.colours;
    list.colSep = "";
    list.cargo = newBrowseState(start, count, Value(false), true);
    auto at = [&]() -> const Value& { return items[static_cast<size_t>(browseField(list, 1).asInt(1) - 1)]; };
    list.columns.push_back({"", [&] {
                                const std::string code = field(at(), 2);
                                if (p.skipsHeadings && code == "Y") return BOXCHAR(Value("single"), Value("H" + std::to_string(width + 1)));
                                std::string name = field(at(), 0);
                                name.resize(width + 1, ' ');
                                return name;
                            },
                            static_cast<int>(width) + 1,
                            [&] {
                                // Headings and separators of the enterprise kinds in colour 5.
                                const std::string code = field(at(), 2);
                                return p.skipsHeadings && (code == "X" || code == "Y") ? std::pair{5, 5} : std::pair{1, 2};
                            }});
    list.skip = [&](int n) { return ARRAYSKIPPER(n, list); };
    list.goTopBlock = [&] { setBrowseField(list, 1, Value(1)); };
    list.goBottomBlock = [&] { setBrowseField(list, 1, Value(count)); };
    list.rowPos = std::min(start, list.rowCount());

    GombLista bar;
    if (p.help) bar.push_back({cp852("[Segít(F2)]"), Value(K_F2)});
    bar.push_back({cp852("[Kiválaszt(Enter)]"), Value(K_ENTER)});
    bool changed = false;
    int direction = 1;
    for (;;) {
        MENUSOR(bar);
        list.forceStable();
        // Headings and separators are passed over in the direction of the last move.
        if (p.skipsHeadings) {
            const std::string code = field(at(), 2);
            const int position = browseField(list, 1).asInt(1);
            if ((code == "X" || code == "Y") && position + direction >= 1 && position + direction <= count) {
                direction > 0 ? list.down() : list.up();
                continue;
            }
        }
        const Value ev = ESEMENYKEZEL(bar, &list);
        const int code = ev.isNumber() ? ev.asInt() : 0;
        if (code == K_UP || code == K_PGUP || code == K_HOME || code == K_CTRL_PGUP) direction = -1;
        if (code == K_DOWN || code == K_PGDN || code == K_END || code == K_CTRL_PGDN || code == kMasikKattintas) direction = 1;
        if (moveBrowse(list, code)) continue;
        if (code == K_F2 && p.help) {
            if (registered("DSZOV")) callRegistered("DSZOV", {Value(1000 + browseField(list, 1).asInt(1))});
        } else if (code == K_ENTER || code == kDuplaEgyOszlop || code == kDuplaTobbOszlop) {
            const std::string chosen = trimText(field(at(), 2));
            if (chosen.empty()) {
                W_UZENET(cp852("Alábontott sor, önmagában nem választható."));
                continue;
            }
            changed = chosen != current;
            ca->set(p.member, Value(chosen));
            break;
        } else if (code == K_ESC) {
            if (!ca->trimmed(p.member).empty()) break;
            W_UZENET(cp852("Kötelező a választás."));
        }
    }
    s.restore(row, col, bottom, right, under);
    return changed;
}

}  // namespace

bool BESZOKVALASZT(int row, int col, int lastRow) {
    return pick({"BESZOKV", "BESZOK", "W/N* , N+/W, W+/N*,       , R/N*, W/N*  , ,W/N*,W/N*", true, false}, row, col, lastRow);
}

bool OBR_VALL_VALASZT(int row, int col, int lastRow) {
    return pick({"OBRVALL", "OBR_VALL", "W/N* , N+/W, W+/N*,       , B/N*, W/N*  , ,W/N*,W/N*", false, true}, row, col,
                lastRow);
}

}  // namespace vemo
