// Btree: the entries of one tag (key + big-endian record number, memcmp order) in the node
// pages of an IndexFile (layout in cdx_format.h). A branch entry is the highest entry of
// its child's subtree, an upper bound that may stay higher than it after removals; any
// entry of a later child is greater than it, which is all the walks below rely on.
// Every call runs inside a read or update scope of the IndexFile.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/index_file.h"

namespace vemo::table {

// A position in a tag: the entry it rests on, and where that entry was last seen (a hint
// that is valid while the index's page generation is unchanged).
struct TreeCursor {
    std::string entry;  // empty: no position (before the first or after the last entry)
    uint32_t page = 0;
    uint16_t slot = 0;
    uint64_t generation = 0;
};

class Btree {
public:
    Btree(IndexFile& file, int tag);

    size_t entrySize() const { return entrySize_; }
    uint16_t keyLength() const { return keyLength_; }
    static uint32_t recnoOf(std::string_view entry) { return entry.size() < 4 ? 0 : readRecno(entry.data() + entry.size() - 4); }
    std::string makeEntry(std::string_view key, uint32_t recno) const;

    // The first entry whose leading bytes are >= bytes (a key prefix, a whole key, or a
    // whole entry); false at the end.
    bool seek(std::string_view bytes, TreeCursor* c);
    // The last entry whose leading bytes are <= bytes; false before the first.
    bool seekLast(std::string_view bytes, TreeCursor* c);
    bool first(TreeCursor* c);
    bool last(TreeCursor* c);
    // The entry after / before the cursor's entry (which need not exist any more).
    bool next(TreeCursor* c);
    bool prev(TreeCursor* c);

    // Inside an update. insert ignores an entry that is there already; remove is false
    // when the entry is not there.
    void insert(std::string_view entry);
    bool remove(std::string_view entry);
    // Replaces the tag's contents by count sorted entries laid end to end.
    void build(const char* entries, size_t count);

    // Entry count, walking the leaves (ORDKEYCOUNT, checks).
    size_t count();

private:
    struct Node;
    static constexpr int kMaxDepth = 48;  // deeper than any tree the file can hold
    struct Step {  // a branch item passed on the way down
        uint32_t page;
        int slot;
    };
    struct Path {  // the branch items passed, root first (kept on the stack: every insert has one)
        Step steps[kMaxDepth];
        int size = 0;
        bool empty() const { return size == 0; }
        bool full() const { return size == kMaxDepth; }
        void push(Step s) { steps[size++] = s; }
        Step pop() { return steps[--size]; }
    };
    uint32_t descendForInsert(std::string_view entry, Path& path);
    void insertAndCarry(uint32_t leaf, std::string_view entry, Path& path);
    static uint32_t readRecno(const char* p);
    Node node(uint32_t page, bool write = false);
    Node newNode(uint8_t kind);  // a fresh, empty page of that kind
    bool leafPosition(uint32_t page, int slot, TreeCursor* c);  // slot may be one past the end
    bool firstFrom(uint32_t page, TreeCursor* c);                 // first entry of page or later leaves
    bool lastFrom(uint32_t page, TreeCursor* c);                  // last entry of page or earlier leaves
    bool hintValid(const TreeCursor& c, Node* leaf);  // leaf: the hint's page, when valid
    void stepWithin(const Node& leaf, int slot, TreeCursor* c, int direction);
    uint32_t root() const;
    void setRoot(uint32_t page);

    IndexFile& file_;
    int tag_;
    uint16_t keyLength_;
    size_t entrySize_;
};

}  // namespace vemo::table
