// The forms of the company's addresses, persons and places of signing (`cimek` of the open
// period, one record per kind, several for the signatories): shown read-only or edited with a
// working copy of the record's fields written back at once, the signatories' list, and the
// hidden report table "D255" that carries the signatories into the forms.
#pragma once

#include <string>

namespace vemo {

// The box an edited form stands in: its first and last inside rows and its last inside
// column, which the form's fields and opened lists stay within (-1: the screen's, below the
// form's first row).
struct FormBox {
    int top = -1, bottom = -1, right = -1;
};

// kind in any case ("szekhely", "kelt_besz", "bekuldo_sz", ...). Without edit the record is
// drawn read-only from row, col; with it, edited in box (for "alairo": edit adds a new
// signatory, otherwise the current `cimek` record is edited). A missing record of the kind is
// added first. True when anything changed.
bool NEVEK_CIMEK(const std::string& kind, bool edit, int row, int col, int labelColour = 1, int valueColour = 5,
                 const FormBox& box = {});

// A domestic address by the working copy: mode "M" when the country is "Magyarország",
// otherwise (the seat) when the country is empty.
bool MAO(const std::string& mode);

// The signatories: their number; their names listed from row down; or the maintenance window
// (true when anything changed; "D255" is rebuilt then).
int signatoryCount();
void listSignatories(int row, int col, int colour = 5);
bool editSignatories(const std::string& mode);
// "D255" rebuilt from the ALAIRO records: row 101, 102, ... with the name in A, the address in B.
void rebuildSignatoryTable();

}  // namespace vemo
