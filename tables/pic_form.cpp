// PIC_FORM: the entry and display pictures of report-table cells by cell type; code cells
// ask `kodtfej` (standard folder) whether their code table converts to upper case.
#include <algorithm>

#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/publikus.h"
#include "tables/model_io.h"
#include "tables/report_model.h"

namespace vemo {
namespace {

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

std::string padLeft(const std::string& s, size_t width, char c) { return s.size() >= width ? s : std::string(width - s.size(), c) + s; }

std::string numberMask(int digits, int decimals) {
    std::string mask;
    if (digits < 4) {
        mask.assign(static_cast<size_t>(std::max(digits, 0)), '9');
    } else {
        for (int i = 0; i < digits; ++i) {
            if (i > 0 && (digits - i) % 3 == 0) mask.push_back(',');
            mask.push_back('9');
        }
    }
    if (decimals > 0) mask += "." + std::string(static_cast<size_t>(decimals), '9');
    return mask;
}

bool upperCodes(const std::string& codeTable) {
    if (trimmed(codeTable).empty()) return false;
    model::OpenTables open("PIC_FORM");
    table::WorkArea* k = open.open("kodtfej", standardFolder(), "PICKODTFEJ");
    if (!k || !model::seekIn(*k, "tabla", trimmed(codeTable))) return false;
    return k->getField(k->fieldPos("UPPERC")).asLogical();
}

}  // namespace

std::string PIC_FORM(const std::string& table, int columnNo, char type, int width, int decimals, int mode,
                     const std::string& codeTable) {
    const Value& widths = tfejItem(AKTUALISTABLA(table), "meret");
    const size_t display = widths.isArray() && columnNo >= 1 && static_cast<size_t>(columnNo) <= widths.arr().size()
                               ? static_cast<size_t>(widths.arr()[columnNo - 1].asInt())
                               : static_cast<size_t>(width);
    const std::string shown = std::to_string(std::min<size_t>(static_cast<size_t>(width), display));
    switch (type) {
        case 'N': case 'U': case 'M': case 'F': {
            const int digits = decimals > 0 ? width - decimals - 1 : width;
            std::string mask = numberMask(digits, decimals);
            if (mode == 0) return "@RK " + mask;
            if (mode == 1 && type != 'U') mask = padLeft(mask, display, '9');
            return quoted("@RK " + mask);
        }
        case 'S': case 'C': case 'E': case 'G':
            if (mode == 0) return "@S" + shown;
            return mode == 1 ? quoted("@S " + std::string(display, 'A')) : std::string();
        case 'D': return mode == 0 ? "9999.99.99" : quoted(mode == 1 ? padLeft("9999.99.99", display, 'A') : "9999.99.99");
        case 'R': return mode == 0 ? "@R 9999.99" : quoted("@R " + (mode == 1 ? padLeft("9999.99", display > 3 ? display - 3 : 0, 'A') : "9999.99"));
        case 'K':
            if (mode == 0) return "@S" + std::string(upperCodes(codeTable) ? "!" : "") + shown;
            return mode == 1 ? quoted("@S " + std::string(display, 'A')) : quoted("@S" + std::to_string(width));
        case 'A': return mode == 0 ? "@R 99999999-9-99" : quoted("@R 99999999-9-99");
        case 'B': return mode == 0 ? "@R 99999999-99999999-99999999" : quoted("@R 99999999-99999999-99999999");
        default: return {};
    }
}

std::string unquotedPicture(std::string picture) {
    if (picture.size() >= 2 && picture.front() == '"' && picture.back() == '"') return picture.substr(1, picture.size() - 2);
    return picture;
}

}  // namespace vemo
