// Ordered hash: pairs in a vector (iteration order), open-addressing slots over them.
#include "platform/values/hash.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/values/codepage.h"

namespace vemo {
namespace {

uint32_t mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    return static_cast<uint32_t>(x);
}

// Order of keys of a key-ordered hash: by type first, then by value.
bool keyLess(const Value& a, const Value& b, bool caseMatch) {
    if (a.type() != b.type()) return a.type() < b.type();
    switch (a.type()) {
        case Type::Text: {
            if (caseMatch) return a.text() < b.text();
            const std::string& x = a.text();
            const std::string& y = b.text();
            const size_t n = std::min(x.size(), y.size());
            for (size_t i = 0; i < n; ++i) {
                const uint8_t p = cp::upperByte(static_cast<uint8_t>(x[i]));
                const uint8_t q = cp::upperByte(static_cast<uint8_t>(y[i]));
                if (p != q) return p < q;
            }
            return x.size() < y.size();
        }
        case Type::Number: return a.num() < b.num();
        case Type::Date: return a.date() < b.date();
        case Type::Timestamp: return a.timestamp() < b.timestamp();
        case Type::Logical: return !a.logical() && b.logical();
        default: return false;
    }
}

}  // namespace

// Text keys are hashed eight bytes per step (case-folded unless case matches); the chain
// of one multiply per byte was the larger part of a lookup.
template <class Fold>
uint32_t hashText(std::string_view key, Fold fold) {
    const auto* p = reinterpret_cast<const uint8_t*>(key.data());
    const size_t n = key.size();
    uint64_t h = 0x9e3779b97f4a7c15ULL ^ n;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        uint64_t w = 0;
        for (int k = 0; k < 8; ++k) w |= static_cast<uint64_t>(fold(p[i + k])) << (8 * k);
        h = (h ^ w) * 0xff51afd7ed558ccdULL;
        h ^= h >> 29;
    }
    uint64_t w = 0;
    for (int k = 0; i < n; ++i, ++k) w |= static_cast<uint64_t>(fold(p[i])) << (8 * k);
    return mix(h ^ w);
}

uint32_t Hash::hashOf(std::string_view key) const {
    if (caseMatch_) return hashText(key, [](uint8_t c) { return c; });
    return hashText(key, [](uint8_t c) { return cp::upperByte(c); });
}

uint32_t Hash::hashOf(const Value& key) const {
    switch (key.type()) {
        case Type::Text: return hashOf(std::string_view(key.text()));
        case Type::Number: {
            double d = key.num();
            if (d == 0) d = 0;  // -0 and 0 are one key
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            return mix(bits ^ 0x1);
        }
        case Type::Date: return mix(static_cast<uint64_t>(key.date().jd) << 8 | 0x2);
        case Type::Timestamp:
            return mix((static_cast<uint64_t>(key.timestamp().date.jd) << 32 | static_cast<uint32_t>(key.timestamp().ms)) ^ 0x3);
        case Type::Logical: return key.logical() ? 0x5bd1e995u : 0x1b873593u;
        default: return 0x9e3779b9u;
    }
}

bool Hash::keyEquals(const Value& a, std::string_view b) const {
    if (!a.isText()) return false;
    const std::string& x = a.text();
    if (x.size() != b.size()) return false;
    if (x == b) return true;
    if (caseMatch_) return false;
    for (size_t i = 0; i < b.size(); ++i) {
        if (x[i] != b[i] && cp::upperByte(static_cast<uint8_t>(x[i])) != cp::upperByte(static_cast<uint8_t>(b[i])))
            return false;
    }
    return true;
}

bool Hash::keyEquals(const Value& a, const Value& b) const {
    if (b.isText()) return keyEquals(a, std::string_view(b.text()));
    if (a.type() != b.type()) return false;
    return a.sameAs(b);
}

template <class K>
ptrdiff_t Hash::lookup(const K& key, uint32_t h) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t i = h & mask;; i = (i + 1) & mask) {
        const int32_t s = slots_[i];
        if (s < 0) return -1;
        if (hashes_[s] == h && keyEquals(pairs_[s].key, key)) return s;
    }
}

void Hash::insertSlot(uint32_t pairIndex) {
    const size_t mask = slots_.size() - 1;
    size_t i = hashes_[pairIndex] & mask;
    while (slots_[i] >= 0) i = (i + 1) & mask;
    slots_[i] = static_cast<int32_t>(pairIndex);
}

void Hash::rebuildSlots() {
    size_t cap = 8;
    while (cap < pairs_.size() * 2) cap <<= 1;
    slots_.assign(cap, -1);
    for (uint32_t i = 0; i < pairs_.size(); ++i) insertSlot(i);
}

void Hash::reserve(size_t n) {
    pairs_.reserve(n);
    hashes_.reserve(n);
    size_t cap = 8;
    while (cap < n * 2) cap <<= 1;
    if (cap > slots_.size()) {
        slots_.assign(cap, -1);
        for (uint32_t i = 0; i < pairs_.size(); ++i) insertSlot(i);
    }
}

