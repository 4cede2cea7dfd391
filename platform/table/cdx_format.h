// The compound index file (".cdx" beside the table): named tags, each a B+-tree of
// fixed-size entries in pages of 4,096 bytes. This is our own layout (not FoxPro's). Every
// tag's definition lives in the header page, which is written whole by one write, so a
// process killed at any point leaves definitions from which the whole index is rebuilt
// from the table; see locks.h for the dirty flag and the change counter.
//
// All integers are little-endian, except the record numbers inside entries (big-endian,
// so that memcmp over key + record number orders duplicates by record number).
//
// Page 0: header
//   offset size meaning
//   0      8    signature "VEMOCDX" + 0x1A
//   8      2    layout version (1)
//   10     2    page size (4096)
//   12     4    page count: pages in use or free; the file is page count * page size long
//   16     8    change counter, bumped by every update (rule 11)
//   24     1    dirty flag: 1 while an update is under way (rules 10 and 12)
//   28     4    record count of the table at the last update (rule 12)
//   32     4    first free page (0: none); a free page holds the next one at offset 4
//   36     2    tag count
//   64     ...  tag definitions in creation order, each 24 + k + f bytes:
//                 0  12  name, NUL-padded (longer names are cut)
//                 12 1   key type: C N D L (index_key.h)
//                 13 1   flags: 1 descending
//                 14 2   key length (C 1 to 240, N and D 8, L 1)
//                 16 4   root page (0: the tag holds no keys)
//                 20 2   key expression length k
//                 22 2   FOR expression length f (0: every record)
//                 24 k+f key expression text, then FOR expression text
// Node page (pages 1 ...)
//   0      1    kind: 1 leaf, 2 branch
//   2      2    entry count
//   4      4    left sibling (leaves; 0: none)
//   8      4    right sibling (leaves; 0: none)
//   16     ...  entries, sorted by memcmp:
//               leaf:   key (key length) + record number (4, big-endian)
//               branch: the highest entry of the child's subtree (key + record number)
//                       + child page (4)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/index_key.h"

namespace vemo::table {

inline constexpr uint32_t kPageSize = 4096;
inline constexpr char kCdxSignature[8] = {'V', 'E', 'M', 'O', 'C', 'D', 'X', 0x1A};
inline constexpr uint16_t kCdxVersion = 1;
inline constexpr size_t kTagDefsOffset = 64;
inline constexpr size_t kTagDefHeader = 24;
inline constexpr size_t kTagNameMax = 12;  // longer names are cut, in the file and in lookups
inline constexpr size_t kNodeHeader = 16;
inline constexpr uint8_t kLeaf = 1;
inline constexpr uint8_t kBranch = 2;

struct TagDef {
    std::string name;
    std::string keyExpr;
    std::string forExpr;
    KeyType keyType = KeyType::Char;
    uint16_t keyLength = 0;
    bool descending = false;
    uint32_t root = 0;
};

struct CdxHeader {
    uint32_t pageCount = 1;
    uint64_t changeCounter = 0;
    bool dirty = false;
    uint32_t tableCount = 0;
    uint32_t freePage = 0;
    std::vector<TagDef> tags;
};

// Parsing returns false with a problem text ("expected ..., found ...").
bool parseCdxHeader(std::string_view page, CdxHeader* out, std::string* problem);
// False when the tag definitions do not fit the header page.
bool serializeCdxHeader(const CdxHeader& h, char* page);
// The first kTagDefsOffset bytes of the header page only (counts, counter, flag).
void serializeCdxFixed(const CdxHeader& h, char* page);
// The name as the file keeps it.
std::string storedTagName(std::string_view name);

// Entries per node page for a key length (leaf and branch).
inline size_t leafCapacity(uint16_t keyLength) { return (kPageSize - kNodeHeader) / (keyLength + 4u); }
inline size_t branchCapacity(uint16_t keyLength) { return (kPageSize - kNodeHeader) / (keyLength + 8u); }

}  // namespace vemo::table
