// The service sheet (szervizlap): after an export, an import, a table check or a statement's
// print, a short summary of what was done and why something was refused. Its lines are defined
// row by row in the shipped table `szlap` (standard folder) per sheet id; composing a sheet
// fills the public SZLAP, which the preview, the RTF writer and the page printer read.
//
// For the writers: szlapSorai() gives the last composed sheet as lines in order; every line
// has its mark (already in parentheses), label, value, style ("N" or "" normal, "NB" bold,
// "D", "DB"), the fixed-frame flag, the rule-after flag, the colour and whether the value is a
// name (a file, a folder, the program and its version) that every writer shows as it is: the
// numbers of other values are re-separated as the company prints them, a name's digits are
// not. An empty sheet writes nothing.
#pragma once

#include <string>
#include <vector>

namespace vemo {

struct SzlapSor {
    std::string jel;      // mark shown on a line of its own above the line ("" none)
    std::string szoveg;   // label
    std::string ertek;    // value ("" none)
    std::string stilus;   // "N" or "", "NB", "D", "DB"
    bool fix = false;     // belongs to the fixed frame of the sheet
    bool vonal = false;   // a rule after the line
    std::string szin;     // colour in the preview
    bool nev = false;     // the value is a name, shown as it is
    bool operator==(const SzlapSor&) const = default;
};

// The last composed sheet (the public SZLAP) and its replacement.
std::vector<SzlapSor> szlapSorai();
void szlapBeallit(const std::vector<SzlapSor>& lines);

// An attachment slot of an export: required, the stored name, the file it came from, label.
struct CsatolmanyHely {
    bool kotelezo = false;
    std::string tarolt;
    std::string forras;
    std::string cimke;
};

// SZERVIZLAPOSSZEALLIT: composes the sheet of the id (any case) into SZLAP from the rows of
// `szlap` in line order: for the tax-XML ids ("ANYKZ", "ANYKG", "ANYKR", "ANYKK", "ANYKV") the
// rows of "ANYK*" first. A sheet of nothing but fixed lines is emptied, except the check
// sheets ("ELL_LAP", "ELL_LAP_D"). Reads the current `bevallas` row (the form exported,
// checked or printed), the company object, the company parameters, the status stamps and the
// export memvars XMLAZ, XMLFILENEV, PDF_MELL and ISMERETLEN.
void SZERVIZLAPOSSZEALLIT(const std::string& sheet, const std::vector<CsatolmanyHely>& slots = {});

// The sheet laid out for the preview: the lines of the list image, each with its colour ("" for
// the rules). A mark stands on a line of its own; a line without value gives its label wrapped
// at 80 columns; a line with value gives its label wrapped at the longest label (at most 44),
// two blanks and its value wrapped at the longest value (at most what the labels leave of the
// 80 columns), row by row.
struct SzlapKepSor {
    std::string szoveg, szin;
    bool operator==(const SzlapKepSor&) const = default;
};
std::vector<SzlapKepSor> szervizlapKep(const std::vector<SzlapSor>& lines);

// SZERVIZLAPNYOMTAT: the last composed sheet in a preview window ("Üres lista." when it has no
// line); F10 prints it and F2 writes it as RTF, each with the title, the print code ("SZ" a
// service sheet, "HH" the error list) and the file name, and both return to the preview.
void SZERVIZLAPNYOMTAT(const std::string& title, const std::string& printCode, const std::string& fileName = {});

// KULSOELL: the cross-check totals over the forms of the period the form list shows.
struct KulsoEll {
    int hibak = 0, figyelmeztetesek = 0, szamolt = 0, futtatott = 0;
};
KulsoEll KULSOELL();

}  // namespace vemo
