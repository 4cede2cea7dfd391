// INFOKEZEL over `info` (PATH0) and `ceg_info` (PATH1), through the table registry.
#include "domain/infokezel.h"

#include "platform/table/areas.h"
#include "platform/values/codepage.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/publikus.h"
#include "shell/records.h"

namespace vemo {

std::string INFOKEZEL(const std::string& key, const std::optional<std::string>& value, bool company) {
    constexpr const char* kOwner = "INFOKEZEL";
    const char* store = company ? "ceg_info" : "info";
    DBOPEN(kOwner, store, company ? periodFolder() : programFolder());
    table::WorkArea& a = *table::areas().current();
    a.setOrder(a.findOrder(company ? "ceginfo" : "info"));
    const int name = a.fieldPos("NEV"), content = a.fieldPos("TARTALOM");
    // The whole key, padded as stored: "MENTES" must not find "MENTES_X".
    std::string wanted = cp::upper(key);
    wanted.resize(a.field(name).length, ' ');
    const bool found = a.seek(Value(wanted), false, false);
    std::string result;
    if (!value) {
        if (found) result = fieldText(a, "TARTALOM");
    } else {
        if (!found) ADD_REC();
        REC_LOCK();
        a.putField(name, Value(wanted));
        a.putField(content, Value(*value));
        a.unlockRecord(a.recno());
    }
    DBCLOSE(kOwner, store);
    return result;
}

}  // namespace vemo
