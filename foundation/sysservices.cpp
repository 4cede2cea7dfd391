// SHELLEXECUTE, OSVERSION and ASCIIZ over the sys layer.
#include "foundation/sysservices.h"

#include "foundation/ticonv.h"
#include "platform/sys/process.h"
#include "platform/values/codepage.h"

namespace vemo {

std::string SHELLEXECUTE(std::string_view file, std::string_view folder) {
    const std::string target(file);
    const char* reason = nullptr;
    switch (sys::openWithViewer(target, std::string(folder))) {
        case sys::ViewerStart::Started: return "";
        case sys::ViewerStart::NoDesktop: reason = "Grafikus felület nélkül nem nyitható meg: "; break;
        case sys::ViewerStart::NoViewer: reason = "Nincs telepítve megjelenítő program (xdg-open), nem nyitható meg: "; break;
        case sys::ViewerStart::Failed: reason = "A megjelenítő program nem indult el: "; break;
    }
    return UTF8TOOEM(std::string(reason) + target);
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
