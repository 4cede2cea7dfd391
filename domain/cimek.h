// The company's addresses, persons and places of signing (`cimek` of the open period, one row
// per kind, found by its upper-case kind): the one-line address of a kind (CIMEK_CIM), a name
// (CIMEK_NEV) and one field (CIMADAT). Without a kind each reads the current record of the
// current work area (callers standing on a `cimek` row). A missing row gives an empty text.
#pragma once

#include <functional>
#include <optional>
#include <string>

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

}  // namespace vemo
