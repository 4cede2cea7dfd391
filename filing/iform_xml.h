// The civil organisations' report as an iFORM XML: chapters of identifier/value pairs built
// from the field map `iform` (standard folder) for the PK form the company files on. The map's
// data identifiers are stored enciphered; the key is the installation setting "iform_kulcs"
// (PARAM.INI of the program folder), so no key lives in the program. The company menu's
// e-report export runs IFORM_XML after the cover check has passed.
//
// Settings (PARAM.INI): iform_kulcs (the deciphering key of the map's identifiers), iform_xmlns
// (the namespace of the iFORM form schema).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "filing/tao_mezok.h"
#include "filing/xml_document.h"

namespace vemo {

// One data item of a chapter: its identifier and value (UTF-8); no value: written without one.
struct IformData {
    std::string identifier;
    std::optional<std::string> value;
};
struct IformChapter {
    int order = 0;
    std::string identifier;
    std::vector<IformData> data;
};

// The chapters of the company's report on the form, sorted by chapter identifier and order;
// failures of map expressions in *failures (nothing built then).
bool iformChapters(const std::string& formId, std::vector<IformChapter>* chapters, std::vector<MapFailure>* failures);
// The document of the chapters (written with style 5: three blanks a level, CR LF).
TXmlDocument iformDocument(const std::vector<IformChapter>& chapters);
std::string iformNamespace();

// The base name of the file: as the other exports' (company, form id, date and time).
std::string IFORMNEV(const std::string& formId);
// Writes the file into the folder: its path, or "" with the reason in *why (CP852). An earlier
// file of the same name is never replaced. XMLAZ and XMLFILENEV are set when written.
std::string iformWrite(const std::string& folder, const std::string& formId, std::string* why);

void IFORM_XML(const std::string& formId);

}  // namespace vemo
