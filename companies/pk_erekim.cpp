// PK_EREKIM_MOD: the extra profit-and-loss rows of a company that files its report on a PK
// form. The rows are defined in the standard folder (`pktabla`, their cells in `pkcellak`)
// and live in the statements "E1" and "E3" and their rounding aids; each is made from the
// statement's row "K2015". Run after every write-back of the company data: the rows are
// added when the company has come to need them and removed when it no longer does, with
// their cells. Row "PKB" of "E1" tells whether they are there.
#include <string>
#include <vector>

#include "companies/company_object.h"
#include "platform/runtime/functions.h"
#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"
#include "shell/records.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

using table::WorkArea;

constexpr const char* kPkTemplateRow = "K2015";
constexpr const char* kPkPresenceRow = "PKB";
// The statements themselves, then their rounding aids.
constexpr const char* kPkPasses[] = {"", "H"};

struct PkRowDefinition {
    std::string table;
    std::string id;
    std::vector<std::pair<std::string, Value>> settings;  // SORREND, KEZDOPOZ, SORINFO, CELLAINFO, JELLEMZO
    bool hasColumns = false;
};

bool pkRowsWanted() {
    return trimmed(callRegistered("MILYENURLAP").asText()).starts_with("PK") && trimmed(caText("BESZALAP")) == "1";
}

std::vector<PkRowDefinition> pkRowDefinitions(WorkArea& definitions) {
    std::vector<PkRowDefinition> out;
    for (definitions.goTop(); !definitions.eof(); definitions.skip(1)) {
        if (definitions.deleted()) continue;
        PkRowDefinition d;
        d.table = trimmed(fieldText(definitions, "TABLA"));
        d.id = trimmed(fieldText(definitions, "SORAZ"));
        for (const char* field : {"SORREND", "KEZDOPOZ", "SORINFO", "CELLAINFO", "JELLEMZO"})
            if (const int pos = definitions.fieldPos(field); pos >= 0) d.settings.emplace_back(field, definitions.getField(pos));
        d.hasColumns = !trimmed(fieldText(definitions, "OSZLOP")).empty();
        out.push_back(std::move(d));
    }
    return out;
}

void putPkField(WorkArea& a, const std::string& field, const Value& v) {
    if (const int pos = a.fieldPos(field); pos >= 0) a.putField(pos, v);
}

// Appends a copy of a record of the same table with the changes named by field; a field the
// table lacks is passed over.
void appendPkRecord(WorkArea& a, const std::vector<Value>& values, const std::vector<std::pair<std::string, Value>>& changes) {
    std::vector<std::pair<int, Value>> byPosition;
    for (const auto& [field, value] : changes)
        if (const int pos = a.fieldPos(field); pos >= 0) byPosition.emplace_back(pos, value);
    model::appendRecordCopy(a, values, byPosition);
}

void addPkRows(WorkArea& rows, WorkArea& cells, WorkArea& cellDefinitions, const std::vector<PkRowDefinition>& definitions) {
    for (const char* pass : kPkPasses) {
        for (const PkRowDefinition& d : definitions) {
            const std::string target = d.table + pass;
            if (!model::seekIn(rows, "egyediaz", tableKey(target) + rowKey(kPkTemplateRow))) continue;
            std::vector<std::pair<std::string, Value>> changes = d.settings;
            changes.emplace_back("SORAZ", Value(d.id));
            if (!d.hasColumns) {
                changes.emplace_back("OSZLOP", Value(std::string()));
                changes.emplace_back("SZAMOLT", Value(std::string()));
            }
            appendPkRecord(rows, model::recordValues(rows), changes);
        }
        std::vector<std::vector<Value>> definedCells;
        for (cellDefinitions.goTop(); !cellDefinitions.eof(); cellDefinitions.skip(1))
            if (!cellDefinitions.deleted()) definedCells.push_back(model::recordValues(cellDefinitions));
        const int code = cellDefinitions.fieldPos("TABLA");
        for (const std::vector<Value>& defined : definedCells) {
            // The definition's fields by name: `pkcellak` has the layout of `cellak`.
            std::vector<std::pair<std::string, Value>> fields;
            for (int i = 0; i < cellDefinitions.fieldCount(); ++i)
                fields.emplace_back(cellDefinitions.field(i).name,
                                    i == code ? Value(std::string(trimmed(defined[static_cast<size_t>(i)].asText())) + pass) : defined[static_cast<size_t>(i)]);
            const table::AreaSelection selected(cells.number());
            ADD_REC();
            REC_LOCK();
            for (const auto& [field, value] : fields) putPkField(cells, field, value);
            cells.unlockRecord(cells.recno());
        }
    }
}

void removePkRows(WorkArea& rows, WorkArea& cells, const std::vector<PkRowDefinition>& definitions) {
    for (const char* pass : kPkPasses)
        for (const PkRowDefinition& d : definitions) {
            const std::string key = tableKey(d.table + pass) + rowKey(d.id);
            {
                const table::AreaSelection selected(rows.number());
                if (model::seekIn(rows, "egyediaz", key)) RECTORL();
            }
            const table::AreaSelection selected(cells.number());
            while (model::seekIn(cells, "cella", key)) RECTORL();
        }
}

void PK_EREKIM_MOD() {
    model::OpenTables open("PK_EREKIM_MOD");
    WorkArea* rows = open.open("tabla", periodFolder(), "PKTABLA_SOROK");
    WorkArea* cells = rows ? open.open("cellak", periodFolder(), "PKCELLAK_CELLAK") : nullptr;
    WorkArea* definitions = cells ? open.open("pktabla", standardFolder(), "PKTABLA_DEF") : nullptr;
    WorkArea* cellDefinitions = definitions ? open.open("pkcellak", standardFolder(), "PKCELLAK_DEF") : nullptr;
    if (!cellDefinitions) return;
    const std::vector<PkRowDefinition> rowDefinitions = pkRowDefinitions(*definitions);
    if (rowDefinitions.empty()) return;
    const bool present = model::seekIn(*rows, "egyediaz", tableKey("E1") + rowKey(kPkPresenceRow));
    const bool wanted = pkRowsWanted();
    if (wanted == present) return;
    for (const char* code : {"E1", "E3", "E1H", "E3H"}) HASHTABLATOROL(code);
    if (wanted) addPkRows(*rows, *cells, *cellDefinitions, rowDefinitions);
    else removePkRows(*rows, *cells, rowDefinitions);
}

Value fnPkErekimMod(Args&) {
    PK_EREKIM_MOD();
    return {};
}

VEMO_FUNCTIONS({{"PK_EREKIM_MOD", fnPkErekimMod, 0, 0, ""}});

}  // namespace
}  // namespace vemo
