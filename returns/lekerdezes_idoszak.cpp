// The periods a query reads and their items: the register records of this and earlier
// installations, reached through the previous-period links, and each period's figures read
// from its own folder. Everything outside the open company is opened read-only.
#include <algorithm>
#include <map>
#include <memory>
#include <set>

#include "companies/period_folder.h"
#include "domain/cella.h"
#include "domain/elozo_kapcsolat.h"
#include "domain/wording.h"
#include "platform/sys/folders.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "returns/lekerdezes.h"
#include "returns/lekerdezes_olvaso.h"
#include "shell/dbopen.h"
#include "shell/ini.h"
#include "shell/publikus.h"
#include "tables/report_model.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

int queryTargetYear() { return std::atoi(targetYear().c_str()) % 100; }

std::string queryTwoDigits(int year) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", ((year % 100) + 100) % 100);
    return buf;
}

}  // namespace

// The characteristics looked up during one query run, by installation and form of business:
// a comparison over many companies opens each code table once.
static std::map<std::pair<std::string, std::string>, std::string>* queryCharacteristicsCache = nullptr;

QueryRun::QueryRun() : cache_(queryCharacteristicsCache) {
    static thread_local std::map<std::pair<std::string, std::string>, std::string> cache;
    if (!cache_) {
        cache.clear();
        queryCharacteristicsCache = &cache;
    }
}
QueryRun::~QueryRun() {
    if (!cache_) {
        queryCharacteristicsCache->clear();
        queryCharacteristicsCache = nullptr;
    }
}

std::string queryCharacteristics(const std::string& installation, const std::string& gf) {
    if (gf.empty()) return {};
    if (queryCharacteristicsCache)
        if (const auto at = queryCharacteristicsCache->find({installation, gf}); at != queryCharacteristicsCache->end())
            return at->second;
    QueryTable codes(sys::joinPath(installation, "standard"), "kodtabla");
    std::string key = "GFORMA" + std::string(2, ' ') + cp::upper(gf);
    key.resize(8 + 20, ' ');
    std::string letters = codes.seek("kod", key) ? trimmed(fieldText(*codes.area(), "JELLEMZO")) : std::string();
    if (queryCharacteristicsCache) (*queryCharacteristicsCache)[{installation, gf}] = letters;
    return letters;
}

namespace {

// The stored amount of a row in a column of a form of the period, with the form's unit and
// currency; nullopt when the form has no header there.
struct QueryAmount {
    double value = 0;
    int unit = 0;
    std::string currency;
};

// The unit and currency of a form's header; nullopt when the form has no header there.
std::optional<QueryAmount> formHeader(QueryTable& heads, const std::string& form) {
    if (!heads.seek("tablafej", tableKey(form))) return std::nullopt;
    table::WorkArea& h = *heads.area();
    QueryAmount a;
    a.unit = h.getField(h.fieldPos("MEGYSEG")).asInt(0);
    a.currency = trimmed(fieldText(h, "DNEM"));
    return a;
}

std::optional<QueryAmount> storedAmount(const std::optional<QueryAmount>& header, QueryTable& cells, const std::string& form,
                                        const std::string& row, char column) {
    if (!header) return std::nullopt;
    QueryAmount a = *header;
    if (cells.seek("cella", tableKey(form) + rowKey(row) + column))
        a.value = cells.area()->getField(cells.area()->fieldPos("ERTEK")).asNumber(0);
    return a;
}

// Holds one read run on each table a period's items are read from: their index locks are
// taken once for the period, not once for every look-up.
class QueryReadRuns {
public:
    explicit QueryReadRuns(std::initializer_list<const QueryTable*> tables) {
        for (const QueryTable* t : tables)
            if (t->area()) runs_.push_back(std::make_unique<table::ReadRun>(t->area()->number()));
    }

private:
    std::vector<std::unique_ptr<table::ReadRun>> runs_;
};

}  // namespace