void Hash::ordered() const {
    if (!unsorted_) return;
    unsorted_ = false;
    std::vector<uint32_t> idx(pairs_.size());
    for (uint32_t i = 0; i < idx.size(); ++i) idx[i] = i;
    std::stable_sort(idx.begin(), idx.end(),
                     [&](uint32_t a, uint32_t b) { return keyLess(pairs_[a].key, pairs_[b].key, caseMatch_); });
    std::vector<Pair> pairs;
    std::vector<uint32_t> hashes;
    pairs.reserve(idx.size());
    hashes.reserve(idx.size());
    for (uint32_t i : idx) {
        pairs.push_back(std::move(pairs_[i]));
        hashes.push_back(hashes_[i]);
    }
    pairs_ = std::move(pairs);
    hashes_ = std::move(hashes);
    const_cast<Hash*>(this)->rebuildSlots();
}

Value* Hash::find(const Value& key) {
    const ptrdiff_t i = lookup(key, hashOf(key));
    return i < 0 ? nullptr : &pairs_[i].value;
}
const Value* Hash::find(const Value& key) const { return const_cast<Hash*>(this)->find(key); }

Value* Hash::find(std::string_view key) {
    const ptrdiff_t i = lookup(key, hashOf(key));
    return i < 0 ? nullptr : &pairs_[i].value;
}
const Value* Hash::find(std::string_view key) const { return const_cast<Hash*>(this)->find(key); }

const Value& Hash::get(const Value& key, const Value& dflt) const {
    const Value* v = find(key);
    return v ? *v : dflt;
}

const Value& Hash::get(std::string_view key, const Value& dflt) const {
    const Value* v = find(key);
    return v ? *v : dflt;
}

Value& Hash::operator[](const Value& key) {
    const uint32_t h = hashOf(key);
    const ptrdiff_t i = lookup(key, h);
    if (i >= 0) return pairs_[i].value;
    pairs_.push_back({key, Value()});
    hashes_.push_back(h);
    if (slots_.size() < pairs_.size() * 2)
        rebuildSlots();
    else
        insertSlot(static_cast<uint32_t>(pairs_.size() - 1));
    if (!keepOrder_) unsorted_ = true;
    return pairs_.back().value;
}

void Hash::set(const Value& key, Value value) { (*this)[key] = std::move(value); }

bool Hash::erase(const Value& key) {
    const ptrdiff_t i = lookup(key, hashOf(key));
    if (i < 0) return false;
    pairs_.erase(pairs_.begin() + i);
    hashes_.erase(hashes_.begin() + i);
    rebuildSlots();
    return true;
}

void Hash::clear() {
    pairs_.clear();
    hashes_.clear();
    slots_.clear();
    unsorted_ = false;
}

ptrdiff_t Hash::position(const Value& key) const {
    ordered();
    return lookup(key, hashOf(key));
}

Hash::Pair& Hash::at(size_t pos) {
    ordered();
    return pairs_.at(pos);
}

const Hash::Pair& Hash::at(size_t pos) const {
    ordered();
    return pairs_.at(pos);
}

void Hash::setCaseMatch(bool on) {
    if (on == caseMatch_) return;
    caseMatch_ = on;
    for (size_t i = 0; i < pairs_.size(); ++i) hashes_[i] = hashOf(pairs_[i].key);
    rebuildSlots();
}

void Hash::setKeepOrder(bool on) {
    keepOrder_ = on;
    unsorted_ = !on && !pairs_.empty();
}

HashRef Hash::copy() const {
    auto h = std::make_shared<Hash>(*this);
    return h;
}

HashRef Hash::deepClone() const {
    auto h = copy();
    for (auto& p : h->pairs_) p.value = vemo::deepClone(p.value);
    return h;
}

bool Hash::deepCloneOver(const Hash& source) {
    if (pairs_.size() != source.pairs_.size() || caseMatch_ != source.caseMatch_ || keepOrder_ != source.keepOrder_ ||
        unsorted_ != source.unsorted_)
        return false;
    for (size_t i = 0; i < pairs_.size(); ++i)
        if (hashes_[i] != source.hashes_[i] || !pairs_[i].key.sameAs(source.pairs_[i].key)) return false;
    for (size_t i = 0; i < pairs_.size(); ++i) vemo::deepCloneOver(pairs_[i].value, source.pairs_[i].value);
    partitionSize_ = source.partitionSize_;
    partitionDepth_ = source.partitionDepth_;
    return true;
}

void deepCloneOver(Value& target, const Value& source) {
    if (source.isArray() && target.isArray() && target.arrayRef().use_count() == 1 &&
        target.arr().size() == source.arr().size()) {
        Array& to = target.arr();
        const Array& from = source.arr();
        for (size_t i = 0; i < to.size(); ++i) deepCloneOver(to[i], from[i]);
        return;
    }
    if (source.isHash() && target.isHash() && target.hashRef().use_count() == 1 &&
        target.hashValue().deepCloneOver(source.hashValue()))
        return;
    if (source.isArray() || source.isHash()) target = deepClone(source);
    else target = source;  // a text of the same kind keeps its buffer
}

Value deepClone(const Value& v) {
    if (v.isArray()) {
        Array items;
        items.reserve(v.arr().size());
        for (const Value& e : v.arr()) items.push_back(deepClone(e));
        return Value::array(std::move(items));
    }
    if (v.isHash()) return Value(v.hashValue().deepClone());
    return v;
}

}  // namespace vemo
