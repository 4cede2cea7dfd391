// ANYKKAPCS: the menu "Tao ÁNYK kapcsolat" of the form list (Alt-A on a tax sheet): export,
// import, the help of the form-filling program's import, and the folder of the files.
// Registered with the export and the import so that the form list reaches them by name.
#include "filing/tao_xml.h"

#include "domain/help_texts.h"
#include "filing/urlap_xml.h"
#include "platform/runtime/functions.h"
#include "platform/term/screen.h"
#include "platform/term/utf8.h"
#include "shell/module_calls.h"
#include "ui/ablak.h"
#include "ui/tbrtomb.h"

namespace vemo {
namespace {

using term::cp852;

Value fnAnykkapcs(Args& a) {
    ANYKKAPCS(a.text(0));
    return Value();
}
Value fnTaoXmlKeszit(Args& a) { return Value(TAO_XML_KESZIT(a.text(0))); }
Value fnTaoXmlFogad(Args& a) { return Value(TAO_XML_FOGAD(a.text(0))); }

}  // namespace

void ANYKKAPCS(const std::string& code) {
    setXmlMemvar("XMLAZ", "");
    setXmlMemvar("XMLFILENEV", "");
    term::Screen& s = term::screen();
    const std::string saved = s.save(0, 0, s.maxRow(), s.maxCol());
    const std::string title = cp852("Tao ÁNYK kapcsolat");
    KEPERNYO(1, title);
    AblakParam p;
    p.top = 6;
    p.left = 13;
    p.height = 8;
    p.width = 65;
    p.title = title;
    const WINDOWSTATE w = WINDOWOPEN(p);
    const Array lines{
        Value::array({Value(cp852("ÁNYK felé adatok átadása - .XML fájl összeállítása         "))}),
        Value::array({Value(std::string())}),
        Value::array({Value(cp852("ÁNYK-ből adatok fogadása - .XML fájl beolvasása            "))}),
        Value::array({Value(cp852("ÁNYK program kezelése az adatok importálásakor             "))}),
        Value::array({Value(cp852(".XML állományok tárolási helye                             "))}),
    };
    TbrTombParam list;
    list.scheme = "kek";
    list.place = "ablak";
    list.always = true;
    for (int start = 1;;) {
        list.start = start;
        const int chosen = TBRTOMB(lines, list);
        if (chosen == 1) {
            TAO_XML_KESZIT(code);
            break;
        }
        if (chosen == 0) break;
        if (chosen == 3) TAO_XML_FOGAD(code);
        if (chosen == 4) DSZOV(165);
        if (chosen == 5 && registered("MAPPAVALASZT")) callRegistered("MAPPAVALASZT", {Value("ANYK_XML_XCZ")});
        start = chosen;
    }
    WINDOWCLOSE(w);
    s.restore(0, 0, s.maxRow(), s.maxCol(), saved);
}

VEMO_FUNCTIONS({
    {"ANYKKAPCS", fnAnykkapcs, 0, 1, "form"},
    {"TAO_XML_KESZIT", fnTaoXmlKeszit, 0, 1, "form"},
    {"TAO_XML_FOGAD", fnTaoXmlFogad, 0, 1, "form"},
});

}  // namespace vemo
