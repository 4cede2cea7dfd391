// DynamicObject: an object whose data members are created at run time by name (the company
// object is built from the fields of two tables). Members are an ordered case-insensitive
// hash; methods are blocks called with the object as their first argument.
#pragma once

#include <string>

#include "platform/values/hash.h"

namespace vemo {

class DynamicObject : public Object {
public:
    explicit DynamicObject(std::string className) : className_(std::move(className)) {}

    std::string_view className() const override { return className_; }
    bool getMember(std::string_view name, Value& out) const override;
    bool setMember(std::string_view name, const Value& v) override;
    bool callMethod(std::string_view name, std::span<Value> args, Value& result) override;
    std::vector<std::string> memberNames() const override;

    // Adds a data member (or resets an existing one to the initial value).
    void addMember(std::string_view name, Value initial = {});
    bool hasMember(std::string_view name) const { return members_.find(name) != nullptr; }
    // Adds a method: block called as block(self, args...).
    void addMethod(std::string_view name, Value block);

    Hash& members() { return members_; }
    const Hash& members() const { return members_; }

private:
    std::string className_;
    Hash members_;
    Hash methods_;
};

}  // namespace vemo
