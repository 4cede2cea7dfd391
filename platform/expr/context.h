// The evaluation context that the table engine plugs into: numbered work areas, each with
// the fields of the table open in it. Compiled expressions bind a field name to its
// position once per table layout and then read by position, so a key evaluated over every
// record costs no name lookups. Memory variables come from runtime/memvars.h.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/values/value.h"

namespace vemo::expr {

// Where a field lies in the record bytes of its table, and how the table stores it there.
struct FieldShape {
    char type = 0;  // the table's type letter: 'C', 'N', 'D' ...
    uint8_t decimals = 0;
    uint16_t length = 0;
    uint32_t offset = 0;  // from the start of the record bytes
};

// The fields of the table open in one work area.
class FieldArea {
public:
    FieldArea() : layout_(nextLayout()) {}
    FieldArea(const FieldArea&) = delete;
    FieldArea& operator=(const FieldArea&) = delete;
    virtual ~FieldArea() = default;

    // The area's alias in upper case.
    virtual std::string_view alias() const = 0;
    // 0-based position of a field, the name compared without regard to case; -1 when none.
    virtual int fieldPos(std::string_view name) const = 0;
    // The field of the current record, written into out (whose text buffer may be reused).
    virtual void getField(int pos, Value& out) = 0;
    // Assigns the field of the current record; raises as any table write does (record not
    // locked, wrong type, read-only table).
    virtual void putField(int pos, const Value& v) = 0;

    // Readers that copy fields into text record after record (index keys) take the stored
    // bytes straight from the record instead of a value made of them. fieldShape: where the
    // field lies, fixed while layout() is; false when its value is not in the record (a memo)
    // or the area keeps no record bytes. recordBytes: the current record's, valid until the
    // area moves or a field is written; nullptr when the area keeps none.
    virtual bool fieldShape(int /*pos*/, FieldShape& /*out*/) const { return false; }
    virtual const char* recordBytes() const { return nullptr; }

    // Identity of the field layout, unique across areas for the whole run: a position
    // bound under one layout stays valid as long as layout() returns the same number.
    uint64_t layout() const { return layout_; }

protected:
    // The implementation calls this whenever the area gets another table.
    void newLayout() { layout_ = nextLayout(); }

private:
    static uint64_t nextLayout() {
        static uint64_t counter = 0;
        return ++counter;
    }
    uint64_t layout_;
};

// The work areas, numbered from 1. The table engine installs its own at start-up; tests
// install an in-memory one.
class WorkAreas {
public:
    virtual ~WorkAreas() = default;

    // The selected area's table, nullptr when nothing is open there.
    virtual FieldArea* current() = 0;
    // Number of the selected area, and selecting another (alias->(expression) selects the
    // alias's area for the inner expression and then restores the previous one).
    virtual int selected() const = 0;
    virtual void select(int area) = 0;
    // The table open in an area, nullptr when none.
    virtual FieldArea* area(int area) = 0;
    // The area whose alias this is (without regard to case), 0 when none.
    virtual int aliasArea(std::string_view alias) const = 0;
};

namespace detail {
inline WorkAreas* installedAreas = nullptr;
}

// Installs the work areas that expressions read fields from; returns the previous ones.
// With none installed every bare name is a memory variable. (Inline: every field read
// asks for them.)
inline WorkAreas* setWorkAreas(WorkAreas* areas) {
    WorkAreas* old = detail::installedAreas;
    detail::installedAreas = areas;
    return old;
}
inline WorkAreas* workAreas() { return detail::installedAreas; }

}  // namespace vemo::expr
