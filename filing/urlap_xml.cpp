// The shared pieces of the filing formats. Reads PARAM.INI, the company object and the
// folder setting of the exports (FILE_HOLVAN, registered by the program's spine).
#include "filing/urlap_xml.h"

#include <cstdio>
#include <cstdlib>
#include <unordered_set>

#include "companies/company_object.h"
#include "domain/company_values.h"
#include "foundation/ticonv.h"
#include "platform/runtime/memvars.h"
#include "platform/sys/dirs.h"
#include "platform/sys/paths.h"
#include "platform/values/codepage.h"
#include "platform/values/date.h"
#include "shell/ini.h"
#include "shell/lecserel.h"
#include "shell/module_calls.h"
#include "shell/publikus.h"

namespace vemo {
namespace {

constexpr TaoKind kKinds[] = {
    {'Z', "2529", "1.0"}, {'R', "2671", "1.0"}, {'G', "2571", "4.0"}, {'K', "25KIVA", "4.0"}, {'V', "26KIVA", "1.0"},
};

std::string setting(const char* key, const char* dflt) {
    const std::string value = trimmed(INIBOLKIVESZ(key));
    return value.empty() ? dflt : value;
}

std::string twoDigits(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

}  // namespace

const TaoKind* taoKind(char letter) {
    for (const TaoKind& k : kKinds)
        if (k.letter == cp::upperByte(static_cast<uint8_t>(letter))) return &k;
    return nullptr;
}

std::string acceptedTaoForms() { return "2529,2571,2671,25KIVA,26KIVA"; }

std::string CONVERT(const Value& text) { return text.isText() ? utf8FromProgramText(text.text()) : std::string(); }

std::string utf8FromProgramText(std::string_view cp852) {
    // The code page agrees with UTF-8 below 128: most values (numbers, dates, ids) need no converter.
    for (const char c : cp852)
        if (static_cast<unsigned char>(c) >= 0x80) return OEMTOUTF8(cp852);
    return std::string(cp852);
}
std::string convertBack(const std::string& utf8) { return UTF8TOOEM(utf8); }

std::string taxNamespace() { return setting("apeh_xmlns", "http://www.apeh.hu/abev/nyomtatvanyok/2005/01"); }
std::string generalNamespace() { return setting("altalanos_xmlns", "http://iop.gov.hu/2007/01/nyk/altalanosnyomtatvany"); }

size_t xmlSizeLimit() {
    const long mb = std::strtol(setting("xml_max_mb", "64").c_str(), nullptr, 10);
    return (mb > 0 ? static_cast<size_t>(mb) : 64u) * 1024 * 1024;
}

std::string exportNote() { return "Vemo " + targetYear() + " export"; }

TXmlNode& buildSkeleton(TXmlDocument& doc, const FormInfo& info) {
    TXmlNode* forms = doc.root().addElement("nyomtatvanyok", std::nullopt, {{"xmlns", info.xmlns}});
    TXmlNode* form = forms->addElement("nyomtatvany");
    TXmlNode* about = form->addElement("nyomtatvanyinformacio");
    about->addElement("nyomtatvanyazonosito", info.formId);
    about->addElement("nyomtatvanyverzio", info.version);
    if (!info.name.empty()) {
        TXmlNode* taxpayer = about->addElement("adozo");
        taxpayer->addElement("nev", info.name);
        taxpayer->addElement("adoszam", info.taxNumber);
    }
    if (!info.from.empty()) {
        TXmlNode* period = about->addElement("idoszak");
        period->addElement("tol", info.from);
        period->addElement("ig", info.to);
    }
    if (!info.note.empty()) about->addElement("megjegyzes", info.note);
    return *form->addElement("mezok");
}

bool XML_ELL(TXmlDocument& doc, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (!doc.findFirst(name)) return false;
    return true;
}

bool XML_ELL(const XmlFile& file, const std::vector<std::string>& names) {
    for (const std::string& name : names)
        if (!file.find(name)) return false;
    return true;
}

std::string MENTNEV(const std::string& prefix) {
    const std::string company = caText("NEV");
    std::string name = cp::upper(trimmed(trimmed(company).substr(0, 9)));
    const Timestamp t = now();
    const Ymd d = toYmd(t.date);
    const int seconds = t.ms / 1000;
    // Seconds too: two exports in the same minute get names of their own.
    return LECSEREL(name + "_" + prefix) + twoDigits(d.month) + "-" + twoDigits(d.day) + "_" + twoDigits(seconds / 3600) +
           "-" + twoDigits(seconds / 60 % 60) + "-" + twoDigits(seconds % 60);
}

std::string uniqueExportPath(const std::string& folder, std::string* base, const std::string& extension) {
    // One listing of the folder answers for every name tried: a name is taken whatever the case
    // another workstation wrote it in, as the folder may be shared with Windows machines.
    std::unordered_set<std::string> taken;
    for (const sys::FolderEntry& e : sys::listFolder(folder)) taken.insert(cp::lower(e.name));
    const std::string stem = *base;
    for (int n = 2; taken.contains(cp::lower(*base + extension)); ++n) *base = stem + "_" + std::to_string(n);
    return sys::joinPath(folder, *base + extension);
}

std::string anykFolder() {
    if (!registered("FILE_HOLVAN")) return {};
    const Value folder = callRegistered("FILE_HOLVAN", {Value("ANYK_XML_XCZ")});
    return folder.isText() ? sys::normalizeSeparators(OEMTOUTF8(trimmed(folder.text()))) : std::string();
}

void setXmlMemvar(const char* name, const std::string& value) { memvars().declarePublic(name) = Value(value); }

std::string xmlMemvar(const char* name) {
    const Value* v = memvars().find(name);
    return v && v->isText() ? std::string(v->text()) : std::string();
}

}  // namespace vemo
