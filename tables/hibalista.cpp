// The printed error list (HJEGYZEK) as text lines and as a text file, and the labels of the
// references the list shows (TABLANEV, VIRTLAPNEV). Reads `ellenorz` (help texts) and the
// report model's rows and pages.
#include "platform/runtime/error.h"
#include "platform/sys/whole_file.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/check_support.h"
#include "tables/ellenorzes.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

constexpr const char* kHibalistaOwner = "HJEGYZEK";

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        out.push_back(line);
        start = end + 1;
    }
    while (!out.empty() && trimmed(out.back()).empty()) out.pop_back();
    return out;
}

// The help text of a finding's rule: of `ellenorz`, for a document's finding of `val_ell`.
std::string helpText(int record, const std::string& kind) {
    if (record <= 0) return {};
    const bool document = kind == "DOK";
    const char* rules = document ? "val_ell" : "ellenorz";
    table::AreaSelection keep(table::areas().selected());
    DBOPEN(kHibalistaOwner, rules, standardFolder());
    table::WorkArea& a = *table::areas().current();
    std::string text;
    if (static_cast<uint32_t>(record) <= a.lastRec()) {
        a.goTo(static_cast<uint32_t>(record));
        text = a.getField(a.fieldPos(document ? "HELP" : "SEGIT")).asText();
    }
    DBCLOSE(kHibalistaOwner, rules);
    return text;
}

double rowOrder(const std::string& table, const std::string& rowId) {
    const Array* r = check::row(table, rowId);
    return r ? (*r)[sor::Sorrend].asNumber() : 0;
}

}  // namespace

std::vector<std::string> HJEGYZEK(const CheckRun& run, const std::string& kind, const std::string& title) {
    static const std::string rule = [] {
        std::string r;
        for (int i = 0; i < 80; ++i) r += term::cp852("─");
        return r;
    }();
    std::string heading = kind == "K" ? "Hibajegyzék - külső összefüggések" : kind == "DOK" ? "Hibajegyzék - " : "Hibajegyzék - belső ellenőrzés";
    std::vector<std::string> out{term::cp852(heading) + (kind == "DOK" ? title : std::string()), ""};
    for (const CheckFinding& f : run.findings) {
        out.push_back("Hibajel:" + f.shortMessage + (f.warning ? term::cp852("  Figyelmeztető üzenet! ") : std::string()));
        for (const std::string& l : linesOf(f.message)) out.push_back(l);
        if (const std::string help = helpText(f.helpRecord, kind); !trimmed(help).empty()) {
            out.push_back(term::cp852("Segítség:"));
            for (const std::string& l : linesOf(help)) out.push_back(l);
        }
        out.push_back(rule);
    }
    return out;
}

bool saveErrorList(const CheckRun& run, const std::string& kind, const std::string& path, const std::string& title) {
    std::string text;
    for (const std::string& l : HJEGYZEK(run, kind, title)) text += l + "\r\n";
    try {
        RecoverScope recover;
        sys::replaceWholeFile(path, text);
        return true;
    } catch (const ErrorException&) {
        return false;
    }
}

std::string VIRTLAPNEV(const std::string& table, const std::string& rowId) {
    if (check::kindOf(table) != 'T') return {};
    const std::string code = cp::upper(trimmed(table));
    if (trimmed(rowId).empty()) return code == "TK" || code == "TV" || code == "YTK" || code == "YTV" ? "[KIVA]" : "[Ta.]";
    const double order = rowOrder(table, rowId);
    if (const Hash* pages = tableHash(LAPOK(), table))
        for (const auto& p : *pages) {
            const Array& page = p.value.arr();
            if (page[lapelem::Elso].asNumber() <= order && page[lapelem::Utolso].asNumber() > order)
                return "[" + trimmed(page[lapelem::Nev].asText()) + "]";
        }
    return {};
}

std::string TABLANEV(const std::string& table, const std::string& rowId) {
    if (trimmed(table).empty()) return {};
    if (!isStatementTable(table)) return term::cp852("Tábla -") + trimmed(rowId);
    const std::string a = check::cellText(table, rowId, 'A').substr(0, 8);
    switch (check::kindOf(table)) {
        case 'M': return term::cp852("Mérleg-") + a;
        case 'E': return "Eredm.-" + a;
        case 'K': return "Kalk. -" + a;
        default: return VIRTLAPNEV(table, rowId) + a;
    }
}

}  // namespace vemo
