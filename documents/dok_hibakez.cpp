// The findings browser of the document checks (HIBAKEZ of a document) and the chapter view
// above it (MEGNEZI). Reads the question file open as `dok` and the help texts of `val_ell`.
#include "documents/dok_hibakez.h"

#include <algorithm>

#include "documents/dokumentum.h"
#include "documents/fejezet.h"
#include "documents/kiegell.h"
#include "platform/table/areas.h"
#include "platform/term/browse.h"
#include "platform/term/color.h"
#include "platform/term/input.h"
#include "platform/term/keys.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "shell/publikus.h"
#include "tables/hibakez.h"
#include "tables/model_io.h"
#include "tables/report_model.h"
#include "ui/ablak.h"
#include "ui/boxchar.h"
#include "ui/browse_moves.h"
#include "ui/dobozok.h"
#include "ui/esemenykezel.h"
#include "ui/menugomb.h"
#include "ui/uzenet.h"

namespace vemo {

using namespace term;

namespace {

// The box of the list: from row 20, centred, 69 columns inside.
constexpr int kListWidth = 69;
constexpr int kBoxTop = 20, kBoxBottom = 31;
constexpr int kChaptersTop = 2, kChaptersBottom = 18;
constexpr int kMessageTop = 32, kMessageRows = 11;

int idOf(const std::string& text) { return text.empty() ? 0 : std::atoi(text.c_str()); }

// The question a column of a finding refers to: the second column without a second question
// refers to the first.
int referenced(const CheckFinding& f, bool second) {
    if (second && !f.table2.empty()) return idOf(f.table2);
    return idOf(f.table1);
}

}  // namespace

void MEGNEZI(int kazon, int top, int bottom) {
    Screen& s = screen();
    const Attr plain = parseColor("W/B").value_or(kDefaultAttr), marked = parseColor("N/W").value_or(kDefaultAttr);
    s.fill(top, 1, bottom, s.maxCol() - 1, ' ', plain);
    table::WorkArea* dok = documentArea("dok");
    if (!dok) return;
    const CheckedDocument document(*dok);
    const std::vector<Question>& lines = document.questions();
    const Question* at = kazon ? document.find(kazon) : nullptr;
    const ptrdiff_t index = at ? at - lines.data() : 0;
    const int height = bottom - top + 1;
    const size_t first = static_cast<size_t>(std::max<ptrdiff_t>(0, index - height / 2));
    for (int row = 0; row < height && first + static_cast<size_t>(row) < lines.size(); ++row) {
        const Question& q = lines[first + static_cast<size_t>(row)];
        const std::string state = q.skipped() ? "kihagy" : q.heading() || q.answered() ? "*" : "";
        const std::string text = " " + chapterNumber(q.chapter, q.theme, q.number, true) + " " + findingCell(q.name, 76) + " " + state;
        s.dispOutAt(top + row, 2, findingCell(text, s.maxCol() - 3), at == &q ? marked : plain);
    }
}

int DOKHIBAKEZ(const CheckRun& run, const std::string& kind) {
    const int count = static_cast<int>(run.findings.size());
    if (count == 0) return -2;
    Screen& s = screen();
    const std::string under = s.save(0, 0, s.maxRow(), s.maxCol());
    KEPERNYO(1, cp852("Ellenőrzés"));
    const int left = (s.maxCol() + 1 - kListWidth) / 2;
    const Attr boxColour = parseColor("W/B").value_or(kDefaultAttr);
    s.dispBox(kBoxTop, left - 1, kBoxBottom, left + kListWidth, BOXCHAR(Value("single")) + " ", boxColour);
    Browse b(kBoxTop + 1, left, kBoxBottom - 1, left + kListWidth - 1);
    const auto current = findingBrowse(b, run, 1);
    b.columns.push_back({"Hibajel", [&] { return findingCell(current().shortMessage, 10); }, 10});
    b.columns.push_back({"Help", [&] { return model::centred(current().helpRecord ? "!!!" : "", 7); }, 7});
    b.columns.push_back({"       Megtekint,", [&] { return findingCell(current().row1, 17); }, 17});
    b.columns.push_back({cp852("javít  «- -»     "), [&] { return findingCell(current().row2, 17); }, 17});
    constexpr int kFirstQuestion = 4;
    b.colPos = kFirstQuestion;
    GombLista bar{{cp852("[Javít(Enter)]"), Value(K_ENTER)}, {"[Help(F2)]", Value(K_F2)}, {"[Kinyomtat(F10)]", Value(K_F10)}};
    int result = 0;
    while (result == 0) {
        const bool second = b.colPos == kFirstQuestion + 1;
        {
            DispBatch batch;
            b.forceStable();
            MemoParam memo;
            memo.top = kMessageTop;
            memo.height = kMessageRows;
            memo.colour = "B/W";
            MEMOABLAK(current().message, memo);
            MEGNEZI(referenced(current(), second), kChaptersTop, kChaptersBottom);
            MENUSOR(bar, "defaultzold", false, false);
        }
        const Value ev = ESEMENYKEZEL(bar, &b, nullptr, false, {K_ESC});
        const int code = ev.isNumber() ? ev.asInt() : 0;
        if (code == K_LEFT || code == K_RIGHT) {
            b.colPos = code == K_LEFT ? kFirstQuestion : kFirstQuestion + 1;
            continue;
        }
        if (moveBrowse(b, code) || moveBrowseToEnds(b, code)) {
            b.colPos = std::max(b.colPos, kFirstQuestion);
            continue;
        }
        switch (code) {
            case kDuplaEgyOszlop: case kDuplaTobbOszlop: case K_ENTER:
                if (const int kazon = referenced(current(), second)) result = kazon;
                else W_UZENET(cp852("Nem tartozik hozzá kérdés."));
                break;
            case K_F2: {
                const std::string help = checkRowTexts(static_cast<uint32_t>(std::max(0, current().helpRecord))).help;
                if (trimmed(help).empty()) {
                    W_UZENET(cp852("Nem tartozik hozzá help."));
                    break;
                }
                MemoParam p;
                p.top = kChaptersTop;
                p.height = kMessageRows;
                MEMOABLAK(help, p);
                input().inkey(0);
                break;
            }
            case K_F10:
                if (saveErrorList(run, "DOK", savedListPath(), documentTitle(kind)))
                    W_UZENET(cp852("A hibajegyzék elmentve: ") + savedListPath(), {19, "zold", "", "", "nincshang"});
                break;
            case K_ESC:
                if (W_KERDES(19, cp852("Kilép az ellenőrzésből?")).asText() == "I") result = -2;
                break;
            default: break;
        }
    }
    s.restore(0, 0, s.maxRow(), s.maxCol(), under);
    return result;
}

}  // namespace vemo
