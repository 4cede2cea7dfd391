// The rows of the template tables (`tabla` of the template folder) held in memory for the
// consistency checks: which table has which row, with its data columns, computed columns and
// cell types. Table codes and row ids are compared trimmed and upper-cased.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/work_area.h"

namespace vemo::tools {

struct TemplateRow {
    std::string columns;   // OSZLOP: letters of the columns that hold data
    std::string computed;  // SZAMOLT
    std::string types;     // TIPUS of the row
    uint32_t record = 0;
};

class TemplateRows {
public:
    // Reads every row of the open table (its position is left at the end).
    explicit TemplateRows(table::WorkArea& rows);

    // The row of exactly that table; nullptr when there is none.
    const TemplateRow* row(std::string_view table, std::string_view rowId) const;
    // A row of the table or, for a statement kind (a code beginning with M, E, K or T, such
    // as the kind letter or the two-letter form of a rule), of a table whose code begins
    // with it.
    const TemplateRow* rowOfKind(std::string_view table, std::string_view rowId) const;
    bool hasTable(std::string_view table) const;
    std::vector<std::string> tables() const;
    const std::map<std::string, TemplateRow>* rowsOf(std::string_view table) const;

private:
    std::map<std::string, std::map<std::string, TemplateRow>> tables_;
};

// Statement tables: M, E, K and T kinds and their previous-year copies ("Y" + kind).
bool statementTable(std::string_view code);
// The kind letter of a statement table ("YMA" -> 'M'); 0 for other tables.
char statementKind(std::string_view code);
// Upper case without blanks around.
std::string keyText(std::string_view text);

// A field of a working copy's current record by name; working copies may lack a field, and
// then the number is 0 and nothing is written.
int workFieldNumber(table::WorkArea& a, const char* field);
void putWorkField(table::WorkArea& a, const char* field, const Value& v);

}  // namespace vemo::tools
