// TABLAMASOL and TABLATOROL over the period folder's report tables, each in a work area of its
// own; the caller's areas stay where they stand.
#include "tables/tablamasol.h"

#include <vector>

#include "platform/runtime/functions.h"
#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "shell/records.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

using table::WorkArea;

// The tables of a report table in the company database, with the order whose key starts with
// the table code.
struct Part {
    const char* table;
    const char* order;
    bool head;  // deleted only with the heads
};
constexpr Part kParts[] = {
    {"tablafej", "tablafej", true}, {"tabfej", "tabfej", true}, {"kodtab", "kodtab", false},
    {"tabla", "egyediaz", false},   {"cellak", "tabla", false},
};

std::vector<std::string> withSubTables(const std::string& key) {
    std::vector<std::string> codes{key};
    model::OpenTables open("TABLATOROL");
    WorkArea* links = open.open("kistabla", standardFolder(), "TTKISTABLA");
    if (!links || !model::seekIn(*links, "fotabla", key)) return codes;
    for (; !links->eof() && tableKey(fieldText(*links, "FOTABLA")) == key; links->skip(1))
        codes.push_back(tableKey(fieldText(*links, "KISTABLA")));
    return codes;
}

}  // namespace

bool TABLAMASOL(const std::string& from, const std::string& to, const std::string& columnsIn, bool all) {
    const std::string source = tableKey(from), target = tableKey(to);
    model::OpenTables open("TABLAMASOL");
    std::string columns = columnsIn;
    for (const Part& part : kParts) {
        if (!part.head && !all) continue;
        WorkArea* a = open.open(part.table, periodFolder(), std::string("TM") + part.table);
        if (!a) continue;
        std::vector<std::vector<Value>> records = model::recordsOfTable(*a, part.order, source);
        if (std::string(part.table) == "tablafej") {
            if (records.empty()) return false;
            if (columns.empty()) {
                const size_t types = trimmed(records.front()[static_cast<size_t>(a->fieldPos("TIPUS"))].asText()).size();
                columns = std::string(kColumnLetters.substr(0, std::min(types, kColumnLetters.size())));
            }
        }
        if (std::string(part.table) == "cellak") {
            const size_t column = static_cast<size_t>(a->fieldPos("CELLA"));
            std::erase_if(records, [&](const std::vector<Value>& r) {
                const std::string letter = trimmed(r[column].asText());
                return letter.empty() || columns.find(letter) == std::string::npos;
            });
        }
        const int code = a->fieldPos("TABLA");
        for (const std::vector<Value>& values : records) model::appendRecordCopy(*a, values, {{code, Value(target)}});
    }
    return true;
}

bool copyTemplateTable(const std::string& table) {
    const std::string key = tableKey(table);
    model::OpenTables open("TABLAMASOL");
    const std::string templates = sys::joinPath(programFolder(), "etalon");
    for (const Part& part : kParts) {
        if (std::string(part.table) == "kodtab") continue;  // code bindings belong to the statements
        WorkArea* from = open.open(part.table, templates, std::string("TE") + part.table);
        WorkArea* to = open.open(part.table, periodFolder(), std::string("TM") + part.table);
        if (!from || !to) return false;
        const std::vector<std::vector<Value>> records = model::recordsOfTable(*from, part.order, key);
        if (std::string(part.table) == "tablafej" && records.empty()) return false;
        // Field by field of the same name: a company folder made by an older release may lay
        // its tables out otherwise than the template folder.
        std::vector<int> into;
        for (int i = 0; i < from->fieldCount(); ++i) into.push_back(to->fieldPos(from->field(i).name));
        const table::AreaSelection selected(to->number());
        for (const std::vector<Value>& values : records) {
            ADD_REC();
            REC_LOCK();
            for (size_t i = 0; i < into.size(); ++i)
                if (into[i] >= 0) to->putField(into[i], values[i]);
            to->unlockRecord(to->recno());
        }
    }
    return true;
}

void TABLATOROL(const std::string& table, bool heads) {
    const std::string key = tableKey(table);
    HASHTABLATOROL(key);
    const std::vector<std::string> codes = withSubTables(key);
    model::OpenTables open("TABLATOROL");
    for (const Part& part : kParts) {
        if (part.head && !heads) continue;
        WorkArea* a = open.open(part.table, periodFolder(), std::string("TT") + part.table);
        if (!a) continue;
        const table::AreaSelection selected(a->number());
        for (const std::string& code : codes)
            while (model::seekIn(*a, part.order, code) && tableKey(fieldText(*a, "TABLA")) == code) RECTORL();
    }
}

namespace {

Value fnTablamasol(Args& a) {
    return Value(TABLAMASOL(a.text(0), a.text(1), a.text(2), !a.has(3) || a[3].asLogical()));
}
Value fnTablatorol(Args& a) {
    TABLATOROL(a.text(0), !a.has(1) || a[1].asLogical());
    return {};
}

}  // namespace

VEMO_FUNCTIONS({
    {"TABLAMASOL", fnTablamasol, 2, 4, "from, to, columns, all"},
    {"TABLATOROL", fnTablatorol, 1, 2, "table, heads"},
});

}  // namespace vemo