std::string earlierInstallationsRoot() {
    const std::string fallback = sys::folderOf(programFolder());
    const std::string setting = trimmed(INIBOLKIVESZ("korabbi_telepitesek"));
    if (setting.empty()) return fallback;
    const std::string path = term::toUtf8(setting);
    if (!path.starts_with('/') || !sys::folderExists(path)) {
        static std::set<std::string> told;  // once per run, not once per company
        if (told.insert(path).second)
            W_UZENET(term::cp852("A korábbi telepítések mappája (PARAM.INI korabbi_telepitesek) nem létezik: ") + setting +
                     term::cp852(";A program mellett keresi őket."));
        return fallback;
    }
    return path;
}

std::string installationOfYear(int year) {
    if (year == queryTargetYear()) return programFolder();
    const auto found = sys::findPath(sys::joinPath(earlierInstallationsRoot(), "RVD" + queryTwoDigits(year)));
    if (!found || !sys::fileExists(sys::joinPath(*found, "partner.dbf"))) return {};
    return *found;
}

QueryPeriod queryPeriodOf(table::WorkArea& reg, int year, const std::string& installation) {
    QueryPeriod p;
    p.year = year;
    p.code = trimmed(fieldText(reg, "KOD"));
    p.name = trimmed(fieldText(reg, "NEV"));
    p.facts = registerFactsOf(reg);
    p.span = dottedDate(p.facts.start) + "-" + dottedDate(p.facts.end);
    p.installation = installation;
    if (isPeriodCode(p.code)) {
        const std::string folder = sys::joinPath(installation, "P" + p.code);
        p.folder = sys::findPath(folder).value_or(folder);
    }
    if (const int pos = reg.fieldPos("LETSZ"); pos >= 0) p.headcount = reg.getField(pos).asNumber(0);
    if (const int pos = reg.fieldPos("OSZLOPSZAM"); pos >= 0) p.columns = reg.getField(pos).asInt(0);
    p.manyColumns = trimmed(fieldText(reg, "SOKOSZL"));
    p.publishes = trimmed(fieldText(reg, "KOZZETETT")) == "I";
    return p;
}

namespace {

// Whether the period's status store holds a change stamp of the form.
bool queryStamped(QueryTable& stamps, const std::string& form) {
    std::string key = tableKey(form) + "MOD";
    key.resize(8 + 5, ' ');
    return stamps.seek("dokmod", key) && !trimmed(fieldText(*stamps.area(), "TARTALOM")).empty();
}

}  // namespace

bool storedInFolder(const std::string& form, const std::string& folder) {
    QueryTable stamps(folder, "dokmod");
    return queryStamped(stamps, form);
}

bool ELLENORZES(const QueryPeriod& p) {
    if (!p.publishes || p.folder.empty()) return false;
    return LETEZO_FILE(p.folder, "cellak", true) && LETEZO_FILE(p.folder, "tablafej", false) &&
           LETEZO_FILE(p.folder, "bevallas", false) && LETEZO_FILE(p.folder, "tabla", false) &&
           LETEZO_FILE(sys::joinPath(p.installation, "standard"), "kodtabla", false);
}

std::vector<QueryPeriod> IDOSZAKKERES(table::WorkArea& reg, bool onlyCurrent) {
    const int subject = queryTargetYear();
    std::vector<QueryPeriod> out{queryPeriodOf(reg, subject, programFolder())};
    if (onlyCurrent) return out;
    std::string link = trimmed(fieldText(reg, "ELOZOKOD"));
    bool lastYear = reg.getField(reg.fieldPos("ELOZOEV")).asLogical(false);
    int year = subject;
    // A link back to a period already seen would walk round for ever.
    std::set<std::pair<int, std::string>> seen{{subject, out.front().code}};
    while (!link.empty()) {
        if (lastYear) --year;
        if (year < subject - 4) break;
        const std::string installation = installationOfYear(year);
        if (installation.empty() || !seen.insert({year, link}).second) break;
        QueryTable linked(installation, "partner");
        if (!linked.seek("pkod", link)) break;
        table::WorkArea& r = *linked.area();
        QueryPeriod p = queryPeriodOf(r, year, installation);
        if (ELLENORZES(p)) out.push_back(p);
        link = trimmed(fieldText(r, "ELOZOKOD"));
        lastYear = r.getField(r.fieldPos("ELOZOEV")).asLogical(false);
    }
    return out;
}

