// The company's addresses, persons and places of signing (`cimek` of the open period, one row
// per kind, found by its upper-case kind): the one-line address of a kind (CIMEK_CIM), a name
// (CIMEK_NEV) and one field (CIMADAT). Without a kind each reads the current record of the
// current work area (callers standing on a `cimek` row). A missing row gives an empty text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vemo {

// The formats over any source of a record's fields (trimmed texts by field name): the
// one-line address (a place of signing: only the country and the city) and a name part.
using CimekField = std::function<std::string(const char* field)>;
std::string formatAddress(const CimekField& field, bool placeOnly);
std::string formatName(const CimekField& field, int part);

std::string CIMEK_CIM(const std::string& kind);
// part 0 the organisation's name; 1 title and the first name, 2 the second, 3 the third.
std::string CIMEK_NEV(const std::string& kind, int part = 1);
// The field (name in any case) trimmed, and with a width cut or padded to it.
std::string CIMADAT(const std::string& kind, const std::string& field, std::optional<int> width = {});

// The rows of `cimek` read once for a run that reads many of their fields (an export whose map
// expressions ask for the cover data field by field): while an object lives, the three reads
// above with a kind answer from memory instead of opening the table for every call. The copy
// is of the period folder open when it was made (another folder is read from its table). A
// run that writes `cimek` meanwhile must not hold one: it would read what it replaced.
// Snapshots nest; the outermost reads the table, or takes the rows the last one read while
// the table's files have not changed since (on this or another workstation).
class CimekSnapshot {
public:
    CimekSnapshot();
    ~CimekSnapshot();
    CimekSnapshot(const CimekSnapshot&) = delete;
    CimekSnapshot& operator=(const CimekSnapshot&) = delete;

    struct Rows;

private:
    std::shared_ptr<const Rows> rows_;  // null for a nested snapshot
};

// Every live row of a kind (compared without regard to case), in record order, from the
// active snapshot; nullopt without a snapshot of the open period folder. The fields hold
// while the snapshot lives.
std::optional<std::vector<CimekField>> cimekSnapshotRows(const std::string& kind);

}  // namespace vemo
