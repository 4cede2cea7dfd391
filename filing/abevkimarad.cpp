// ABEVKIMARAD, PDF_CSATOL and CIMAD, registered for the map expressions. Tokens are tested in
// a fixed order and the first that holds decides.
#include "filing/abevkimarad.h"

#include <algorithm>

#include "domain/cimek.h"
#include "domain/company_values.h"
#include "domain/prg_cellak.h"
#include "platform/runtime/functions.h"
#include "platform/term/utf8.h"

namespace vemo {
namespace {

bool reasonIsV3() { return caTrimmed("BESZOK") == "V3"; }
double hufCell(const char* row, const char* column) {
    return amountOf(cellCella(currentReturnTable(), row, column, "TA_HUF"));
}

struct Token {
    const char* text;  // UTF-8; the stored lists are CP852
    bool (*holds)();
};

const Token kTokens[] = {
    {"D", [] { return true; }},
    {"V3-0105", [] { return reasonIsV3() && hufCell("01158", "C") > 0; }},
    {"V3-0107", [] { return reasonIsV3() && hufCell("01100", "D") > 0; }},
    {"MIKRO", [] { return caCode("MIKRO") == "I"; }},
    {"KIMARAD", [] { return true; }},
    {"KOZH", [] { return caCode("KOZH") == "I"; }},
    {"!KVIZSG", [] { return caCode("MIKRO") == "I" || caCode("KVIZSG") == "1" || caCode("KVIZSG") == "5"; }},
    {"PDFCSATOL", [] { return PDF_CSATOL(); }},
    {"EÖ", [] { return caCode("EREDFORM") == "1"; }},
    {"EF", [] { return caCode("EREDFORM") == "2"; }},
};

Value fnAbevkimarad(Args& a) { return Value(ABEVKIMARAD(a.text(0), a.text(1))); }
Value fnPdfCsatol(Args&) { return Value(PDF_CSATOL()); }
Value fnCimad(Args& a) {
    std::optional<int> width;
    if (a[2].isNumber()) width = a[2].asInt();
    return CIMAD(a.text(0), a.text(1), width, !(a[3].isLogical() && !a[3].asLogical()));
}

}  // namespace

bool ABEVKIMARAD(const std::string& kind, const std::string& tokens) {
    std::string list = trimmed(tokens);
    std::replace(list.begin(), list.end(), ',', ';');
    if (list.find_first_not_of(';') == std::string::npos) return kind != "K";
    const std::string wrapped = ";" + list + ";";
    for (const Token& t : kTokens)
        if (wrapped.find(";" + term::cp852(t.text) + ";") != std::string::npos && t.holds()) return true;
    return false;
}

bool takesPart(const std::string& leaveOut, const std::string& include) {
    return !ABEVKIMARAD("K", leaveOut) && ABEVKIMARAD("V", include);
}

bool PDF_CSATOL() { return caTrimmed("BESZOK") == "KM" || caCode("TOZSDE") == "3" || caCode("IFRS") == "I"; }

Value CIMAD(const std::string& kind, const std::string& field, std::optional<int> width, bool nilWhenEmpty) {
    const std::string value = CIMADAT(kind, field, width);
    if (!trimmed(value).empty()) return Value(value);
    return nilWhenEmpty ? Value() : Value(" ");
}

VEMO_FUNCTIONS({
    {"ABEVKIMARAD", fnAbevkimarad, 2, 2, "kind, tokens"},
    {"PDF_CSATOL", fnPdfCsatol, 0, 0, ""},
    {"CIMAD", fnCimad, 2, 4, "kind, field, width, nil flag"},
});

}  // namespace vemo
