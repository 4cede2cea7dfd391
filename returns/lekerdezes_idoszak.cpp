// The periods a query reads and their items: the register records of this and earlier
// installations, reached through the previous-period links, and each period's figures read
// from its own folder. Everything outside the open company is opened read-only.
#include <algorithm>
#include <map>
#include <set>
#include <span>

#include "companies/period_folder.h"
#include "domain/cella.h"
#include "domain/elozo_kapcsolat.h"
#include "domain/wording.h"
#include "platform/sys/dirs.h"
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

// What one query run looks up once, not once for every company: the characteristics by
// installation and form of business (a comparison over many companies opens each code table
// once), and the names in each installation folder, in which the period folders are found.
// Nothing of it outlives the run: the next run sees folders and code tables as they are then.
struct QueryRunLookups {
    std::map<std::pair<std::string, std::string>, std::string> characteristics;
    std::map<std::string, std::vector<sys::FolderEntry>> folderNames;
};
static QueryRunLookups* queryRunLookups = nullptr;

QueryRun::QueryRun() : outer_(queryRunLookups) {
    static thread_local QueryRunLookups lookups;
    if (!outer_) {
        lookups = {};
        queryRunLookups = &lookups;
    }
}
QueryRun::~QueryRun() {
    if (!outer_) {
        *queryRunLookups = {};
        queryRunLookups = nullptr;
    }
}

std::string queryCharacteristics(const std::string& installation, const std::string& gf) {
    if (gf.empty()) return {};
    if (queryRunLookups)
        if (const auto at = queryRunLookups->characteristics.find({installation, gf}); at != queryRunLookups->characteristics.end())
            return at->second;
    QueryTable codes(sys::joinPath(installation, "standard"), "kodtabla");
    std::string key = "GFORMA" + std::string(2, ' ') + cp::upper(gf);
    key.resize(8 + 20, ' ');
    std::string letters = codes.seek("kod", key) ? trimmed(fieldText(*codes.area(), "JELLEMZO")) : std::string();
    if (queryRunLookups) queryRunLookups->characteristics[{installation, gf}] = letters;
    return letters;
}

namespace {

// The folder of a name in an installation as the file system spells it: the name as written,
// else any spelling of it in another case (as sys::findPath finds it); the name as written
// when there is none. In a run each installation is listed once, not looked up per company.
std::string queryFolderIn(const std::string& installation, const std::string& name) {
    const std::string written = sys::joinPath(installation, name);
    if (!queryRunLookups) return sys::findPath(written).value_or(written);
    auto listed = queryRunLookups->folderNames.find(installation);
    if (listed == queryRunLookups->folderNames.end())
        listed = queryRunLookups->folderNames.emplace(installation, sys::listFolder(installation)).first;
    const std::vector<sys::FolderEntry>& names = listed->second;
    if (std::ranges::any_of(names, [&](const sys::FolderEntry& e) { return e.name == name; })) return written;
    const std::string wanted = cp::upper(name);
    for (const sys::FolderEntry& e : names)
        if (e.name.size() == name.size() && cp::upper(e.name) == wanted) return sys::joinPath(installation, e.name);
    return written;
}

}  // namespace

namespace {

// The stored amount of a row in a column of a form of the period, with the form's unit and
// currency; nullopt when the form has no header there.
struct QueryAmount {
    double value = 0;
    int unit = 0;
    std::string currency;
};

std::optional<QueryAmount> storedAmount(const std::optional<QueryAmount>& header, QueryTable& cells, const std::string& form,
                                        const std::string& row, char column) {
    if (!header) return std::nullopt;
    QueryAmount a = *header;
    if (cells.seek("cella", tableKey(form) + rowKey(row) + column))
        a.value = cells.area()->getField(cells.area()->fieldPos("ERTEK")).asNumber(0);
    return a;
}

}  // namespace

