// Addresses, names and fields of the company's `cimek` rows.
#include "domain/cimek.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_map>

#include "domain/keyed_rows.h"
#include "platform/runtime/functions.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/table/table_version.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "platform/values/trim.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

CimekField fieldsOf(table::WorkArea& a) {
    return [&a](const char* name) { return fieldText(a, name); };
}

}  // namespace

// Every row the table's order shows, with its fields by upper-case name (trimmed texts), and
// the first row of each kind as that order finds it.
struct CimekSnapshot::Rows {
    struct Row {
        uint32_t recno = 0;
        bool deleted = false;
        std::string kind;  // upper case, trimmed
        std::unordered_map<std::string, std::string> fields;
    };
    std::string folder;
    table::KeptVersion<table::TableVersion> version;  // of the table read
    std::vector<Row> rows;
    std::unordered_map<std::string, size_t> byKind;
    size_t kindWidth = 0;  // the kind's field width: a longer kind is cut to it, as in a seek
};

namespace {

const CimekSnapshot::Rows*& activeCimek() {
    static const CimekSnapshot::Rows* rows = nullptr;
    return rows;
}

// What the last outermost snapshot read: the next one takes it while the table's files stay
// the same.
std::shared_ptr<const CimekSnapshot::Rows>& lastCimek() {
    static std::shared_ptr<const CimekSnapshot::Rows> rows;
    return rows;
}

std::shared_ptr<const CimekSnapshot::Rows> readCimek(const std::string& folder) {
    auto out = std::make_shared<CimekSnapshot::Rows>();
    out->folder = folder;
    const auto version = table::tableVersion(folder, "cimek", table::VersionFiles::dataAndMemo);
    if (!version) return out;
    KeyedRows rows("CIMEK", "cimek", folder, "cimek");
    table::WorkArea& a = rows.area();
    const int kindPos = a.fieldPos("TIPUS");
    if (kindPos < 0) return out;
    out->kindWidth = a.field(kindPos).length;
    table::ReadRun run(a.number());
    for (a.goTop(); !a.eof(); a.skip(1)) {
        CimekSnapshot::Rows::Row row;
        row.recno = a.recno();
        row.deleted = a.deleted();
        const std::string kind(trimRight(a.getField(kindPos).asText("")));
        row.kind = cp::upper(trimmed(kind));
        for (int i = 0; i < a.fieldCount(); ++i) row.fields.emplace(a.field(i).name, fieldText(a, a.field(i).name));
        out->byKind.try_emplace(kind, out->rows.size());
        out->rows.push_back(std::move(row));
    }
    // The version was taken before the read: a change during it is seen by the next snapshot.
    out->version.readUnder(version);
    return out;
}

// Runs read on the kind's row (or on the current record without a kind); "" when there is none.
std::string onRow(const std::string& kind, const std::function<std::string(const CimekField&)>& read) {
    if (kind.empty()) {
        table::WorkArea* current = table::areas().current();
        return current && !current->eof() ? read(fieldsOf(*current)) : std::string();
    }
    if (const CimekSnapshot::Rows* snapshot = activeCimek(); snapshot && snapshot->folder == periodFolder()) {
        std::string key = cp::upper(kind);
        if (key.size() > snapshot->kindWidth) key.resize(snapshot->kindWidth);
        const auto row = snapshot->byKind.find(std::string(trimRight(key)));
        if (row == snapshot->byKind.end()) return {};
        return read([&fields = snapshot->rows[row->second].fields](const char* name) {
            const auto at = fields.find(name);
            return at == fields.end() ? std::string() : at->second;
        });
    }
    // A period folder from before the address table was added has none: nothing is known.
    if (!table::findTableFile(periodFolder() + "/cimek", ".dbf")) return {};
    KeyedRows rows("CIMEK", "cimek", periodFolder(), "cimek");
    return rows.find({{"TIPUS", cp::upper(kind)}}) ? read(fieldsOf(rows.area())) : std::string();
}

// The texts joined by single blanks, empty ones left out.
std::string joined(std::initializer_list<std::string> parts, const char* between = " ") {
    std::string out;
    for (const std::string& p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out += between;
        out += p;
    }
    return out;
}

Value fnCimekCim(Args& a) { return Value(CIMEK_CIM(std::string(a[0].asText("")))); }
Value fnCimekNev(Args& a) { return Value(CIMEK_NEV(std::string(a[0].asText("")), a[1].asInt(1))); }
Value fnCimadat(Args& a) {
    return Value(CIMADAT(std::string(a[0].asText("")), std::string(a[1].asText()),
                         a[2].isNumber() ? std::optional<int>(a[2].asInt()) : std::nullopt));
}

}  // namespace

