// XML_KIOLVAS: the code lists of the form-filling program's template (PATH0/fejleszt/nav.enyk)
// read out: below its "MATRICES" element every list becomes a file "<list name>.csv" in
// PATH0/fejleszt with a line per item (its value, "=" turned into ";") and every item a row of
// the working `kodok` (the value split at "=" into code and name). A list named so that it
// would not be a bare file name is reported and left out.
#include <algorithm>

#include "filing/xml_document.h"
#include "foundation/ticonv.h"
#include "platform/sys/paths.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "tools/maintenance_run.h"
#include "tools/text_output.h"

namespace vemo::tools {
namespace {

constexpr const char* kFormTemplateName = "nav.enyk";

void putCodeListText(table::WorkArea& a, const char* field, const std::string& text) {
    const int pos = a.fieldPos(field);
    if (pos >= 0) a.putField(pos, Value(text));
}

// The group of a list in `kodok`: the seats' kinds and the countries are the two the program reads.
std::string codeListGroup(const std::string& listName) {
    const std::string lower = cp::lower(listName);
    if (lower.find("szekhely") != std::string::npos) return "KTJELLEG";
    if (lower.find("orszag") != std::string::npos) return "ORSZAG";
    return {};
}

void XML_KIOLVAS(ToolRun& run, const std::vector<std::string>&) {
    const std::string folder = developmentFolder();
    TXmlDocument document;
    if (!document.readFile(sys::joinPath(folder, kFormTemplateName))) {
        run.fail(term::cp852("A nyomtatványsablon nem olvasható: ") + kFormTemplateName + " " + document.errorMsg());
        return;
    }
    const TXmlNode* matrices = document.findPath("MATRICES");
    if (!matrices) {
        run.fail(term::cp852("A nyomtatványsablonban nincs MATRICES elem: ") + kFormTemplateName);
        return;
    }
    table::WorkArea* codes = run.open(folder, "kodok", true, "XMLKODOK");
    if (!codes) return;
    int lists = 0, items = 0;
    for (const TXmlNode* list = matrices->child(); list; list = list->next()) {
        if (list->kind != XmlKind::Element) continue;
        const std::string* attribute = list->attribute("name");
        const std::string name = attribute ? UTF8TOOEM(*attribute) : std::string();
        if (!bareName(name + ".csv") || name.empty()) {
            run.say(term::cp852("Fájlnévnek nem alkalmas listanév, kimaradt: ") + name);
            continue;
        }
        OutputFile csv;
        for (const TXmlNode* item = list->child(); item; item = item->next()) {
            const std::string* value = item->kind == XmlKind::Element ? item->attribute("value") : nullptr;
            if (!value) continue;
            const std::string text = UTF8TOOEM(*value);
            std::string line = text;
            std::replace(line.begin(), line.end(), '=', ';');
            csv.line(line);
            const size_t equals = text.find('=');
            const std::string code = text.substr(0, equals);
            const std::string meaning = equals == std::string::npos ? std::string() : text.substr(equals + 1);
            codes->append();
            putCodeListText(*codes, "NEV", name);
            putCodeListText(*codes, "TABLA", codeListGroup(name));
            putCodeListText(*codes, "NEV1", code);
            putCodeListText(*codes, "OA", code);
            putCodeListText(*codes, "NEV2", meaning);
            putCodeListText(*codes, "OB", meaning);
            ++items;
        }
        if (!csv.writeText(run, sys::joinPath(folder, name + ".csv"), false)) return;
        run.say(name + ".csv");
        ++lists;
    }
    run.finish(term::cp852("Kész: ") + std::to_string(lists) + term::cp852(" lista, ") + std::to_string(items) + term::cp852(" tétel"));
}

VEMO_TOOLS({{"XML_KIOLVAS", 0, 0, "", XML_KIOLVAS}});

}  // namespace
}  // namespace vemo::tools
