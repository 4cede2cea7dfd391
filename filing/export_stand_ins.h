// What the exports' tests answer in place of the program around them: the folder FILE_HOLVAN
// names (a temporary one of the test) and the service sheet, whose compose and show calls are
// recorded with the export memvars they saw.
#pragma once

#include <string>
#include <vector>

#include "filing/urlap_xml.h"
#include "platform/runtime/stand_in.h"

namespace vemo {

struct ExportStandIns {
    static std::string& folder() {
        static std::string name;
        return name;
    }
    static std::vector<std::string>& calls() {
        static std::vector<std::string> list;
        return list;
    }
    static Value fileHolvan(Args&) { return Value(folder()); }
    static Value compose(Args& a) {
        calls().push_back("compose " + a.text(0) + " " + xmlMemvar("XMLAZ") + " " + xmlMemvar("XMLFILENEV"));
        return Value();
    }
    static Value show(Args& a) {
        calls().push_back("show " + a.text(2));
        return Value();
    }

    StandIn fileHolvan_{"FILE_HOLVAN", fileHolvan};
    StandIn compose_{"SZERVIZLAPOSSZEALLIT", compose};
    StandIn show_{"SZERVIZLAPNYOMTAT", show};
};

}  // namespace vemo
