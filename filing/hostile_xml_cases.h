// Documents every XML reader of the filings must refuse whole, each with a word of the
// Hungarian message it must give.
#pragma once

#include <string>
#include <vector>

namespace vemo {

struct HostileXml {
    const char* what;
    std::string text;
    const char* says;
};

inline std::vector<HostileXml> hostileXmlDocuments() {
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<a>";
    for (int i = 0; i < 300; ++i) deep += "</a>";
    return {
        {"entity bomb", "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY a \"aaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><l>&b;</l>", "DTD"},
        {"external entity", "<!DOCTYPE l [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><l>&x;</l>", "DTD"},
        {"DOCTYPE after the document element", "<l/><!DOCTYPE l [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>", "DTD"},
        {"not well formed", "<l>\n<b></l>", "nem olvasható: a záró elem nem illik a nyitó elemhez (2. sor)"},
        {"too deep", deep, "túl mélyen"},
        {"unknown code set", "<?xml version=\"1.0\" encoding=\"EBCDIC\"?><l/>", "EBCDIC"},
    };
}

}  // namespace vemo