std::string formatAddress(const CimekField& f, bool placeOnly) {
    const std::string country = f("ORSZAG");
    const std::string prefix = country.empty() || country == term::cp852("Magyarország") ? "" : country + ", ";
    if (placeOnly) return prefix + f("VAROS");
    std::string line = joined({f("IRSZ"), f("VAROS")}) + ", " + joined({f("UTCA"), f("KTJEL"), f("HSZ")});
    for (const auto& [field, word] : {std::pair{"EP", " ép."}, {"LHAZ", " lház"}, {"EM", " em."}, {"AJTO", ""}})
        if (const std::string v = f(field); !v.empty()) line += " " + v + term::cp852(word);
    if (line == ", ") line.clear();  // a row without an address
    return prefix + line;
}

std::string formatName(const CimekField& f, int part) {
    switch (part) {
        case 0: return f("HNEV");
        case 2: return joined({f("NEV4"), f("NEV5"), f("NEV6")});
        case 3: return joined({f("NEV7"), f("NEV8"), f("NEV9")});
        default: return joined({f("ELOTAG"), f("NEV1"), f("NEV2"), f("NEV3")});
    }
}

std::string CIMEK_CIM(const std::string& kind) {
    const bool place = cp::upper(kind).starts_with("KELT_");
    return onRow(kind, [place](const CimekField& f) { return formatAddress(f, place); });
}

std::string CIMEK_NEV(const std::string& kind, int part) {
    return onRow(kind, [part](const CimekField& f) { return formatName(f, part); });
}

std::string CIMADAT(const std::string& kind, const std::string& field, std::optional<int> width) {
    return onRow(kind, [&field, width](const CimekField& f) {
        std::string value = f(cp::upper(field).c_str());
        if (width) value.resize(static_cast<size_t>(std::max(0, *width)), ' ');
        return value;
    });
}

CimekSnapshot::CimekSnapshot() {
    if (activeCimek()) return;
    const std::string folder = periodFolder();
    std::shared_ptr<const Rows>& last = lastCimek();
    if (last && last->folder == folder &&
        last->version.covers(table::tableVersion(folder, "cimek", table::VersionFiles::dataAndMemo))) {
        rows_ = last;
    } else {
        rows_ = readCimek(folder);
        last = rows_;
    }
    activeCimek() = rows_.get();
}

CimekSnapshot::~CimekSnapshot() {
    if (rows_) activeCimek() = nullptr;
}

std::optional<std::vector<CimekField>> cimekSnapshotRows(const std::string& kind) {
    const CimekSnapshot::Rows* snapshot = activeCimek();
    if (!snapshot || snapshot->folder != periodFolder()) return std::nullopt;
    const std::string wanted = cp::upper(kind);
    std::vector<const CimekSnapshot::Rows::Row*> found;
    for (const CimekSnapshot::Rows::Row& row : snapshot->rows)
        if (!row.deleted && row.kind == wanted) found.push_back(&row);
    std::sort(found.begin(), found.end(), [](const auto* a, const auto* b) { return a->recno < b->recno; });
    std::vector<CimekField> out;
    for (const CimekSnapshot::Rows::Row* row : found)
        out.push_back([&fields = row->fields](const char* name) {
            const auto at = fields.find(name);
            return at == fields.end() ? std::string() : at->second;
        });
    return out;
}

VEMO_FUNCTIONS({
    {"CIMEK_CIM", fnCimekCim, 0, 1, "kind"},
    {"CIMEK_NEV", fnCimekNev, 0, 2, "kind, part"},
    {"CIMADAT", fnCimadat, 2, 3, "kind, field, width"},
});

}  // namespace vemo