std::string MS(double value, bool headcount, int unit, const std::string& currency) {
    if (headcount) return ERT_STR(Value(value), " ", ".") + term::cp852(" fő");
    return ERT_STR(Value(value), " ", ".") + " " + ME_CS(unit, 3) + DNEM_CS(currency.empty() ? "HUF" : currency, 2);
}

namespace {

// The items of a period read from its folder.
std::array<std::string, 6> queryReadItems(const QueryPeriod& p, const std::string& characteristics) {
    static const std::string kNone = "---";
    std::array<std::string, 6> items{MS(p.headcount, true), kNone, kNone, kNone, kNone, kNone};
    QueryTable heads(p.folder, "tablafej", QueryTable::Index::Seek), cells(p.folder, "cellak", QueryTable::Index::Seek),
        stamps(p.folder, "dokmod", QueryTable::Index::Seek);
    const QueryReadRuns runs{&heads, &cells, &stamps};
    struct Item {
        char kind;
        const char* row;
    };
    static constexpr Item kItems[] = {{'E', "K4"}, {'E', "K15"}, {'M', "K6"}, {'M', "K2"}, {'M', "K7"}};
    struct Form {
        std::string code;
        std::optional<QueryAmount> header;
    };
    std::map<char, Form> forms;
    for (size_t i = 0; i < std::size(kItems); ++i) {
        const Item& item = kItems[i];
        auto [at, fresh] = forms.try_emplace(item.kind);
        Form& form = at->second;
        if (fresh) {
            form.code = MELYIKTIP(p.year, item.kind, characteristics, p.facts);
            // A form never stored in that period has nothing to show.
            if (!form.code.empty() && !queryStamped(stamps, form.code)) form.code.clear();
            if (!form.code.empty()) form.header = formHeader(heads, form.code);
        }
        if (form.code.empty()) continue;
        const std::string letter = OSZLOPKOD("TO", form.code, std::max(1, p.columns),
                                             p.manyColumns.empty() ? "N" : p.manyColumns);
        if (letter.size() != 1) continue;
        if (const auto amount = storedAmount(form.header, cells, form.code, item.row, letter[0]))
            items[i + 1] = MS(amount->value, false, amount->unit, amount->currency);
    }
    return items;
}

// A period's items as last read, with everything they were read from: the register's facts
// of the period, the characteristics of its form of business and the stamps of its tables.
struct QueryItemsRead {
    int year = 0;
    RegisterFacts facts;
    double headcount = 0;
    int columns = 0;
    std::string manyColumns, characteristics;
    std::vector<table::TableVersion> stamps;
    std::array<std::string, 6> items;

    bool sameSource(const QueryPeriod& p, const std::string& chars, const std::vector<table::TableVersion>& now) const {
        return year == p.year && facts == p.facts && headcount == p.headcount && columns == p.columns &&
               manyColumns == p.manyColumns && characteristics == chars && stamps == now;
    }
};

// By period folder: the comparisons, run one after another over the same companies, read a
// period's tables again only when they changed since.
std::map<std::string, QueryItemsRead>& queryItemsRead() {
    static std::map<std::string, QueryItemsRead> read;
    return read;
}

}  // namespace

std::array<std::string, 6> KIGYUJT(const QueryPeriod& p) {
    const std::string characteristics = queryCharacteristics(p.installation, p.facts.gf);
    if (p.folder.empty()) return queryReadItems(p, characteristics);
    // The stamps are taken before the read: a table written meanwhile is read again next time.
    std::optional<std::vector<table::TableVersion>> stamps = queryTableVersions(p.folder, {"tablafej", "cellak", "dokmod"});
    if (!stamps) {
        queryItemsRead().erase(p.folder);
        return queryReadItems(p, characteristics);
    }
    QueryItemsRead& seen = queryItemsRead()[p.folder];
    if (!seen.sameSource(p, characteristics, *stamps))
        seen = {p.year, p.facts, p.headcount, p.columns, p.manyColumns, characteristics, std::move(*stamps),
                queryReadItems(p, characteristics)};
    return seen.items;
}

}  // namespace vemo
