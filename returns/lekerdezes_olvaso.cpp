// QueryTable: USE read-only, shared, in a new area under an alias of its own.
#include "returns/lekerdezes_olvaso.h"

#include "platform/sys/paths.h"
#include "platform/values/settings.h"

namespace vemo {

// The table is opened by its name in the folder, found ignoring case only when it is not there
// as spelt (Areas::use): no look-up before the open.
QueryTable::QueryTable(const std::string& folder, const std::string& tableName, Index index) {
    open(sys::joinPath(folder, tableName + ".dbf"), index);
}

QueryTable::QueryTable(const std::string& folder, const std::string& tableName, Index index, table::VersionFiles files,
                       table::TableVersion* version)
    : QueryTable(folder, tableName, index) {
    *version = area() ? table::openVersion(*area(), files) : table::TableVersion{};
}

QueryTable::QueryTable(const table::TableVersion& version, Index index) {
    if (!(version.data == sys::FileStamp{})) open(version.path, index);
}

void QueryTable::open(const std::string& path, Index index) {
    static unsigned counter = 0;
    table::AreaSelection keep(table::areas().selected());
    table::UseOptions o;
    o.file = path;
    o.alias = "LEKOLV" + std::to_string(++counter);
    o.newArea = true;
    o.exclusive = false;
    o.readOnly = true;
    o.readRun = index == Index::Run;
    o.positionAtTop = index != Index::Run;
    o.mayBeMissing = true;
    // The index file opens with the table by the setting, which is the caller's again after.
    struct IndexSetting {
        bool savedOpen = settings().autopen;
        ~IndexSetting() { settings().autopen = savedOpen; }
    } keepSetting;
    settings().autopen = index != Index::Skip;
    if (table::areas().use(o)) number_ = table::areas().selected();
}

QueryTable::~QueryTable() {
    if (number_) table::areas().close(number_);
}

table::WorkArea* QueryTable::area() const { return number_ ? table::areas().area(number_) : nullptr; }

bool QueryTable::seek(const char* order, const std::string& key) {
    table::WorkArea* a = area();
    if (!a) return false;
    table::AreaSelection keep(a->number());
    if (const int n = a->findOrder(order); n > 0) {
        a->setOrder(n);
        return a->seek(Value(key), false, false);
    }
    // A folder whose index is missing was never opened by the program: nothing of it to read,
    // and a read-only open must not build one in another company's folder.
    return false;
}

}  // namespace vemo
