// The exchange of the corporate-tax return with the government's form-filling program: the
// menu "Tao ÁNYK kapcsolat" (ANYKKAPCS), the export of the current return as the form's
// import XML (TAO_XML_KESZIT) and the reading of such a file back into the return
// (TAO_XML_FOGAD). The return is the form list's current line (`bevallas`).
#pragma once

#include <string>
#include <vector>

#include "filing/tao_mezok.h"
#include "filing/xml_document.h"

namespace vemo {

void ANYKKAPCS(const std::string& code);
// The file written (its full path), "" when none was.
std::string TAO_XML_KESZIT(const std::string& code);
// True when the return was replaced by the file's data.
bool TAO_XML_FOGAD(const std::string& code);

// The export's document: the skeleton as nodes, and the fields, written as the lines of its
// field list (`mezok`) when the document is written: a return of thousands of fields builds
// no node for each.
class TaoDocument : private XmlChildLines {
public:
    TXmlDocument skeleton;
    const TXmlNode* fieldList = nullptr;
    std::vector<FieldValue> fields;
    // The text and the file, in the layout of style 1.
    std::optional<std::string> toString() const { return skeleton.toString(1, this); }
    bool write(const std::string& path) { return skeleton.write(path, 1, this); }

private:
    const TXmlNode* element() const override { return fieldList; }
    bool any() const override { return !fields.empty(); }
    void writeLines(int level, std::string& out) const override;
};

// The export's steps after the checks and the dating, without screens: the document of the
// return. Failures of map rows are in *failures (nothing is built then).
bool buildTaoDocument(const std::string& code, TaoDocument& doc, std::vector<MapFailure>* failures);

// The dating of the return: asked when the stored one is earlier than today (kinds other
// than K and V); false when the user left the window with Esc.
bool TAO_KELTEZES(char kind);

}  // namespace vemo
