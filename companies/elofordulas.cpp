// ELOFORDULAS: the list of earlier entries of an address kind: the record itself, related
// records of this period (signatories, the sender, the company, the sending organisation) and
// the same kind in the other periods of the register; a chosen entry fills the working copy
// and is written at once. Reads `partner` of the program folder and `cimek` of every period
// folder (read-only); writes this period's `cimek`.
#include <algorithm>

#include "companies/nevek_cimek_rows.h"
#include "companies/period_folder.h"
#include "domain/cimek.h"
#include "platform/runtime/functions.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/term/input.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "ui/tbrtomb.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

constexpr const char* kElofordulasOwner = "ELOFORDULAS";

struct Entry {
    std::string tag;  // "rogzitett", "alairo", "bekuldo", "szekhely", "bekuldo_sz", "Q", "X" (a heading)
    std::string text, address, identifier;
    CimekRow row;     // the record the entry takes from
};

bool organisationKind(const std::string& kind) {
    return kind == "BEKULDO_SZ" || kind == "KONYVELO_SZ" || kind == "KVIZSGALO_SZ";
}
bool nameByHnev(const std::string& kind) { return organisationKind(kind) || kind == "BEKULDO_PK"; }

std::string entryName(const CimekRow& r, bool organisation) {
    return formatName([&r](const char* f) { return r.text(f); }, organisation ? 0 : 1);
}
std::string entryAddress(const CimekRow& r) {
    return formatAddress([&r](const char* f) { return r.text(f); }, false);
}

Entry entryOf(const std::string& tag, const CimekRow& r, bool organisation, bool withAddress = true) {
    return {tag, entryName(r, organisation), withAddress ? entryAddress(r) : std::string(), withAddress ? r.text("AZON1") : std::string(), r};
}

void heading(std::vector<Entry>& list, const char* text) { list.push_back({"X", term::cp852(text), {}, {}, {}}); }

// The same kind in the other periods of the register, each name and address once.
void otherPeriods(const std::string& kind, std::vector<Entry>& list) {
    const bool organisation = nameByHnev(kind);
    const auto listed = [&](const Entry& e) {
        return std::any_of(list.begin(), list.end(), [&](const Entry& l) {
            return l.tag != "X" && cp::upper(l.text) == cp::upper(e.text) &&
                   (kind == "BEKULDO_PK" || cp::upper(l.address) == cp::upper(e.address));
        });
    };
    std::vector<std::string> codes;
    {
        table::AreaSelection keep(table::areas().selected());
        DBOPEN(kElofordulasOwner, "partner", programFolder(), "EPARTNER", false, true, true);
        table::WorkArea& p = *table::areas().current();
        p.setFilter({});
        const std::string own = sys::folderOf(periodFolder() + "/x");
        for (p.goTop(); !p.eof(); p.skip(1))
            if (const std::string code = fieldText(p, "KOD"); isPeriodCode(code) && periodFolderOf(code) != own) codes.push_back(code);
        DBCLOSE(kElofordulasOwner, "EPARTNER");
    }
    bool headed = false;
    for (const std::string& code : codes) {
        const std::string folder = periodFolderOf(code);
        if (!sys::fileExists(sys::joinPath(folder, "cimek.dbf"))) continue;
        table::AreaSelection keep(table::areas().selected());
        DBOPEN(kElofordulasOwner, "cimek", folder, "ECIMEK", false, true, true);
        table::WorkArea& a = *table::areas().current();
        a.setOrder(a.findOrder("cimek"));
        if (a.seek(Value(cp::upper(kind) + " "), false, false)) {
            CimekRow r;
            for (int i = 0; i < a.fieldCount(); ++i) r.fields[a.field(i).name] = a.getField(i);
            r.record = a.recno();
            r.fields["_FOLDER"] = Value(folder);
            Entry e = entryOf("Q", r, organisation, kind != "BEKULDO_PK");
            if (!e.text.empty() && !listed(e)) {
                if (!headed) heading(list, "Továbbiak:");
                headed = true;
                list.push_back(std::move(e));
            }
        }
        DBCLOSE(kElofordulasOwner, "ECIMEK");
    }
}

