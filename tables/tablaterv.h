// The table designer: a table of the user's own laid out through the design table XTERV, whose
// rows hold the designed table's column captions, display and data widths, types, decimals,
// summed columns and title. The design is edited in the table editor, checked with the design
// table's checks, and only a design that passes is written into the designed table's header,
// header texts and total rows.
#pragma once

#include <array>
#include <string>

namespace vemo {

constexpr size_t kDesignColumns = 9;  // the designed table's columns A..I

// A designed table's layout, one entry per column A..I.
struct TableDesign {
    std::array<std::string, kDesignColumns> captions;
    std::array<int, kDesignColumns> widths{}, lengths{}, decimals{};
    std::array<char, kDesignColumns> types{};  // ' ' for none
    std::array<bool, kDesignColumns> summed{};
    std::string title;
};

// The design of the table as its header and header texts in the period folder hold it.
TableDesign designOfTable(const std::string& code);
// The design as the design table's cells hold it (the model's XTERV).
TableDesign designOfDesignTable();
// Fills the design table's cells from a design.
void fillDesignTable(const TableDesign& design);
// Writes the design into the table: header texts "2"+letter, "XX" and "NY"; MERET, TIPUS,
// HOSSZ, TIZEDES and OSSZESEN of the header; with defaults the settings of a new table; the
// total rows 999998 and 999999 added when a column is summed and removed otherwise.
void applyDesign(const std::string& code, const TableDesign& design, bool defaults);

// TBLATERV: "OK" when the design was applied, "KILEPETT" when left without a design to apply,
// or the editor's result.
std::string TBLATERV(const std::string& code);

}  // namespace vemo
