// RTFSZERVIZ and RTFSZLAPNYOMT: the service sheet (SZLAP) as RTF rows through the templates of
// the sheet's rows; a file of its own goes to the DOC folder through the run's staged file.
#include "domain/output_names.h"
#include "filing/szervizlap.h"
#include "output/rtf_csere.h"
#include "output/rtf_file.h"
#include "output/rtf_text.h"
#include "output/rtf_writers.h"
#include "platform/runtime/functions.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/paths.h"
#include "platform/term/utf8.h"
#include "tables/report_model.h"
#include "ui/uzenet.h"

namespace vemo {
namespace {

// The cell templates of a style: one cell (a line without value) and two cells.
struct StyleTemplates {
    int one, two;
};
StyleTemplates templatesOf(const std::string& style) {
    if (style == "NB") return {316, 324};
    if (style == "D") return {318, 325};
    if (style == "DB") return {317, 326};
    return {315, 323};
}

void setColumn(const char* name, const std::string& rtfText) { memvars().declarePrivate(name, Value(rtfText)); }

Value fnRtfszerviz(Args& a) {
    RTFSZERVIZ(std::string(a[0].asText()), std::string(a[1].asText()), std::string(a[2].asText()));
    return {};
}
Value fnRtfszlapnyomt(Args& a) {
    RTFSZLAPNYOMT(a[0].asLogical());
    return {};
}

}  // namespace

void RTFSZLAPNYOMT(bool inReturn) {
    const std::vector<SzlapSor> lines = szlapSorai();
    if (lines.empty()) return;
    PrivateFrame frame;
    if (inReturn) RTF_CSEREL(13);
    else RTFIR("\\pard \\plain\\par");
    for (const SzlapSor& l : lines) {
        if (!trimmed(l.jel).empty()) {
            RTF_CSEREL(320);
            setColumn("_OSZLOP1", rtf::preparedText(l.jel));
            RTF_CSEREL(318);
        }
        const StyleTemplates cells = templatesOf(trimmed(l.stilus));
        setColumn("_OSZLOP1", rtf::preparedText(l.szoveg));
        if (trimmed(l.ertek).empty()) {
            RTF_CSEREL(l.vonal ? 314 : 320);
            RTF_CSEREL(cells.one);
        } else {
            RTF_CSEREL(l.vonal ? 322 : 321);
            setColumn("_OSZLOP2", l.nev ? std::string(rtf::prepareParagraph(l.ertek, asWritten()).text) : rtf::preparedText(l.ertek));
            RTF_CSEREL(cells.two);
        }
    }
}

void RTFSZERVIZ(const std::string& title, const std::string& printCode, const std::string& fileName) {
    if (szlapSorai().empty()) return;
    PrivateFrame frame;
    memvars().declarePrivate("__CIM", Value(title));
    memvars().declarePrivate("_DOK", Value(""));
    const std::string name = trimmed(fileName.empty() ? NYOMTSORNEV(printCode) : fileName);
    // The name is a plain name of a file of the DOC folder, like every name typed in the file dialog.
    if (!FIELL(name)) {
        W_UZENET(rtf::nameRefused());
        return;
    }
    const std::string stem = sys::joinPath(rtf::documentFolder(), term::toUtf8(name));
    if (!rtf::openFile(stem, "RTF")) return;
    try {
        rtf::TemplateTable templates;
        RTF_CSEREL(55);
        RTFSZLAPNYOMT(false);
        RTFIR("}");
    } catch (...) {
        rtf::abandonFile();
        throw;
    }
    if (rtf::closeFile()) DOKSIKI(stem, "RTF");
}

VEMO_FUNCTIONS({
    {"RTFSZERVIZ", fnRtfszerviz, 0, 3, "title, print code, file name"},
    {"RTFSZLAPNYOMT", fnRtfszlapnyomt, 0, 1, "in return"},
});

}  // namespace vemo
