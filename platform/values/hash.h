// Hash: the ordered hash that serves as the program's record type (NEWHASH). Keys are
// texts, numbers, dates or logicals; text keys compare without regard to case through the
// CP852 case mapping unless case matching is switched on. Pairs keep insertion order; a
// hash with keepOrder off iterates in key order instead (sorted lazily, on first positional
// access after a change). The partition hint of the original runtime is accepted and
// ignored. Lookups are open addressing over positions in the pair vector.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/values/value.h"

namespace vemo {

class Hash {
public:
    struct Pair {
        Value key;
        Value value;
    };

    Hash() = default;

    size_t size() const { return pairs_.size(); }
    bool empty() const { return pairs_.empty(); }

    // Lookup; nullptr when absent.
    Value* find(const Value& key);
    const Value* find(const Value& key) const;
    Value* find(std::string_view key);
    const Value* find(std::string_view key) const;
    bool contains(const Value& key) const { return find(key) != nullptr; }
    // The value, or dflt when absent (SAFEHASH).
    const Value& get(const Value& key, const Value& dflt = kNil) const;
    const Value& get(std::string_view key, const Value& dflt = kNil) const;
    Value* find(const char* key) { return find(std::string_view(key)); }
    const Value* find(const char* key) const { return find(std::string_view(key)); }
    const Value& get(const char* key, const Value& dflt = kNil) const { return get(std::string_view(key), dflt); }
    Value* find(const std::string& key) { return find(std::string_view(key)); }
    const Value* find(const std::string& key) const { return find(std::string_view(key)); }
    const Value& get(const std::string& key, const Value& dflt = kNil) const { return get(std::string_view(key), dflt); }

    // Insert or overwrite; the pair keeps its first position when it existed.
    void set(const Value& key, Value value);
    // The slot for the key, inserted as NIL when absent.
    Value& operator[](const Value& key);
    bool erase(const Value& key);
    void clear();
    void reserve(size_t n);

    // 0-based position of a key in iteration order, -1 when absent (HB_HPOS is 1-based).
    ptrdiff_t position(const Value& key) const;
    // Pair by 0-based position in iteration order.
    Pair& at(size_t pos);
    const Pair& at(size_t pos) const;

    std::vector<Pair>::iterator begin() { ordered(); return pairs_.begin(); }
    std::vector<Pair>::iterator end() { return pairs_.end(); }
    std::vector<Pair>::const_iterator begin() const { ordered(); return pairs_.begin(); }
    std::vector<Pair>::const_iterator end() const { return pairs_.end(); }

    // Modes (kept by copies and DEEPCLONE).
    bool caseMatch() const { return caseMatch_; }
    void setCaseMatch(bool on);
    bool keepOrder() const { return keepOrder_; }
    void setKeepOrder(bool on);
    void setPartition(int size, int depth) { partitionSize_ = size; partitionDepth_ = depth; }

    // New hash with the same modes and the pairs in the same order; values shared.
    HashRef copy() const;
    // The same with every value deep-copied.
    HashRef deepClone() const;
    // Deep-copies source's values over this hash's when both have the same modes and the
    // same keys in the same order (an earlier clone of source): its arrays and hashes are
    // written over in place, nothing allocated again. False, untouched, otherwise.
    bool deepCloneOver(const Hash& source);

private:
    uint32_t hashOf(const Value& key) const;
    uint32_t hashOf(std::string_view key) const;
    bool keyEquals(const Value& a, const Value& b) const;
    bool keyEquals(const Value& a, std::string_view b) const;
    template <class K>
    ptrdiff_t lookup(const K& key, uint32_t h) const;
    void insertSlot(uint32_t pairIndex);
    void rebuildSlots();
    void ordered() const;  // sorts a key-ordered hash whose pairs changed

    // pairs_ and hashes_ are mutable so that a const key-ordered hash can sort on read.
    mutable std::vector<Pair> pairs_;
    mutable std::vector<uint32_t> hashes_;   // hash of pairs_[i].key
    mutable std::vector<int32_t> slots_;     // -1 empty, else index into pairs_
    mutable bool unsorted_ = false;
    bool caseMatch_ = false;
    bool keepOrder_ = true;
    int partitionSize_ = 0, partitionDepth_ = 0;
    detail::LiveCount live_;
};

// Deep copy of any value: arrays and hashes recursively, everything else as it is.
Value deepClone(const Value& v);
// target made a deep copy of source, as target = deepClone(source), but an array or hash
// of target that no one else holds and that has source's shape is written over in place:
// a copy taken again and again of data that changed little costs no allocations.
void deepCloneOver(Value& target, const Value& source);

}  // namespace vemo
