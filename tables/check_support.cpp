// Reading the report model for the table checks.
#include "tables/check_support.h"

#include "platform/sys/paths.h"
#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/publikus.h"
#include "tables/report_model.h"

namespace vemo::check {

const Array* row(const std::string& table, const std::string& rowId) { return modelRow(table, rowKey(rowId)); }

std::string dataColumns(const std::string& table, const std::string& rowId) {
    const Array* r = row(table, rowId);
    return r ? cp::upper(trimmed((*r)[sor::Oszlop].asText())) : std::string();
}

bool userRow(const std::string& table, const std::string& rowId) {
    const Array* r = row(table, rowId);
    return r && (*r)[sor::Sajat].asLogical();
}

char cellType(const std::string& table, const std::string& rowId, char column) {
    const Array* r = row(table, rowId);
    std::string types = r ? std::string((*r)[sor::Tipus].asText()) : std::string();
    if (trimmed(types).empty()) types = std::string(tfejItem(table, "tipus").asText());
    const size_t i = static_cast<size_t>(column - 'A');
    return i < types.size() ? static_cast<char>(cp::upperByte(static_cast<uint8_t>(types[i]))) : ' ';
}

Value cell(const std::string& table, const std::string& rowId, char column) {
    return HCELLAADAT(table, Value(rowKey(rowId)), column);
}

std::string cellText(const std::string& table, const std::string& rowId, char column) {
    const Value v = cell(table, rowId, column);
    return v.isText() ? trimmed(v.text()) : std::string();
}

std::string rowTexts(const std::string& table, const std::string& rowId) {
    return trimmed(cellText(table, rowId, 'A') + " " + cellText(table, rowId, 'B'));
}

char kindOf(const std::string& table) {
    const std::string t = cp::upper(trimmed(table));
    if (t.size() > 1 && t[0] == 'Y') return t[1];
    return t.empty() ? ' ' : t[0];
}

bool numericType(char type) { return type == 'N' || type == 'U' || type == 'M' || type == 'F'; }

std::optional<table::TableVersion> ruleTableVersion(const std::string& table) {
    return table::tableVersion(standardFolder(), table, table::VersionFiles::data);
}

}  // namespace vemo::check
