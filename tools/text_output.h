// The files the maintenance tools write: text dumps (Windows code page, CR LF) and RTF files
// (headed by an `rtf_form` template), each written whole under its name or not at all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/maintenance_run.h"

namespace vemo::tools {

// Collects the lines of one output file (CP852 while collected).
class OutputFile {
public:
    void line(std::string_view cp852) { lines_.emplace_back(cp852); }
    // Writes the lines converted to CP1250 (or, with windows false, in the program's code
    // page) with CR LF into the path; false, with the run failed by "nem tudtam txt file
    // nyitni neki " + the file name (or, for RTF, ".RTF file megnyitási hiba."), when the
    // file cannot be made.
    bool writeText(ToolRun& run, const std::string& path, bool windows = true) const;
    // The lines as an RTF file: the lines of template `code` of the standard folder's
    // `rtf_form` first (its placeholder <TABLAZATNEV> the title, any other placeholder
    // left empty), each collected line as a paragraph (its text escaped), "}" last.
    bool writeRtf(ToolRun& run, const std::string& path, int templateCode, const std::string& title) const;

private:
    std::vector<std::string> lines_;
};

// The "|"-separated line of the values, each followed by "|".
std::string barLine(const std::vector<std::string>& values);

// A memo text on one line of a dump: each line break as " (ENTER) " (enterMarks) or a blank,
// the editor's soft breaks left out.
std::string flattenedMemo(const std::string& text, bool enterMarks);

// PATH0/fejleszt, made when missing.
std::string developmentFolder();

}  // namespace vemo::tools
