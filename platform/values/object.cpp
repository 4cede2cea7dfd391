// DynamicObject: members and methods held in ordered case-insensitive hashes.
#include "platform/values/object.h"

namespace vemo {

bool DynamicObject::getMember(std::string_view name, Value& out) const {
    const Value* v = members_.find(name);
    if (!v) return false;
    out = *v;
    return true;
}

bool DynamicObject::setMember(std::string_view name, const Value& v) {
    Value* slot = members_.find(name);
    if (!slot) return false;
    *slot = v;
    return true;
}

bool DynamicObject::callMethod(std::string_view name, std::span<Value> args, Value& result) {
    const Value* m = methods_.find(name);
    if (!m) return false;
    std::vector<Value> full;
    full.reserve(args.size() + 1);
    full.emplace_back(ObjectRef(shared_from_this()));
    full.insert(full.end(), args.begin(), args.end());
    result = m->block().call(full);
    return true;
}

std::vector<std::string> DynamicObject::memberNames() const {
    std::vector<std::string> names;
    names.reserve(members_.size());
    for (const auto& p : members_) names.push_back(p.key.text());
    return names;
}

void DynamicObject::addMember(std::string_view name, Value initial) {
    members_.set(Value(name), std::move(initial));
}

void DynamicObject::addMethod(std::string_view name, Value block) { methods_.set(Value(name), std::move(block)); }

}  // namespace vemo
