// OSSZESTABLA_XLSX from `vemo-tables tool`: the review workbook of the template tables
// (output/osszestabla_xlsx.h) with where it went as the closing word. In the program the
// export's own notice shows it.
#include "output/osszestabla_xlsx.h"
#include "platform/sys/paths.h"
#include "platform/term/utf8.h"
#include "tools/maintenance_run.h"

namespace vemo::tools {
namespace {

void templateWorkbook(ToolRun& run, const std::vector<std::string>&) {
    std::string missing;
    const std::vector<TemplateSheet> sheets = templateTableSheets(maintenanceFolder("etalon"), &missing);
    if (!missing.empty()) {
        run.fail(term::cp852("A minta táblák között nincs meg: ") + missing);
        return;
    }
    const std::string path = templateWorkbookPath();
    TXlsxWriter writer;
    if (!writeTemplateWorkbook(writer, sheets, path)) {
        run.fail(workbookFailureMessage(writer, path));
        return;
    }
    for (const TemplateSheet& s : sheets) run.say(s.name + ": " + std::to_string(s.records.arr().size()) + " sor");
    run.say(term::cp852("Excel file neve: ") + sys::fileNameOf(path));
    run.finish(term::cp852("Megtalálható   : ") + term::cp852(sys::folderOf(path)) + term::cp852(" mappában."));
}

VEMO_TOOLS({{"OSSZESTABLA_XLSX", 0, 0, "", templateWorkbook}});

}  // namespace
}  // namespace vemo::tools
