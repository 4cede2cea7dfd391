// NEWHASH, SAFEHASH, HASHEXTEND, OBJ2HASH and DEEPCLONE, also callable by name.
#include "foundation/hashutil.h"

#include "platform/runtime/functions.h"
#include "platform/values/hash.h"

namespace vemo {

Value NEWHASH(const Value& source) {
    Value h = Value::hash();
    if (source.isHash()) {
        const HashRef src = source.hashRef();  // the source stays alive while we walk it
        h.hashValue().reserve(src->size());
        for (const auto& p : *src) h.hashValue().set(p.key, p.value);
    }
    return h;
}

Value SAFEHASH(const Value& hash, const Value& key, const Value& dflt) {
    return hash.isHash() ? hash.hashValue().get(key, dflt) : dflt;
}

Value HASHEXTEND(const Value& target, const Value& source, const Value& deep) {
    if (!target.isHash()) return target;
    Hash& t = target.hashValue();
    const bool copy = !deep.empty();
    if (source.isHash()) {
        const HashRef src = source.hashRef();
        for (const auto& p : *src) t.set(p.key, copy ? deepClone(p.value) : p.value);
    } else if (source.isArray()) {
        const ArrayRef src = source.arrayRef();
        for (size_t i = 0; i < src->size(); ++i)
            t.set(Value(static_cast<int64_t>(i + 1)), copy ? deepClone((*src)[i]) : (*src)[i]);
    }
    return target;
}

Value OBJ2HASH(const Value& object) {
    if (!object.isObject()) return Value();
    Value h = Value::hash();
    for (const std::string& name : object.object().memberNames()) {
        Value v;
        object.object().getMember(name, v);
        h.hashValue().set(Value(name), std::move(v));
    }
    return h;
}

Value DEEPCLONE(const Value& v) { return deepClone(v); }

namespace {

Value fnNewhash(Args& a) { return NEWHASH(a[0]); }
Value fnSafehash(Args& a) { return SAFEHASH(a[0], a[1], a[2]); }
Value fnHashextend(Args& a) { return a[0].isHash() ? HASHEXTEND(a[0], a[1], a[2]) : argumentError(a); }
Value fnObj2hash(Args& a) { return OBJ2HASH(a[0]); }
Value fnDeepclone(Args& a) { return DEEPCLONE(a[0]); }

VEMO_FUNCTIONS({
    {"NEWHASH", fnNewhash, 0, 1, "source"},
    {"SAFEHASH", fnSafehash, 2, 3, "hash, key, default"},
    {"HASHEXTEND", fnHashextend, 2, 3, "target, source, deep"},
    {"OBJ2HASH", fnObj2hash, 1, 1, "object"},
    {"DEEPCLONE", fnDeepclone, 1, 1, "value"},
});

}  // namespace
}  // namespace vemo
