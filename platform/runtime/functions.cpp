// The function registry: a sorted name index over the definitions.
#include "platform/runtime/functions.h"

#include <algorithm>

#include "platform/runtime/error.h"
#include "platform/values/codepage.h"

namespace vemo {

FunctionRegistry& functions() {
    static FunctionRegistry r;
    return r;
}

void FunctionRegistry::add(const FunctionDef& def) {
    std::string key = cp::upper(def.name);
    auto it = std::lower_bound(byName_.begin(), byName_.end(), key,
                               [](const auto& e, const std::string& k) { return e.first < k; });
    if (it != byName_.end() && it->first == key) {
        defs_[it->second] = def;
        return;
    }
    defs_.push_back(def);
    byName_.insert(it, {std::move(key), defs_.size() - 1});
}

bool FunctionRegistry::remove(std::string_view name) {
    std::string key = cp::upper(name);
    auto it = std::lower_bound(byName_.begin(), byName_.end(), key,
                               [](const auto& e, const std::string& k) { return e.first < k; });
    if (it == byName_.end() || it->first != key) return false;
    const size_t index = it->second;
    byName_.erase(it);
    defs_.erase(defs_.begin() + static_cast<std::ptrdiff_t>(index));
    for (auto& entry : byName_)
        if (entry.second > index) --entry.second;
    return true;
}

const FunctionDef* FunctionRegistry::find(std::string_view name) const {
    // Modules look routines up by name as they run: a name of usual length is upper-cased on
    // the stack instead of in a new string.
    char buffer[64];
    std::string longName;
    std::string_view key;
    if (name.size() <= sizeof buffer) {
        for (size_t i = 0; i < name.size(); ++i) buffer[i] = static_cast<char>(cp::upperByte(static_cast<uint8_t>(name[i])));
        key = std::string_view(buffer, name.size());
    } else {
        longName = cp::upper(name);
        key = longName;
    }
    auto it = std::lower_bound(byName_.begin(), byName_.end(), key,
                               [](const auto& e, std::string_view k) { return std::string_view(e.first) < k; });
    return it != byName_.end() && it->first == key ? &defs_[it->second] : nullptr;
}

std::vector<const FunctionDef*> FunctionRegistry::all() const {
    std::vector<const FunctionDef*> out;
    out.reserve(byName_.size());
    for (const auto& [name, i] : byName_) out.push_back(&defs_[i]);
    return out;
}

void registerFunctions(std::initializer_list<FunctionDef> defs) {
    for (const FunctionDef& d : defs) functions().add(d);
}

Value callFunction(std::string_view name, std::span<Value> args) {
    const FunctionDef* def = functions().find(name);
    if (!def) {
        Error e;
        e.genCode = EG_NOFUNC;
        e.subCode = 1001;
        e.description = "Undefined function";
        e.operation = std::string(name);
        e.canSubstitute = true;
        return raise(std::move(e)).value;
    }
    Args a(def->name, args);
    if (!acceptsArgumentCount(*def, args.size())) return wrongArgumentCount(a);
    return def->fn(a);
}

Value wrongArgumentCount(const Args& args) { return argumentError(args, 0, "Wrong number of arguments"); }

Value argumentError(const Args& args, int subCode, std::string description) {
    return callError(args, EG_ARG, subCode, std::move(description));
}

Value callError(const Args& args, int genCode, int subCode, std::string description) {
    Error e = Error::argument(std::string(args.function()), args.copy(), subCode, std::move(description));
    e.genCode = genCode;
    return raise(std::move(e)).value;
}

Value stringOverflow(const Args& args) { return callError(args, EG_STROVERFLOW, 1234, "String overflow"); }

}  // namespace vemo