std::string earlierInstallationsRoot() {
    const std::string fallback = sys::folderOf(programFolder());
    const std::string setting = trimmed(INIBOLKIVESZ("korabbi_telepitesek"));
    if (setting.empty()) return fallback;
    const std::string path = term::toUtf8(setting);
    if (!path.starts_with('/') || !sys::folderExists(path)) {
        // Once per run, not once per company.
        W_UZENET_EGYSZER(term::cp852("A korábbi telepítések mappája (PARAM.INI korabbi_telepitesek) nem létezik: ") +
                         setting + term::cp852(";A program mellett keresi őket."));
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
    if (isPeriodCode(p.code)) p.folder = queryFolderIn(installation, "P" + p.code);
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

// What the items of a period folder are read from, in this order: its cells with their index
// (they are sought through it), its header table and its status store (read from their top:
// the stamps of their data files tell every change). A missing table has the empty version.
enum QueryItemTable : size_t { kQueryCells, kQueryHeaders, kQueryStore };
struct QueryItemTableFiles {
    const char* name;
    table::VersionFiles files;
};
constexpr QueryItemTableFiles kQueryItemTables[] = {
    {"cellak", table::VersionFiles::dataAndIndex}, {"tablafej", table::VersionFiles::data}, {"dokmod", table::VersionFiles::data}};

std::vector<table::TableVersion> queryItemVersions(const std::string& folder) {
    std::vector<table::TableVersion> v;
    for (const QueryItemTableFiles& t : kQueryItemTables)
        v.push_back(table::tableVersion(folder, t.name, t.files).value_or(table::TableVersion{}));
    return v;
}

// How the items' tables are opened: where their versions, taken before the read, found them;
// or, with no versions taken, by their names in the folder, each open recording the version
// it found (a table the read does not open keeps the empty one).
class QueryItemTables {
public:
    QueryItemTables(const std::string& folder, std::vector<table::TableVersion>& versions, bool taken)
        : folder_(folder), versions_(versions), taken_(taken) {
        versions_.resize(std::size(kQueryItemTables));
    }
    QueryTable open(QueryItemTable which, QueryTable::Index index) const {
        if (taken_) return QueryTable(versions_[which], index);
        return QueryTable(folder_, kQueryItemTables[which].name, index, kQueryItemTables[which].files, &versions_[which]);
    }

private:
    const std::string& folder_;
    std::vector<table::TableVersion>& versions_;
    bool taken_;
};

// A form of the period the items are read from: its code ("" when it cannot be determined or
// the period never stored it) and its header's unit and currency.
struct QueryForm {
    char kind;
    std::string code;
    std::optional<QueryAmount> header;
};

// Clears the code of each form the period's status store holds no change stamp of (a form
// never stored there has nothing to show). The store holds a few records a form: read from
// its top, which spares opening its index for every company.
void queryKeepStoredForms(const QueryItemTables& tables, std::span<QueryForm> forms) {
    QueryTable stamps = tables.open(kQueryStore, QueryTable::Index::Skip);
    table::WorkArea* a = stamps.area();
    std::vector<bool> stored(forms.size(), false);
    std::vector<std::string> keys;
    for (const QueryForm& f : forms) keys.push_back(f.code.empty() ? std::string() : tableKey(f.code));
    // The walk ends on the record of the last form found: a step past the last record would
    // read the record count again for records appended meanwhile.
    size_t missing = std::ranges::count_if(forms, [](const QueryForm& f) { return !f.code.empty(); });
    if (a) {
        const int kod = a->fieldPos("KOD"), kind = a->fieldPos("TIPUS"), content = a->fieldPos("TARTALOM");
        if (kod >= 0 && kind >= 0 && content >= 0)
            while (missing > 0 && !a->eof()) {
                if (trimmed(a->fieldBytes(kind)) == "MOD" && !trimmed(a->fieldBytes(content)).empty())
                    for (size_t i = 0; i < forms.size(); ++i)
                        if (!stored[i] && !keys[i].empty() && a->fieldBytes(kod) == keys[i]) {
                            stored[i] = true;
                            --missing;
                        }
                if (missing > 0) a->skip(1);
            }
    }
    for (size_t i = 0; i < forms.size(); ++i)
        if (!stored[i]) forms[i].code.clear();
}

// The unit and currency of each form's header, read through the header table from its top
// (the program's own forms come first) until every form has its header.
void queryReadHeaders(const QueryItemTables& tables, std::span<QueryForm> forms) {
    size_t missing = std::ranges::count_if(forms, [](const QueryForm& f) { return !f.code.empty(); });
    if (missing == 0) return;
    QueryTable heads = tables.open(kQueryHeaders, QueryTable::Index::Skip);
    table::WorkArea* h = heads.area();
    if (!h) return;
    const int code = h->fieldPos("TABLA"), unit = h->fieldPos("MEGYSEG"), currency = h->fieldPos("DNEM");
    if (code < 0 || unit < 0 || currency < 0) return;
    std::vector<std::string> keys;
    for (const QueryForm& f : forms) keys.push_back(f.code.empty() ? std::string() : tableKey(f.code));
    // Ends on the record of the last header found, as the walk of the status store does.
    while (missing > 0 && !h->eof()) {
        for (size_t i = 0; i < forms.size(); ++i)
            if (QueryForm& f = forms[i]; !f.code.empty() && !f.header && h->fieldBytes(code) == keys[i]) {
                QueryAmount a;
                a.unit = h->getField(unit).asInt(0);
                a.currency = trimmed(h->fieldBytes(currency));
                f.header = a;
                --missing;
            }
        if (missing > 0) h->skip(1);
    }
}

// The items of a period read from its folder's tables.
std::array<std::string, 6> queryReadItems(const QueryPeriod& p, const std::string& characteristics,
                                          const QueryItemTables& tables) {
    static const std::string kNone = "---";
    std::array<std::string, 6> items{MS(p.headcount, true), kNone, kNone, kNone, kNone, kNone};
    // A register record without a period code has no folder of its own to read.
    if (p.folder.empty()) return items;
    struct Item {
        size_t form;  // into forms below
        const char* row;
    };
    static constexpr Item kItems[] = {{0, "K4"}, {0, "K15"}, {1, "K6"}, {1, "K2"}, {1, "K7"}};
    std::array<QueryForm, 2> forms{QueryForm{'E', {}, {}}, QueryForm{'M', {}, {}}};
    for (QueryForm& f : forms) f.code = MELYIKTIP(p.year, f.kind, characteristics, p.facts);
    if (std::ranges::all_of(forms, [](const QueryForm& f) { return f.code.empty(); })) return items;
    queryKeepStoredForms(tables, forms);
    queryReadHeaders(tables, forms);
    if (std::ranges::none_of(forms, [](const QueryForm& f) { return f.header.has_value(); })) return items;
    // Opened positioned nowhere: the seeks position it. The open and the period's look-ups are
    // one read run: the index lock is taken once, not at every one.
    QueryTable cells = tables.open(kQueryCells, QueryTable::Index::Run);
    for (size_t i = 0; i < std::size(kItems); ++i) {
        const QueryForm& form = forms[kItems[i].form];
        if (form.code.empty()) continue;
        const std::string letter = OSZLOPKOD("TO", form.code, std::max(1, p.columns),
                                             p.manyColumns.empty() ? "N" : p.manyColumns);
        if (letter.size() != 1) continue;
        if (const auto amount = storedAmount(form.header, cells, form.code, kItems[i].row, letter[0]))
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

// The common data's mark as last read, by folder, with the stamp of the table it was read
// from (taken before the read): read again only when the table changed since.
struct QueryCommonDataRead {
    std::vector<table::TableVersion> stamps;
    bool complete = false;
};

std::map<std::string, QueryCommonDataRead>& queryCommonDataRead() {
    static std::map<std::string, QueryCommonDataRead> read;
    return read;
}

}  // namespace

bool commonDataComplete(const std::string& folder) {
    std::map<std::string, QueryCommonDataRead>& read = queryCommonDataRead();
    const auto kept = read.find(folder);
    // The version is taken before the read where a mark is kept to compare it with; else the
    // open takes it, with no look at the file before.
    std::vector<table::TableVersion> stamps(1);
    if (kept != read.end()) {
        stamps = table::tableVersions(folder, {"adat"}, table::VersionFiles::data);
        if (table::settled(stamps) && kept->second.stamps == stamps) return kept->second.complete;
    }
    // Opened where its version found it: the folder is not searched for the table again.
    QueryTable adat = kept != read.end() ? QueryTable(stamps.front(), QueryTable::Index::Skip)
                                         : QueryTable(folder, "adat", QueryTable::Index::Skip, table::VersionFiles::data, &stamps.front());
    table::WorkArea* a = adat.area();  // on its first record since the open
    const bool complete = a && !a->eof() && fieldText(*a, "CEG_ADAT").find('O') != std::string::npos;
    if (table::settled(stamps)) read[folder] = {std::move(stamps), complete};
    else read.erase(folder);
    return complete;
}

void forgetQueryReads() {
    queryItemsRead().clear();
    queryCommonDataRead().clear();
}

std::array<std::string, 6> KIGYUJT(const QueryPeriod& p) {
    const std::string characteristics = queryCharacteristics(p.installation, p.facts.gf);
    std::vector<table::TableVersion> stamps;
    if (p.folder.empty()) return queryReadItems(p, characteristics, QueryItemTables(p.folder, stamps, false));
    std::map<std::string, QueryItemsRead>& read = queryItemsRead();
    const auto kept = read.find(p.folder);
    if (kept == read.end()) {
        // Nothing kept of the folder to compare with: the read opens the tables with no look
        // at them before, and what it read is kept under the versions its opens found.
        std::array<std::string, 6> items = queryReadItems(p, characteristics, QueryItemTables(p.folder, stamps, false));
        if (table::settled(stamps))
            read[p.folder] = {p.year, p.facts, p.headcount, p.columns, p.manyColumns, characteristics, std::move(stamps), items};
        return items;
    }
    // The versions are taken before the read: a table written meanwhile is read again next
    // time. The read opens each table at the path its version found.
    stamps = queryItemVersions(p.folder);
    if (!table::settled(stamps)) {
        read.erase(kept);
        return queryReadItems(p, characteristics, QueryItemTables(p.folder, stamps, true));
    }
    QueryItemsRead& seen = kept->second;
    if (!seen.sameSource(p, characteristics, stamps)) {
        std::array<std::string, 6> items = queryReadItems(p, characteristics, QueryItemTables(p.folder, stamps, true));
        seen = {p.year, p.facts, p.headcount, p.columns, p.manyColumns, characteristics, std::move(stamps), std::move(items)};
    }
    return seen.items;
}

}  // namespace vemo
