// The header page of the compound index (layout in cdx_format.h).
#include "platform/table/cdx_format.h"

#include <algorithm>
#include <cstring>

#include "platform/table/bytes.h"

namespace vemo::table {
namespace {

// Numbers and dates have 8-byte keys, logicals 1-byte keys, texts 1 to 240 bytes: seeks
// compare that many bytes of every entry.
bool validKey(char type, uint16_t length) {
    switch (type) {
        case 'C': return length >= 1 && length <= kMaxKeyLength;
        case 'N': case 'D': return length == 8;
        case 'L': return length == 1;
        default: return false;
    }
}

}  // namespace

std::string storedTagName(std::string_view name) { return std::string(name.substr(0, kTagNameMax)); }

bool parseCdxHeader(std::string_view page, CdxHeader* out, std::string* problem) {
    if (page.size() < kPageSize) {
        *problem = "expected an index header of 4096 bytes, found " + std::to_string(page.size());
        return false;
    }
    const char* p = page.data();
    if (std::memcmp(p, kCdxSignature, sizeof kCdxSignature) != 0) {
        *problem = "expected the signature of a Vemo compound index, found other bytes";
        return false;
    }
    if (getLe16(p + 8) != kCdxVersion || getLe16(p + 10) != kPageSize) {
        *problem = "expected layout version 1 with 4096-byte pages, found version " + std::to_string(getLe16(p + 8)) +
                   " with " + std::to_string(getLe16(p + 10)) + "-byte pages";
        return false;
    }
    CdxHeader h;
    h.pageCount = getLe32(p + 12);
    h.changeCounter = getLe64(p + 16);
    h.dirty = p[24] != 0;
    h.tableCount = getLe32(p + 28);
    h.freePage = getLe32(p + 32);
    const uint16_t tagCount = getLe16(p + 36);
    if (h.pageCount == 0 || h.freePage >= h.pageCount) {
        *problem = "expected a free page inside " + std::to_string(h.pageCount) + " pages, found page " +
                   std::to_string(h.freePage);
        return false;
    }
    size_t pos = kTagDefsOffset;
    for (uint16_t i = 0; i < tagCount; ++i) {
        const char* d = p + pos;
        if (pos + kTagDefHeader > kPageSize) {
            *problem = "expected " + std::to_string(tagCount) + " tag definitions, found room for " + std::to_string(i);
            return false;
        }
        TagDef t;
        t.name.assign(d, strnlen(d, kTagNameMax));
        t.keyType = static_cast<KeyType>(d[12]);
        t.descending = (d[13] & 1) != 0;
        t.keyLength = getLe16(d + 14);
        t.root = getLe32(d + 16);
        const size_t keyLen = getLe16(d + 20), forLen = getLe16(d + 22);
        if (t.name.empty() || !validKey(d[12], t.keyLength) || keyLen == 0 ||
            pos + kTagDefHeader + keyLen + forLen > kPageSize || t.root >= h.pageCount) {
            *problem = "expected a tag definition (name, key type with a length that fits it, key expression, root page) "
                       "in entry " + std::to_string(i + 1) + ", found damaged values";
            return false;
        }
        t.keyExpr.assign(d + kTagDefHeader, keyLen);
        t.forExpr.assign(d + kTagDefHeader + keyLen, forLen);
        pos += kTagDefHeader + keyLen + forLen;
        h.tags.push_back(std::move(t));
    }
    *out = std::move(h);
    return true;
}

void serializeCdxFixed(const CdxHeader& h, char* p) {
    std::memset(p, 0, kTagDefsOffset);
    std::memcpy(p, kCdxSignature, sizeof kCdxSignature);
    putLe16(p + 8, kCdxVersion);
    putLe16(p + 10, static_cast<uint16_t>(kPageSize));
    putLe32(p + 12, h.pageCount);
    putLe64(p + 16, h.changeCounter);
    p[24] = h.dirty ? 1 : 0;
    putLe32(p + 28, h.tableCount);
    putLe32(p + 32, h.freePage);
    putLe16(p + 36, static_cast<uint16_t>(h.tags.size()));
}

bool serializeCdxHeader(const CdxHeader& h, char* p) {
    size_t size = kTagDefsOffset;
    for (const TagDef& t : h.tags) size += kTagDefHeader + t.keyExpr.size() + t.forExpr.size();
    if (size > kPageSize) return false;
    std::memset(p + kTagDefsOffset, 0, kPageSize - kTagDefsOffset);
    serializeCdxFixed(h, p);
    size_t pos = kTagDefsOffset;
    for (const TagDef& t : h.tags) {
        char* d = p + pos;
        std::memcpy(d, t.name.data(), std::min(t.name.size(), kTagNameMax));
        d[12] = static_cast<char>(t.keyType);
        d[13] = t.descending ? 1 : 0;
        putLe16(d + 14, t.keyLength);
        putLe32(d + 16, t.root);
        putLe16(d + 20, static_cast<uint16_t>(t.keyExpr.size()));
        putLe16(d + 22, static_cast<uint16_t>(t.forExpr.size()));
        std::memcpy(d + kTagDefHeader, t.keyExpr.data(), t.keyExpr.size());
        std::memcpy(d + kTagDefHeader + t.keyExpr.size(), t.forExpr.data(), t.forExpr.size());
        pos += kTagDefHeader + t.keyExpr.size() + t.forExpr.size();
    }
    return true;
}

}  // namespace vemo::table