std::vector<Entry> entries(const std::string& kind) {
    std::vector<Entry> list;
    const bool organisation = nameByHnev(kind);
    if (const CimekRow own = readKind(kind); own.record && !entryName(own, organisation).empty())
        list.push_back(entryOf("rogzitett", own, organisation, kind != "BEKULDO_PK"));
    if (kind == "BEKULDO" || kind == "KONYVELO") {
        const std::vector<CimekRow> signatories = readAll("ALAIRO");
        if (!signatories.empty() && !entryName(signatories[0], false).empty()) heading(list, "Aláíró(k):");
        for (const CimekRow& s : signatories)
            if (!entryName(s, false).empty()) list.push_back(entryOf("alairo", s, false));
    }
    if (kind == "KVIZSGALO" || kind == "KONYVELO")
        if (const CimekRow sender = readKind("BEKULDO"); sender.record && !entryName(sender, false).empty()) {
            heading(list, "Beszámolót megküldő:");
            list.push_back(entryOf("bekuldo", sender, false));
        }
    if (kind == "BEKULDO_SZ" || kind == "KONYVELO_SZ") {
        const std::optional<CompanyObject> ca = CompanyObject::of();
        if (const CimekRow seat = readKind("SZEKHELY"); seat.record && ca && !ca->trimmed("CEGNEV").empty()) {
            heading(list, "Beszámolást teljesítő szervezet:");
            Entry e{"szekhely", ca->trimmed("CEGNEV"), entryAddress(seat), ca->trimmed("ADOIG"), seat};
            list.push_back(std::move(e));
        }
    }
    if (kind == "KONYVELO_SZ" || kind == "KVIZSGALO_SZ")
        if (const CimekRow sending = readKind("BEKULDO_SZ"); sending.record && !entryName(sending, true).empty()) {
            heading(list, "Beszámolót megküldő szervezet:");
            list.push_back(entryOf("bekuldo_sz", sending, true));
        }
    otherPeriods(kind, list);
    return list;
}

// The working copy takes the chosen entry's names, address, opinion and date; identifiers by
// the kind's rules.
void take(const std::string& kind, const Entry& e) {
    const CimekRow& r = e.row;
    const auto copy = [&r](const char* field) {
        const auto it = r.fields.find(field);
        if (it != r.fields.end()) workingField(field) = it->second;
    };
    for (const char* f : {"ELOTAG", "HNEV", "NEV1", "NEV2", "NEV3", "NEV4", "NEV5", "NEV6", "NEV7", "NEV8", "NEV9", "ORSZAG",
                          "IRSZ", "VAROS", "UTCA", "KTJEL", "HSZ", "EP", "LHAZ", "EM", "AJTO", "MINOSEG", "DATUM"})
        copy(f);
    const bool ids = (kind == "BEKULDO" && (e.tag == "Q" || e.tag == "alairo")) ||
                     ((kind == "KONYVELO" || kind == "KVIZSGALO") && e.tag == "Q") || organisationKind(kind);
    if (ids) {
        copy("AZON1");
        if (organisationKind(kind)) copy("AZON2");
    } else {
        workingField("AZON1") = Value(std::string(20, ' '));
        workingField("AZON2") = Value(std::string(20, ' '));
    }
    if (e.tag == "szekhely") {
        const std::optional<CompanyObject> ca = CompanyObject::of();
        std::string name = ca ? ca->text("CEGNEV") : std::string(), tax = ca ? ca->text("ADOIG") : std::string(),
                    registry = ca ? ca->text("CEGJEGYZEK") : std::string();
        name.resize(250, ' ');
        tax.resize(20, ' ');
        registry.resize(20, ' ');
        workingField("HNEV") = Value(name);
        workingField("AZON1") = Value(tax);
        workingField("AZON2") = Value(registry);
        workingField("ORSZAG") = Value(term::cp852("Magyarország"));
    }
}

std::string listLine(const Entry& e) {
    if (e.tag == "X") return e.text + " " + std::string(std::max<int>(0, 40 - static_cast<int>(e.text.size())), '\xC4');
    std::string line = (e.tag == "rogzitett" ? "" : "  ") + e.text;
    if (!e.address.empty()) line += "  (" + e.address + ")";
    if (!e.identifier.empty()) line += term::cp852("  Az.: ") + e.identifier;
    return line;
}

Value fnElofordulas(Args& a) { return Value(ELOFORDULAS(std::string(a[0].asText("")), a[1].asLogical(false))); }

}  // namespace

bool ELOFORDULAS(const std::string& rawKind, bool fromKey) {
    const std::string kind = cp::upper(rawKind);
    const std::vector<Entry> list = entries(kind);
    const bool choosable = std::any_of(list.begin(), list.end(), [](const Entry& e) { return e.tag != "X"; });
    if (!choosable) {
        if (fromKey) W_UZENET(term::cp852("Üres választék lista (jelenleg)."));
        return fromKey;
    }
    Array items;
    for (const Entry& e : list) items.push_back(Value::array({Value(listLine(e))}));
    TbrTombParam p;
    p.always = true;
    p.buttons = {{term::cp852("[Kiválaszt(Enter)]"), Value(13), true, false, -1}, {term::cp852("[Kilépés(Esc)]"), Value(27), true, false, -1}};
    int chosen = 0;
    // A heading cannot be chosen: the list stays open on it.
    for (;;) {
        chosen = TBRTOMB(items, p);
        if (chosen == 0 || list[static_cast<size_t>(chosen - 1)].tag != "X") break;
        p.start = chosen;
    }
    if (chosen == 0) return false;
    const Entry& e = list[static_cast<size_t>(chosen - 1)];
    if (e.tag == "rogzitett") return false;
    take(kind, e);
    storeWorkingCopy(kind);
    if (fromKey) term::input().keyboard(std::string(1, '\r'));
    return true;
}

VEMO_FUNCTIONS({{"ELOFORDULAS", fnElofordulas, 1, 2, "kind, from key"}});

}  // namespace vemo
