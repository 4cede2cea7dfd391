// A table of another company's period or of another installation opened read-only in a work
// area of its own for the life of the object; the caller's selected area stays selected. A
// missing table reads as empty, so a query passes over an incomplete folder.
#pragma once

#include <string>

#include "platform/table/areas.h"
#include "platform/values/value.h"

namespace vemo {

class QueryTable {
public:
    // Without its index the table is read in the file's order only: enough for a table of one
    // record, and one file fewer to open for each company.
    enum class Index { Open, Skip };
    QueryTable(const std::string& folder, const std::string& table, Index index = Index::Open);
    ~QueryTable();
    QueryTable(const QueryTable&) = delete;
    QueryTable& operator=(const QueryTable&) = delete;

    // nullptr when the table is missing or could not be opened.
    table::WorkArea* area() const;
    // Positions on the record with the key in the named order; false when there is none (or
    // the folder has no such index).
    bool seek(const char* order, const std::string& key);

private:
    int number_ = 0;
};

}  // namespace vemo
