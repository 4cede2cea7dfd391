// The work areas of the process and USE.
#include "platform/table/areas.h"

#include <cerrno>

#include "platform/runtime/error.h"
#include "platform/sys/paths.h"
#include "platform/table/table_error.h"
#include "platform/values/codepage.h"
#include "platform/values/settings.h"

namespace vemo::table {
namespace {

std::string withExtension(std::string_view name, std::string_view extension) {
    std::string n = sys::normalizeSeparators(name);
    if (sys::fileNameOf(n).find('.') == std::string::npos) n += extension;
    return n;
}

bool hasFolder(const std::string& name) { return name.find('/') != std::string::npos; }

// Where a table name usually is: the folder it names, else SET DEFAULT.
std::string usualTablePath(std::string_view name) {
    const std::string n = withExtension(name, ".dbf");
    return hasFolder(n) ? n : sys::joinPath(settings().defaultFolder, n);
}

std::vector<std::string> searchFolders() {
    std::vector<std::string> folders{settings().defaultFolder};
    const std::string& path = settings().path;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find_first_of(";,", start);
        if (end == std::string::npos) end = path.size();
        if (end > start) folders.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return folders;
}

}  // namespace

Areas& areas() {
    static Areas a;
    static const bool installed = (expr::setWorkAreas(&a), true);
    (void)installed;
    return a;
}

WorkArea& selectedArea(std::string_view operation) {
    WorkArea* area = areas().current();
    if (!area) raiseFatal(EG_NOTABLE, 2001, "", std::string(operation), "Workarea not in use");
    return *area;
}

std::optional<std::string> findTableFile(std::string_view name, std::string_view extension) {
    const std::string n = withExtension(name, extension);
    if (hasFolder(n)) return sys::findPath(n);
    for (const std::string& folder : searchFolders())
        if (std::optional<std::string> p = sys::findPath(sys::joinPath(folder, n))) return p;
    return std::nullopt;
}

std::string newTablePath(std::string_view name, std::string_view extension) {
    const std::string n = withExtension(name, extension);
    return sys::resolvePath(hasFolder(n) ? n : sys::joinPath(settings().defaultFolder, n));
}

WorkArea* Areas::area(int n) {
    return n >= 1 && static_cast<size_t>(n) <= areas_.size() ? areas_[n - 1].get() : nullptr;
}

int Areas::aliasArea(std::string_view alias) const {
    const std::string wanted = cp::upper(alias);
    for (size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i] && areas_[i]->alias() == wanted) return static_cast<int>(i) + 1;
    return 0;
}

int Areas::freeArea() const {
    for (size_t i = 0; i < areas_.size(); ++i)
        if (!areas_[i]) return static_cast<int>(i) + 1;
    return static_cast<int>(areas_.size()) + 1;
}

std::vector<int> Areas::openAreas() const {
    std::vector<int> open;
    for (size_t i = 0; i < areas_.size(); ++i)
        if (areas_[i]) open.push_back(static_cast<int>(i) + 1);
    return open;
}

bool Areas::use(const UseOptions& options) {
    setNetErr(false);
    if (options.newArea) selected_ = freeArea();
    // Into a free area the name as written, in the folder it names or the default one, is
    // opened straight away (the usual case: no look-up before the open), and looked for
    // ignoring case and along SET PATH only when it is not there. An area in use is closed
    // only for a table that is there.
    const bool areaFree = !area(selected_);
    std::optional<std::string> path = areaFree ? std::optional<std::string>(usualTablePath(options.file)) : findTableFile(options.file, ".dbf");
    if (!path && options.mayBeMissing) return false;
    if (!path)
        raiseFatal(EG_OPEN, 1001, withExtension(options.file, ".dbf"), "DBUSEAREA", "Open error: file not found", ENOENT);
    // The area number comes from the program's SELECT: it sizes the table of areas.
    if (selected_ < 1 || selected_ > kMaxAreas)
        raiseFatal(EG_LIMIT, 1010, *path, "DBUSEAREA", "Work area number out of range: " + std::to_string(selected_));
    close(selected_);
    OpenOptions open;
    open.path = *path;
    // The alias is the same for every spelling of the name (it is upper case).
    open.alias = cp::upper(options.alias.empty() ? sys::stemOf(*path) : options.alias);
    open.exclusive = options.exclusive.value_or(settings().exclusive);
    open.readOnly = options.readOnly;
    open.readRun = options.readRun;
    open.positionAtTop = options.positionAtTop;
    open.openIndex = settings().autopen;
    open.order = settings().autorder;
    if (aliasArea(open.alias))
        raiseFatal(EG_DUPALIAS, 1011, *path, "DBUSEAREA", "Alias already in use: " + open.alias);
    bool searched = !areaFree;
    for (;;) {
        OpenStatus status;
        std::unique_ptr<WorkArea> area = WorkArea::open(open, selected_, &status);
        if (area) {
            if (areas_.size() < static_cast<size_t>(selected_)) areas_.resize(selected_);
            areas_[selected_ - 1] = std::move(area);
            try {
                areas_[selected_ - 1]->start(open);
            } catch (...) {
                areas_[selected_ - 1].reset();
                throw;
            }
            return true;
        }
        if (status == OpenStatus::Missing && !searched) {
            searched = true;
            if (const std::optional<std::string> found = findTableFile(options.file, ".dbf"); found && *found != open.path) {
                open.path = *found;
                continue;
            }
        }
        if (status == OpenStatus::Missing && options.mayBeMissing) return false;
        if (status == OpenStatus::Missing)  // named as the program wrote it, as when it was never found
            raiseFatal(EG_OPEN, 1001, withExtension(options.file, ".dbf"), "DBUSEAREA", "Open error: file not found", ENOENT);
        // Another process's use prevents this mode: a sharing violation, which the
        // program's handler turns into NETERR (or asks to retry).
        Error e = Error::io(EG_OPEN, "DBUSEAREA", open.path, OS_SHARING_VIOLATION, "Open error: sharing violation");
        e.subCode = 1001;
        e.canDefault = true;
        e.canRetry = true;
        if (raise(e).kind == ErrorReply::Default) return false;
    }
}

void Areas::close(int n) {
    WorkArea* a = area(n);
    if (!a) return;
    // The record buffer is written while the area is still in its place: its index keys
    // are expressions over its fields.
    a->flush();
    for (const std::unique_ptr<WorkArea>& other : areas_)
        if (other && other.get() != a) other->removeRelationsTo(n);  // they go with their child
    std::unique_ptr<WorkArea> closing = std::move(areas_[n - 1]);
    closing->close();
}

void Areas::closeAll() {
    for (int n : openAreas()) close(n);
    selected_ = 1;
}

}  // namespace vemo::table
