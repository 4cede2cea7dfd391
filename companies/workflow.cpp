// WF, the workflow screen of the company menu: the checklist of the open period with the
// help of the step under the cursor and its details, and the start of a step's command. The
// checklist's header record in `tablafej` is locked (tried once) while the screen is open;
// only the holder recomputes the states, others show the last ones stored.
#include "companies/workflow.h"

#include <algorithm>

#include "companies/period_line.h"
#include "companies/workflow_fill.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/table/areas.h"
#include "platform/term/backend.h"
#include "platform/term/browse.h"
#include "platform/term/color.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "platform/values/trim.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "tables/sorhelp.h"
#include "ui/ablak.h"
#include "ui/boxchar.h"
#include "ui/browse_moves.h"
#include "ui/browse_state.h"
#include "ui/esemenykezel.h"
#include "ui/kepernyo_szoveg.h"
#include "ui/menugomb.h"
#include "ui/szinek.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

using namespace term;

// Owner name given to both DBOPEN and DBCLOSE in WF, which pairs the header table's open with its
// close.
constexpr const char* kWfOwner = "WF";
// The list's line: the step's text, a bar and its state. The text column is 50 wide unless a
// text needs more; it then takes what the widest state leaves, so a form's or document's name
// is not cut while the states have room.
constexpr int kLineWidth = 91, kTextWidth = 50;
// The defaults are a 50-wide text column and a 40-wide state column (91 - 1 - 50), the 1 being the
// bar between them.
struct Columns {
    int text = kTextWidth, state = kLineWidth - 1 - kTextWidth;
};

bool isMainChapter(const WorkflowRow& r) { return r.kind == "FOFEJEZET"; }
bool isChapter(const WorkflowRow& r) { return r.kind == "FEJEZET"; }
// Rows the cursor does not stop on.
bool passedOver(const WorkflowRow& r) { return isMainChapter(r) || r.id == "VONAL" || r.id == "URES"; }
// Enter is only offered on such rows; the command itself comes from workflowCommand, which can
// still return none and leave the screen open.
bool leadsToCommand(const WorkflowRow& r) { return r.id.find("BELEP") != std::string::npos; }

// Only the first byte of the converted character is repeated, since cp852 gives the box-drawing
// line as a single byte.
std::string rule(int n) {
    static const std::string line = cp852("─");
    return std::string(static_cast<size_t>(n), line[0]);
}
const std::string kBar = cp852("│");

// Pads with spaces or cuts, so the result is always exactly width characters.
std::string fitted(std::string s, int width) {
    s.resize(static_cast<size_t>(width), ' ');
    return s;
}

// The width of a row's text as its line shows it.
int textWidth(const WorkflowRow& r) {
    // A main chapter is drawn inside brackets (+2), other rows after their indent; a negative
    // indent counts as 0.
    return static_cast<int>(r.text.size()) + (isMainChapter(r) ? 2 : std::max(r.indent, 0));
}

// The text column grows to the widest text but leaves room for the widest state, never going below
// 50. Widest text 60 and state 25: max(50, min(60, 65)) = 60, so the state gets 30. Widest state
// 45: min(text, 45) is raised back to 50, so the state column stays 40 and longer states are cut.
Columns columnsFor(const std::vector<WorkflowRow>& rows) {
    int text = kTextWidth, state = 0;
    for (const WorkflowRow& r : rows) {
        text = std::max(text, textWidth(r));
        state = std::max(state, static_cast<int>(r.state.size()));
    }
    text = std::max(kTextWidth, std::min(text, kLineWidth - 1 - state));
    return {text, kLineWidth - 1 - text};
}

// SHOWBLOCK: the displayed text of a row.
std::string SHOWBLOCK(const WorkflowRow& r, const Columns& c) {
    std::string line;
    if (isMainChapter(r)) {
        line = "[" + r.text + "]";
        // The rule only fills up a short title; a title wider than the column is cut by fitted.
        if (static_cast<int>(line.size()) < c.text) line += rule(c.text - static_cast<int>(line.size()));
        line = fitted(line, c.text) + kBar + rule(c.state);
    } else if (r.id == "VONAL") {
        // A "VONAL" row is one horizontal line across both columns.
        line = rule(c.text) + kBar + rule(c.state);
    } else {
        line = fitted(std::string(static_cast<size_t>(std::max(r.indent, 0)), ' ') + r.text, c.text) + kBar +
               fitted(r.state, c.state);
    }
    static const char left = cp852("«")[0], right = cp852("»")[0];
    // The replacement runs over the whole built line, so '<' and '>' in a state are turned into
    // the cp852 guillemets too.
    std::replace(line.begin(), line.end(), '<', left);
    std::replace(line.begin(), line.end(), '>', right);
    return line;
}

