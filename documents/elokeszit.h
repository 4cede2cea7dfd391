// A document table prepared for printing: loaded into the report model, its print
// conditions of the rule table applied and its hidden rows marked (`tabla.KIHAGY`, which the
// writers read too).
#pragma once

#include <set>
#include <string>

namespace vemo {

struct NyomtatandoTabla {
    std::string table;             // the table printed (the given one or its replacement); "" none
    std::set<std::string> hidden;  // row ids (padded) left out of the print
};

// mode 0: loaded without print conditions; 1: a main table must be filled, a sub-table needs
// its main table filled and data of its own; other modes print what the conditions allow.
// The trend-arrow copy of the statement extracts (GRAFOSZLOP) belongs to the printer's output
// (forPrinter); the list image and RTF print the extract itself.
NyomtatandoTabla ELOKESZIT(const std::string& table, int mode, bool forPrinter = false);

}  // namespace vemo
