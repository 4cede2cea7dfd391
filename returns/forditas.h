// The fourth print language's texts of a form (the form list's Alt-F): edited in a work table
// "DF" + the form code that lists every translated item with its four texts, or taken over
// from another company of this installation or from the previous period. The texts live in
// the period's `tabfej` (titles and captions), `forditas` (cover items) and the text columns
// of the form's column-B cells, the rounding aid's too.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace vemo {

// One translated item of a form: a header cell ("XX", "NY", "1"/"2" + a letter), a cover item
// ("ADOSZAM"...) or a form row (its row id), with its texts in the order M, A, N, I.
struct ForditasTetel {
    enum Fajta { Fejlec, Elolap, Sor } fajta = Fejlec;
    std::string azonosito;
    std::string cimke;   // column A of the Hungarian line
    bool sajat = false;  // a row the user added
    std::array<std::string, 4> szovegek;
};

// The work table's code for a form.
std::string forditasMunkatabla(const std::string& code);

// The form's items in the work table's order, their texts as stored now; the texts of a user
// row that are empty in a foreign language are first filled with the Hungarian ones (on disk).
std::vector<ForditasTetel> forditasTetelek(const std::string& code);

// Builds the work table in the period folder from the items (a left-over one is replaced).
void forditasMunkatablaEpites(const std::string& code, const std::vector<ForditasTetel>& items);

// Writes what the work table holds on its enterable lines back into the form: header texts,
// cover items, row texts (and the rounding aid's rows and captions).
void forditasVisszairas(const std::string& code, const std::vector<ForditasTetel>& items);

class TablaFoglalas;
// Whether the form is reserved by another workstation (said so).
bool forditasFoglalt(const TablaFoglalas& form);

// FORDITAS: the edit of the form's translation in the work table, which goes in every case.
void FORDITAS(const std::string& code);

// Where a translation is taken over from: the period folder and its column layout.
struct ForditasForras {
    std::string folder;
    int columns = 2;
    bool manyColumns = false;
};

// Copies the source's fourth-language texts into the form: the texts of the rows that are not
// user rows, the titles, the other captions only on the same column layout, the cover items.
void forditasAtvetel(const std::string& code, const ForditasForras& from);

// FORDITAS_ATVESZ: "masikceg" from a chosen company of this installation (never the open
// one), "elozoid" from the previous period.
void FORDITAS_ATVESZ(const std::string& code, const std::string& source);

// The choice of Alt-F on the form list.
void FORDITAS_VALASZTAS(const std::string& code);

}  // namespace vemo
