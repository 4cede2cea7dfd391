// OutputFile: the collected lines written through a staged file.
#include "tools/text_output.h"

#include "foundation/ticonv.h"
#include "output/rtf_text.h"
#include "platform/sys/folders.h"
#include "platform/sys/paths.h"
#include "platform/sys/staged_file.h"
#include "platform/table/areas.h"
#include "platform/term/utf8.h"
#include "shell/dbopen.h"

namespace vemo::tools {
namespace {

bool written(ToolRun& run, const std::string& path, const std::string& bytes, bool rtfFile) {
    sys::StagedFile file;
    // The steps short-circuit, so a failed open or write is never committed; any failure reports a
    // single message, and the RTF one carries no file name.
    if (file.open(path) && file.write(bytes) && file.commit()) return true;
    run.fail(rtfFile ? term::cp852(".RTF file megnyitási hiba.")
                     : term::cp852("nem tudtam txt file nyitni neki ") + term::cp852(sys::fileNameOf(path)));
    return false;
}

// A template line with its placeholders ("<" upper-case name ">") filled: the title where
// the template names the table, nothing for the company's names a printout has none of.
std::string filled(const std::string& line, const std::string& title) {
    std::string out;
    for (size_t at = 0; at < line.size();) {
        const size_t open = line.find('<', at);
        const size_t close = open == std::string::npos ? open : line.find('>', open);
        // A placeholder needs at least one character between the brackets, all of them upper-case
        // letters, digits or underscore; "<>" and "<a>" are not placeholders.
        const bool name = close != std::string::npos && close > open + 1 &&
                          line.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_", open + 1) == close;
        if (!name) {
            // When there is no placeholder, the text up to and including this '<' is copied and
            // the search resumes after it, so in "<<TABLAZATNEV>" the second '<' still opens a
            // placeholder.
            out += line.substr(at, open == std::string::npos ? std::string::npos : open + 1 - at);
            at = open == std::string::npos ? line.size() : open + 1;
            continue;
        }
        out += line.substr(at, open - at);
        // Every placeholder is dropped; only <TABLAZATNEV> is replaced, by the RTF-escaped title,
        // so "a <CEGNEV> b" becomes "a  b".
        if (line.compare(open, close + 1 - open, "<TABLAZATNEV>") == 0) out += rtf::escaped(title);
        at = close + 1;
    }
    return out;
}

}  // namespace

std::string barLine(const std::vector<std::string>& values) {
    std::string line;
    // Each value is followed by a bar, so {"a","b"} gives "a|b|", and no values give an empty
    // string.
    for (const std::string& v : values) line += v + "|";
    return line;
}

std::string flattenedMemo(const std::string& text, bool enterMarks) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR LF pair counts as one break and a lone CR or LF as one each, so "a\r\nb" becomes "a
        // b", or "a (ENTER) b" with enterMarks.
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        if (text[i] == '\n' || text[i] == '\r') out += enterMarks ? " (ENTER) " : " ";
        else if (static_cast<unsigned char>(text[i]) != 141) out += text[i];  // the editor's soft breaks
    }
    return out;
}

std::string developmentFolder() {
    const std::string folder = maintenanceFolder("fejleszt");
    if (!sys::folderExists(folder)) sys::makeFolder(folder);
    return folder;
}

bool OutputFile::writeText(ToolRun& run, const std::string& path, bool windows) const {
    std::string bytes;
    // Every line, the last one included, ends with CR LF.
    for (const std::string& l : lines_) bytes += (windows ? OEMTOANSI(l) : l) + "\r\n";
    return written(run, path, bytes, false);
}

bool OutputFile::writeRtf(ToolRun& run, const std::string& path, int templateCode, const std::string& title) const {
    std::string bytes;
    table::WorkArea* templates = run.open(maintenanceFolder("standard"), "rtf_form", false, "TOOLRTFFORM");
    if (!templates) return false;
    // Template lines are taken in the order of the rtf_form index, keeping only those whose KOD
    // equals templateCode; the collected lines follow, each escaped and ended by \par, and a lone
    // closing brace ends the document.
    templates->setOrder(templates->findOrder("rtf_form"));
    for (templates->goTop(); !templates->eof(); templates->skip(1))
        if (templates->getField(templates->fieldPos("KOD")).asInt() == templateCode)
            bytes += rtf::fileLine(filled(fieldText(*templates, "SOR"), title));
    run.close("TOOLRTFFORM");
    for (const std::string& l : lines_) bytes += rtf::fileLine(rtf::escaped(l) + "\\par ");
    bytes += rtf::fileLine("}");
    return written(run, path, bytes, true);
}

}  // namespace vemo::tools
