// The editor of one report table over the model: its loop over the browse (continuous or
// plain entry, the page bar's exits, the viewer's sub-table button) and leaving it. What it
// draws, its cell entry, its rows and sub-tables and its commands live in szerkeszto_*.cpp.
// Reads and writes the model only.
#include "tables/szerkeszto.h"

#include <algorithm>

#include "domain/cella.h"
#include "platform/term/backend.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "tables/formula_support.h"
#include "tables/report_model.h"
#include "tables/sorszerk.h"
#include "ui/browse_moves.h"
#include "ui/browse_state.h"
#include "ui/esemenykezel.h"
#include "ui/uzenet.h"

namespace vemo::tablaszerk {

using namespace term;

void addFlag(std::string& result, std::string_view flag) {
    if (result.find(flag) != std::string::npos) return;
    if (!result.empty() && result.back() != ',') result += ',';
    result += flag;
}

void removeFlag(std::string& result, std::string_view flag) {
    std::string kept;
    for (size_t from = 0; from <= result.size();) {
        const size_t comma = std::min(result.find(',', from), result.size());
        const std::string_view one = std::string_view(result).substr(from, comma - from);
        if (!one.empty() && one != flag) kept += (kept.empty() ? "" : ",") + std::string(one);
        from = comma + 1;
    }
    result = std::move(kept);
}

bool contains(const Value& letters, char c) { return letters.isText() && letters.text().find(c) != std::string::npos; }

std::string fitted(std::string s, size_t width, bool right) {
    if (s.size() > width) return right ? s.substr(s.size() - width) : s.substr(0, width);
    return right ? std::string(width - s.size(), ' ') + s : s + std::string(width - s.size(), ' ');
}

std::string fittedAmount(const std::string& s, size_t width) {
    std::string shown = trimmed(s);
    if (shown.size() > width) std::erase(shown, ',');
    if (shown.size() > width) return std::string(width, '*');
    return fitted(shown, width, true);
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
    bool pageMove = false;  // the last move was a page up or down
    for (bool done = false; !done;) {
        if (drawBar) showBar(bar);
        drawBar = false;
        refresh();
        const int was = position(b);
        show(b);
        // On a page, moving past its first or last row goes on to the neighbour page; a page
        // move that reached the last row (or the first) stops there, so that no row is passed
        // unseen.
        if (paged_ && !showOnly_ && (direction > 0 ? b.hitBottom : b.hitTop) && position(b) == was) {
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
                showBar(bar);
                if (end == 0 || end == K_ESC) {
                    code = end == K_ESC ? K_ESC : nkey_;
                    nkey_ = 0;
                } else {
                    direction = end == K_UP || end == K_PGUP ? -1 : 1;
                    pageMove = end == K_PGDN || end == K_PGUP;
                    if (end == K_PGDN) b.pageDown();
                    else if (end == K_PGUP) b.pageUp();
                    else direction > 0 ? b.down() : b.up();
                    autoEntry = true;
                    continue;
                }
            } else if (paged_ && !(pageMove && position(b) != was)) {
                // Past the page's last cell to enter: on to the next page; but rows a page move
                // has just brought into sight stay there until the next move.
                pageExit_ = direction > 0 ? 24 : 5;
                break;
            } else if (!paged_) {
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
        pageMove = code == K_PGUP || code == K_PGDN;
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
        done = command(b, code, result);
        if (result.find("UJRAKEZD") != std::string::npos) done = true;
        autoEntry = continuous && !done;
    }
    // A page's changes go with the table's edit (a correction's too: it always stores).
    if (paged_ && changed_) addFlag(result, "MODOSITOTT");
    startRow = currentRow(b);
    s.restore(0, 0, s.maxRow(), s.maxCol(), saved);
}

}  // namespace vemo::tablaszerk
