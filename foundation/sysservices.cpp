// SHELLEXECUTE, OSVERSION and ASCIIZ over the sys layer.
#include "foundation/sysservices.h"

#include "foundation/ticonv.h"
#include "platform/sys/process.h"
#include "platform/term/utf8.h"
#include "platform/values/codepage.h"

namespace vemo {

std::string SHELLEXECUTE(std::string_view file, std::string_view folder) {
    static const std::string noDesktop = term::cp852("Grafikus felület nélkül nem nyitható meg: "),
                             noViewer = term::cp852("Nincs telepítve megjelenítő program (xdg-open), nem nyitható meg: "),
                             failed = term::cp852("A megjelenítő program nem indult el: ");
    const std::string target(file);
    switch (sys::openWithViewer(target, std::string(folder))) {
        case sys::ViewerStart::Started: return "";
        case sys::ViewerStart::NoDesktop: return noDesktop + UTF8TOOEM(target);
        case sys::ViewerStart::NoViewer: return noViewer + UTF8TOOEM(target);
        case sys::ViewerStart::Failed: break;
    }
    return failed + UTF8TOOEM(target);
}

std::string osVersionName(const sys::OsRelease& os) {
    if (os.id.empty()) return "linux";
    std::string name = cp::lower(os.id + os.versionId);
    std::erase(name, ' ');
    return name;
}

std::string OSVERSION() { return osVersionName(sys::osRelease()); }

std::string ASCIIZ(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

}  // namespace vemo
