// tdbf: a table opened for the duration of a task. When its alias is open already the
// area is borrowed (its position, order, scopes, filter and relations saved, then cleared
// to the default order at the top) and given back as it was; otherwise the table is
// opened and closed again. Created by TDBF() from stored expressions; nothing in the
// program itself makes one.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

class TDbf final : public Object {
public:
    std::string_view className() const override { return "tdbf"; }
    bool getMember(std::string_view name, Value& out) const override;
    bool setMember(std::string_view name, const Value& v) override;
    bool callMethod(std::string_view name, std::span<Value> args, Value& result) override;
    std::vector<std::string> memberNames() const override;

    // open(file, alias, new area, exclusive, retry): the area (NIL when the open failed and
    // retry was false).
    Value open(const Value& file, const Value& alias, const Value& newArea, const Value& exclusive, const Value& retry);
    void close();
    // loadtable(trim, key field): the records from the current one to the end as hashes,
    // in an array or in a hash keyed by the field's value; NIL after an error.
    Value loadTable(const Value& trim, const Value& keyField);

private:
    enum Member { AREA, PARENT, RECNO, EOF_, BOF_, FOUND, INDEXORD, SCOPE_TOP, SCOPE_BOT, FILTER_TEXT, FILTER_BLOCK, RELATIONS, REUSE, COUNT };
    static int memberIndex(std::string_view name);
    void saveAttrs();
    void restAttrs();

    std::array<Value, COUNT> members_;
};

Value TDBF();

}  // namespace vemo