// COLBLOCK: the colour pair of a row.
std::pair<int, int> COLBLOCK(const WorkflowRow& r) {
    if (isMainChapter(r)) return {5, 6};
    if (isChapter(r)) return {3, 2};
    return {1, 2};
}

// Only the part of the spec before its first comma is parsed; an unparsable spec gives the
// fallback.
Attr colour(const std::string& spec, Attr fallback) { return parseColor(spec.substr(0, spec.find(','))).value_or(fallback); }

class WorkflowScreen {
public:
    WorkflowScreen(std::vector<WorkflowRow> rows, const std::string& code)
        : rows_(std::move(rows)), code_(code), columns_(columnsFor(rows_)), list_(5, 4, 32, 95) {
        list_.colorSpec = "W/B , B/W , BG+/B , B+/W , W+/N* , B/W";
        list_.headSep = BOXCHAR(Value("single"), Value("H"));
        const std::string heading = KOZEP(TNEV("2A", "M", true, {}, code), columns_.text) + kBar +
                                    KOZEP(TNEV("2B", "M", true, {}, code), columns_.state);
        // The blocks capture this and read row(), so the screen must stay where it was built while
        // the browse uses them.
        list_.columns.push_back({heading, [this] { return SHOWBLOCK(row(), columns_); }, kLineWidth,
                                 [this] { return COLBLOCK(row()); }});
        // Browse field 1 holds the 1-based row number that the top and bottom blocks set and
        // position() reads.
        list_.cargo = newBrowseState(1, count(), Value(false), true);
        list_.skip = [this](int n) { return ARRAYSKIPPER(n, list_); };
        list_.goTopBlock = [this] { setBrowseField(list_, 1, Value(1)); };
        list_.goBottomBlock = [this] { setBrowseField(list_, 1, Value(count())); };
    }

    // An empty or unknown id leaves the cursor on the first row; rowPos is limited to the window's
    // row count so the found row is visible.
    void startOn(const std::string& rowId) {
        if (rowId.empty()) return;
        for (int i = 1; i <= count(); ++i)
            if (rows_[static_cast<size_t>(i - 1)].id == rowId) {
                setBrowseField(list_, 1, Value(i));
                list_.rowPos = std::min(i, list_.rowCount());
                return;
            }
    }

    // The command chosen ("" for Esc) and the row id to remember.
    std::pair<std::string, std::string> run() {
        // Starting as a downward move makes a title or line on the first row be skipped downward.
        int lastKey = K_DOWN;
        for (;;) {
            list_.forceStable();
            SHOWBAR(list_);
            if (list_.hitTop || list_.hitBottom) device().bell();
            if (count() > 0 && passedOver(row())) {
                // Over a chapter title, a line or an empty row the cursor goes on.
                const int at = position();
                // On row 1 the cursor always goes down and on the last row always up; in between
                // it keeps the direction of the last move, up only after Up or PgUp.
                if (at == 1 || (at != count() && lastKey != K_UP && lastKey != K_PGUP))
                    list_.down();
                else
                    list_.up();
                // The loop redraws and checks the new row again, unless the list has one row or
                // only passed-over rows, where it falls through with no step buttons instead of
                // looping forever.
                if (count() > 1 && !std::all_of(rows_.begin(), rows_.end(), passedOver)) continue;
            }
            const bool step = count() > 0 && !passedOver(row());
            GombLista bar;
            if (step) bar.push_back({cp852("[Help(F2)]"), Value(K_F2)});
            if (step && leadsToCommand(row())) bar.push_back({cp852("[Ugrás a menüponthoz(Enter)]"), Value(K_ENTER)});
            MENUSOR(bar);
            showHelp(step);
            const Value ev = ESEMENYKEZEL(bar, &list_);
            // Events that are not numbers become 0 and match nothing below.
            const int code = ev.isNumber() ? ev.asInt() : 0;
            if (moveBrowse(list_, code)) {
                // The move is remembered so that a passed-over row is skipped in the same
                // direction.
                lastKey = code;
                continue;
            }
            if (code == K_ESC) return {};
            if (code == K_F2 && step) SORHELP(code_, row().id);
            const bool choose = code == K_ENTER || code == kDuplaEgyOszlop || code == kDuplaTobbOszlop;
            // A row whose id has no command leaves the loop running.
            if (choose && step && leadsToCommand(row()))
                if (const std::string command = workflowCommand(row().id); !command.empty()) return {command, row().id};
        }
    }

private:
    int count() const { return static_cast<int>(rows_.size()); }
    // Browse field 1 (1 when missing) is clamped into 1..count, so an empty list still yields 1.
    int position() const { return std::clamp(browseField(list_, 1).asInt(1), 1, std::max(count(), 1)); }
    const WorkflowRow& row() const {
        static const WorkflowRow none;
        // An empty list gets a static default row; callers check count() first before treating it
        // as a step.
        return rows_.empty() ? none : rows_[static_cast<size_t>(position() - 1)];
    }

