// Addresses, names and fields of the company's `cimek` rows.
#include "domain/cimek.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "domain/keyed_rows.h"
#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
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

// One row's fields by upper-case name (trimmed texts), every row by its kind as the table's
// order finds it: the first visible row of each kind.
struct CimekSnapshot::Rows {
    std::string folder;
    std::unordered_map<std::string, std::unordered_map<std::string, std::string>> byKind;
    size_t kindWidth = 0;  // the kind's field width: a longer kind is cut to it, as in a seek
};

namespace {

CimekSnapshot::Rows*& activeCimek() {
    static CimekSnapshot::Rows* rows = nullptr;
    return rows;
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
        return read([&fields = row->second](const char* name) {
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
    rows_ = std::make_unique<Rows>();
    rows_->folder = periodFolder();
    if (table::findTableFile(rows_->folder + "/cimek", ".dbf")) {
        KeyedRows rows("CIMEK", "cimek", rows_->folder, "cimek");
        table::WorkArea& a = rows.area();
        const int kindPos = a.fieldPos("TIPUS");
        if (kindPos < 0) return;
        rows_->kindWidth = a.field(kindPos).length;
        table::ReadRun run(a.number());
        for (a.goTop(); !a.eof(); a.skip(1)) {
            const auto [row, added] = rows_->byKind.try_emplace(std::string(trimRight(a.getField(kindPos).asText(""))));
            if (!added) continue;
            for (int i = 0; i < a.fieldCount(); ++i) row->second.emplace(a.field(i).name, fieldText(a, a.field(i).name));
        }
    }
    activeCimek() = rows_.get();
}

CimekSnapshot::~CimekSnapshot() {
    if (rows_) activeCimek() = nullptr;
}

VEMO_FUNCTIONS({
    {"CIMEK_CIM", fnCimekCim, 0, 1, "kind"},
    {"CIMEK_NEV", fnCimekNev, 0, 2, "kind, part"},
    {"CIMADAT", fnCimadat, 2, 3, "kind, field, width"},
});

}  // namespace vemo
