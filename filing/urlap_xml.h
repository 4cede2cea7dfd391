// What the four filing formats share: the kinds of the tax return with their form ids and
// versions, the text conversion of map values (CONVERT), the element skeleton of a form file
// (nyomtatvanyok / nyomtatvany / nyomtatvanyinformacio / mezok), the settings (namespaces, the
// size limit of files read), the export file name (MENTNEV) and the path it is written to,
// and the memvars XMLAZ and XMLFILENEV that the service sheet reads.
//
// Settings (PARAM.INI of the program folder): apeh_xmlns (the tax authority's form-exchange
// namespace), altalanos_xmlns (the general form exchange), xml_max_mb (files read larger than
// this are refused; 64 when unset).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "filing/xml_document.h"
#include "filing/xml_file.h"

namespace vemo {

// A kind of tax return: the second letter of its table code.
struct TaoKind {
    char letter;
    const char* formId;
    const char* version;
};
const TaoKind* taoKind(char letter);
// The form ids a tax XML may carry ("2529,2571,2671,25KIVA,26KIVA").
std::string acceptedTaoForms();

// CP852 text of the program as UTF-8 for a form file, and back; a missing value is "".
std::string CONVERT(const Value& text);
std::string utf8FromProgramText(std::string_view cp852);
std::string convertBack(const std::string& utf8);

std::string taxNamespace();
std::string generalNamespace();
size_t xmlSizeLimit();

// The skeleton of a form file under the document's root; returns the "mezok" element.
struct FormInfo {
    std::string xmlns, formId, version;  // UTF-8
    std::string name, taxNumber;         // the taxpayer; empty name: no "adozo" element
    std::string from, to;                // YYYYMMDD; empty: no "idoszak" element
    std::string note;                    // "megjegyzes"; empty: none
};
// The note of an export for the filing program: the product and its year ("Vemo 2025 export").
std::string exportNote();
TXmlNode& buildSkeleton(TXmlDocument& doc, const FormInfo& info);
// The document holds an element of every name.
bool XML_ELL(TXmlDocument& doc, const std::vector<std::string>& names);
bool XML_ELL(const XmlFile& file, const std::vector<std::string>& names);

// The export base name: the first 9 characters of the company name and the prefix made
// file-safe, then month-day and hour-minute-second ("MINTA_KFT_2529_12-13_22-05-37").
std::string MENTNEV(const std::string& prefix);
// folder/base + extension, with "_2", "_3" ... added to the base while such a file exists,
// so that an export never replaces an earlier one; the base actually used in *base.
std::string uniqueExportPath(const std::string& folder, std::string* base, const std::string& extension);
// The folder of setting "anyk_xml_xcz" as the file system names it; "" when none.
std::string anykFolder();

// XMLAZ and XMLFILENEV: set, read and cleared by every export entry point.
void setXmlMemvar(const char* name, const std::string& value);
std::string xmlMemvar(const char* name);

}  // namespace vemo
