// What the table checks read of the report model for one row: its texts, data columns, cell
// types and values, and the kind of table (statement family, tax sheet, rounding aid).
#pragma once

#include <optional>
#include <string>

#include "platform/table/table_version.h"
#include "platform/values/value.h"

namespace vemo::check {

// The model row of a table; nullptr when absent.
const Array* row(const std::string& table, const std::string& rowId);
// Column letters that hold data in the row ("" when none or no row).
std::string dataColumns(const std::string& table, const std::string& rowId);
bool userRow(const std::string& table, const std::string& rowId);
// The type letter of a column of the row (the header's when the row has none).
char cellType(const std::string& table, const std::string& rowId, char column);
Value cell(const std::string& table, const std::string& rowId, char column);
// A text cell trimmed ("" for other values).
std::string cellText(const std::string& table, const std::string& rowId, char column);
// Texts of columns A and B trimmed and joined by a blank.
std::string rowTexts(const std::string& table, const std::string& rowId);
// The kind letter of a table (its first letter after a "Y" prefix).
char kindOf(const std::string& table);
bool numericType(char type);

// The version of a rule table of the standard folder (`ellenorz`, `elojel`) that the checks keep
// read across runs; nullopt when it is missing. Only the data file counts: what is kept of a
// table is read from its fields, never from its memo texts.
std::optional<table::TableVersion> ruleTableVersion(const std::string& table);

}  // namespace vemo::check