    // The help box and the information box of the row.
    void showHelp(bool step) {
        Screen& s = screen();
        s.fill(35, 4, 42, 46, ' ', s.standard());
        s.fill(35, 49, 42, 93, ' ', s.standard());
        if (!step) return;
        const std::optional<std::string> help = sorHelpSzoveg(code_, row().id);
        if (help) {
            const std::vector<std::string> lines = model::wrapText(*help, 43);
            for (size_t i = 0; i < lines.size() && i < 8; ++i) s.dispOutAt(35 + static_cast<int>(i), 4, lines[i]);
        }
        const Attr value = colour(mszin(4), s.standard()), label = colour("W/B", s.standard());
        int line = 35;
        for (std::string_view rest = row().details; !rest.empty() && line <= 42; ++line) {
            const size_t end = rest.find('\n');
            std::string text(rest.substr(0, end));
            if (!text.empty() && text.back() == '\r') text.pop_back();
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
            s.dispOutAt(line, 49, text.substr(0, 45), value);
            if (const size_t colon = text.find(':'); colon != std::string::npos && colon < 20)
                s.dispOutAt(line, 49, text.substr(0, colon + 1), label);
        }
    }

    std::vector<WorkflowRow> rows_;
    std::string code_;
    Columns columns_;
    Browse list_;
};

// Draws the screen and the period line, then the list box headed by the company's short name and
// the table's name, and the help and information boxes under it.
void frames(const std::string& code) {
    Screen& s = screen();
    KEPERNYO(1);
    IDOSZAKKI();
    const Attr title = colour("B/W", s.standard());
    const std::string single = BOXCHAR(Value("single")) + " ";
    const auto box = [&](int t, int l, int b, int r, const std::string& text) {
        s.dispBox(t, l, b, r, single, s.standard());
        s.dispOutAt(t, l + 2, text, title);
    };
    box(4, 3, 33, 97, "[" + cegRovidNev() + "-" + TNEV("XX", "M", true, {}, code) + "]");
    box(34, 3, 43, 47, "[Help]");
    box(34, 48, 43, 97, cp852("[További információk]"));
}

Value fnWf(Args& a) {
    std::string rowId(trimBlanks(a[0].asText()));
    const std::string command = WF(rowId);
    // The chosen row id is written back only when the caller passed an argument.
    if (a.size() > 0) a.ref(0) = Value(rowId);
    return Value(command);
}

VEMO_FUNCTIONS({{"WF", fnWf, 0, 1, "row id (by reference)"}});

}  // namespace

// NYELV is forced to "M" while the screen runs and put back before returning. States are
// recomputed only when this call got the header lock; otherwise the rows are read as last stored.
std::string WF(std::string& rowId) {
    Value* language = memvars().find("NYELV");
    const Value savedLanguage = language ? *language : Value();
    if (language) *language = Value("M");
    const std::string code = workflowTable();
    table::AreaSelection keep(table::areas().selected());
    DBOPEN(kWfOwner, "tablafej", periodFolder(), "WFFEJ");
    table::WorkArea& header = *table::areas().current();
    const bool found = model::seekIn(header, "tablafej", code);
    // Tried once: another workstation on the checklist keeps it, and this one shows it as stored.
    const bool locked = found && header.lockRecord(0, false);
    if (locked) WFTABLAFELTOLT();
    std::string command;
    if (found) {
        frames(code);
        WorkflowScreen screen(workflowRows(), code);
        screen.startOn(rowId);
        auto [chosen, id] = screen.run();
        command = chosen;
        // Esc clears rowId. When the table's header is missing, rowId keeps its incoming value and
        // the command is "".
        rowId = chosen.empty() ? std::string() : id;
    } else {
        W_UZENET(cp852("A cég adatai között nincs folyamat követés tábla (") + std::string(trimRight(code)) + ").");
    }
    // The lock is released only if this call took it, before the header table is closed.
    if (locked) header.unlockRecord(header.recno());
    DBCLOSE(kWfOwner);
    if (language) *language = savedLanguage;
    return command;
}

}  // namespace vemo
