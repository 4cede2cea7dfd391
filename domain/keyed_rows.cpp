// Keyed rows of the small stores, through the table registry and the record routines.
#include "domain/keyed_rows.h"

#include "platform/table/areas.h"
#include "shell/dbopen.h"
#include "shell/locks.h"
#include "shell/records.h"

namespace vemo {

KeyedRows::KeyedRows(std::string owner, std::string table, const std::string& folder, const std::string& order,
                     bool readOnly)
    : callersArea_(table::areas().selected()), owner_(std::move(owner)), table_(std::move(table)) {
    DBOPEN(owner_, table_, folder, {}, false, true, readOnly);
    area_ = table::areas().current();
    area_->setOrder(area_->findOrder(order));
}

KeyedRows::~KeyedRows() {
    DBCLOSE(owner_, table_);
    table::areas().select(callersArea_);
}

std::string KeyedRows::keyOf(const KeyParts& key) {
    std::string k;
    for (const KeyPart& part : key) {
        std::string v = part.value;
        v.resize(area_->field(area_->fieldPos(part.field)).length, ' ');
        k += v;
    }
    return k;
}

bool KeyedRows::find(const KeyParts& key) { return area_->seek(Value(keyOf(key)), false, false); }

std::string KeyedRows::read(const KeyParts& key, std::string_view field) {
    return find(key) ? fieldText(*area_, field) : std::string();
}

void KeyedRows::write(const KeyParts& key, const KeyParts& values) {
    table::areas().select(area_->number());
    if (!find(key)) {
        // The file lock keeps the second look and the new row together: the record routines'
        // add would give the file lock up before appending.
        FIL_LOCK();
        if (!find(key)) {
            area_->append(false);
            for (const KeyPart& part : key) area_->putField(area_->fieldPos(part.field), Value(part.value));
        }
        area_->unlockRecord(0);
    }
    REC_LOCK();
    for (const KeyPart& part : values) area_->putField(area_->fieldPos(part.field), Value(part.value));
    area_->unlockRecord(area_->recno());
}

void KeyedRows::erase(const KeyParts& key) {
    if (find(key)) RECTORL(std::string(area_->alias()));
}

}  // namespace vemo
