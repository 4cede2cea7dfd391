// The filing package writer over the archive class.
#include "filing/csomag.h"

#include "foundation/ticonv.h"
#include "foundation/tzip.h"
#include "platform/sys/paths.h"
#include "platform/term/utf8.h"

namespace vemo {

std::string writePackage(const std::string& target, const std::vector<PackageEntry>& entries) {
    // A partial file a stopped run left behind is replaced: the archive is created empty.
    const std::string partial = target + ".part";
    std::string failure;
    {
        TZIP zip;
        if (!zip.create(partial)) return term::cp852("A csomag nem hozható létre: ") + zip.get_error();
        for (const PackageEntry& e : entries) {
            const int added = e.text ? zip.add_string(*e.text, e.name) : zip.add_file(e.file, e.name);
            if (added < 0 || zip.get_error() != "No error") {
                failure = term::cp852("A csomagba nem vehető fel: ") + UTF8TOOEM(e.text ? e.name : e.file) + " (" +
                          zip.get_error() + ")";
                break;
            }
        }
        if (failure.empty()) {
            const std::optional<int> closed = zip.close();
            if (!closed || *closed != 0) failure = term::cp852("A csomag nem írható ki: ") + zip.get_error();
        }
    }
    if (failure.empty() && !sys::renameFile(partial, target)) failure = term::cp852("A csomag nem nevezhető át: ") + UTF8TOOEM(target);
    if (!failure.empty()) sys::removeFile(partial);
    return failure;
}

}  // namespace vemo
