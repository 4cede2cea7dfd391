// A table of another company's period or of another installation opened read-only in a work
// area of its own for the life of the object; the caller's selected area stays selected. A
// missing table reads as empty, so a query passes over an incomplete folder.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/table/table_version.h"
#include "platform/table/areas.h"
#include "platform/values/value.h"

namespace vemo {

class QueryTable {
public:
    // Without its index the table is read in the file's order only: enough for a table of one
    // record, and one file fewer to open for each company. Run: a table only sought by key,
    // read at once: it is not positioned at the open (the first seek positions it), and the
    // look-ups run under the index lock the open took, held until the table closes (the lock
    // is taken once for the open and all of them).
    enum class Index { Open, Skip, Run };
    QueryTable(const std::string& folder, const std::string& table, Index index = Index::Open);
    // The same, and *version is the version the open found the table at (the empty version
    // when it is missing): a read that keeps what it read under a version need not look at
    // the files before the open (table::openVersion).
    QueryTable(const std::string& folder, const std::string& table, Index index, table::VersionFiles files,
               table::TableVersion* version);
    // The table whose version was just taken: opened at the path the version found, without
    // looking for the file again (missing when the version found no data file).
    explicit QueryTable(const table::TableVersion& version, Index index = Index::Open);
    ~QueryTable();
    QueryTable(const QueryTable&) = delete;
    QueryTable& operator=(const QueryTable&) = delete;

    // nullptr when the table is missing or could not be opened.
    table::WorkArea* area() const;
    // Positions on the record with the key in the named order; false when there is none (or
    // the folder has no such index).
    bool seek(const char* order, const std::string& key);

private:
    void open(const std::string& path, Index index);
    int number_ = 0;
};

}  // namespace vemo
