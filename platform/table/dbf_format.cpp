// DBF header parsing and building (layout in dbf_format.h).
#include "platform/table/dbf_format.h"

#include <algorithm>
#include <cstring>

#include "platform/table/bytes.h"

namespace vemo::table {
namespace {

bool knownVersion(uint8_t v) {
    switch (v) {
        case 0x03: case 0x83: case 0x8B: case 0xF5: case 0x30: case 0x31: case 0x32: return true;
        default: return false;
    }
}

bool validName(std::string_view name) {
    if (name.empty() || name.size() > 10) return false;
    if (!(name[0] >= 'A' && name[0] <= 'Z')) return false;
    for (char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::string hexByte(uint8_t b) {
    static const char* digits = "0123456789ABCDEF";
    return std::string("0x") + digits[b >> 4] + digits[b & 15];
}

// Length and decimals a type allows; false with a problem text.
bool checkField(const FieldDesc& f, std::string* problem) {
    auto bad = [&](const std::string& what) {
        *problem = "field " + f.name + ": " + what;
        return false;
    };
    switch (f.type) {
        case 'C': if (f.length < 1 || f.length > 255) return bad("expected a length of 1 to 255"); break;
        case 'N': case 'F':
            if (f.length < 1 || f.length > 20) return bad("expected a length of 1 to 20");
            if (f.decimals > 0 && f.decimals + 2 > f.length) return bad("too many decimals for the length");
            break;
        case 'L': if (f.length != 1) return bad("expected length 1 for a logical field"); break;
        case 'D': if (f.length != 8) return bad("expected length 8 for a date field"); break;
        case 'M': if (f.length != 10 && f.length != 4) return bad("expected length 10 or 4 for a memo field"); break;
        case 'I': if (f.length != 4) return bad("expected length 4 for an integer field"); break;
        case 'B': case 'T': case 'Y': if (f.length != 8) return bad("expected length 8"); break;
        default: return bad(std::string("unknown field type '") + f.type + "'");
    }
    return true;
}

// Only Visual FoxPro tables hold the binary types and 4-byte memo pointers.
bool visualField(const FieldDesc& f) {
    return f.type == 'I' || f.type == 'B' || f.type == 'T' || f.type == 'Y' || (f.type == 'M' && f.length == 4);
}

}  // namespace

bool DbfHeader::hasMemo() const {
    for (const FieldDesc& f : fields)
        if (f.type == 'M') return true;
    return false;
}

bool DbfHeader::binaryMemoPointers() const { return version == 0x30 || version == 0x31 || version == 0x32; }

bool parseDbfHeader(std::string_view bytes, DbfHeader* out, std::string* problem) {
    if (bytes.size() < kHeaderSize) {
        *problem = "expected a header of at least 32 bytes, found " + std::to_string(bytes.size());
        return false;
    }
    DbfHeader h;
    h.version = static_cast<uint8_t>(bytes[0]);
    if (!knownVersion(h.version)) {
        *problem = "expected a DBF version byte (0x03, 0xF5, 0x30 ...), found " + hexByte(h.version);
        return false;
    }
    h.lastUpdate = {1900 + static_cast<uint8_t>(bytes[1]), static_cast<uint8_t>(bytes[2]), static_cast<uint8_t>(bytes[3])};
    h.recordCount = getLe32(bytes.data() + 4);
    h.headerLength = getLe16(bytes.data() + 8);
    h.recordLength = getLe16(bytes.data() + 10);
    h.tableFlags = static_cast<uint8_t>(bytes[28]);
    h.codePage = static_cast<uint8_t>(bytes[29]);
    if (h.headerLength < kHeaderSize + 1 || h.headerLength > bytes.size()) {
        *problem = "expected a header length between 33 and " + std::to_string(bytes.size()) + ", found " +
                   std::to_string(h.headerLength);
        return false;
    }
    uint32_t offset = 1;
    h.fields.reserve(std::min<size_t>((h.headerLength - kHeaderSize) / kFieldDescSize, kMaxFields));
    for (size_t pos = kHeaderSize; pos + kFieldDescSize <= h.headerLength && bytes[pos] != kHeaderEnd; pos += kFieldDescSize) {
        if (h.fields.size() == kMaxFields) {
            *problem = "expected at most " + std::to_string(kMaxFields) + " fields";
            return false;
        }
        const char* d = bytes.data() + pos;
        FieldDesc f;
        f.name.assign(d, strnlen(d, 11));
        for (char& c : f.name)
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        f.type = d[11];
        if (f.type >= 'a' && f.type <= 'z') f.type = static_cast<char>(f.type - 'a' + 'A');
        f.length = static_cast<uint8_t>(d[16]);
        f.decimals = static_cast<uint8_t>(d[17]);
        if (f.name.empty()) {
            *problem = "expected a field name in descriptor " + std::to_string(h.fields.size() + 1) + ", found none";
            return false;
        }
        if (!checkField(f, problem)) return false;
        f.offset = offset;
        offset += f.length;
        h.fields.push_back(std::move(f));
    }
    if (h.fields.empty()) {
        *problem = "expected at least one field descriptor, found none";
        return false;
    }
    if (offset != h.recordLength) {
        *problem = "expected a record length of " + std::to_string(offset) + " (flag plus fields), found " +
                   std::to_string(h.recordLength);
        return false;
    }
    *out = std::move(h);
    return true;
}

bool checkStructure(const std::vector<FieldDesc>& fields, std::string* problem) {
    if (fields.empty()) {
        *problem = "a table needs at least one field";
        return false;
    }
    if (fields.size() > kMaxFields) {
        *problem = "too many fields";
        return false;
    }
    size_t recordLength = 1;
    for (size_t i = 0; i < fields.size(); ++i) {
        const FieldDesc& f = fields[i];
        if (!validName(f.name)) {
            *problem = "field name '" + f.name + "': expected 1 to 10 letters, digits or '_', starting with a letter";
            return false;
        }
        for (size_t j = 0; j < i; ++j)
            if (fields[j].name == f.name) {
                *problem = "field " + f.name + " appears twice";
                return false;
            }
        if (!checkField(f, problem)) return false;
        recordLength += f.length;
    }
    const bool visual = std::any_of(fields.begin(), fields.end(), visualField);
    for (const FieldDesc& f : fields)
        if (visual && f.type == 'M' && f.length != 4) {
            *problem = "field " + f.name + ": a table with I, B, T or Y fields keeps its memos in 4-byte fields";
            return false;
        }
    if (recordLength > 65535) {
        *problem = "record longer than 65,535 bytes";
        return false;
    }
    return true;
}

DbfHeader newHeader(std::vector<FieldDesc> fields, Ymd today) {
    DbfHeader h;
    h.fields = std::move(fields);
    const bool visual = std::any_of(h.fields.begin(), h.fields.end(), visualField);
    h.version = visual ? kVersionVisual : h.hasMemo() ? kVersionFoxMemo : kVersionPlain;
    h.lastUpdate = today;
    h.codePage = kCodePageCp852;
    uint32_t offset = 1;
    for (FieldDesc& f : h.fields) {
        f.offset = offset;
        offset += f.length;
    }
    h.recordLength = static_cast<uint16_t>(offset);
    h.headerLength = static_cast<uint16_t>(kHeaderSize + kFieldDescSize * h.fields.size() + 1 + (visual ? kVisualBacklink : 0));
    return h;
}

std::string serializeCountAndDate(uint32_t recordCount, Ymd today) {
    std::string b(7, '\0');
    b[0] = static_cast<char>(today.year - 1900);
    b[1] = static_cast<char>(today.month);
    b[2] = static_cast<char>(today.day);
    putLe32(b.data() + 3, recordCount);
    return b;
}

std::string serializeHeader(const DbfHeader& h) {
    std::string b(std::max<size_t>(h.headerLength, kHeaderSize + kFieldDescSize * h.fields.size() + 1), '\0');
    b[0] = static_cast<char>(h.version);
    const std::string countAndDate = serializeCountAndDate(h.recordCount, h.lastUpdate);
    std::memcpy(b.data() + 1, countAndDate.data(), countAndDate.size());
    putLe16(b.data() + 8, h.headerLength);
    putLe16(b.data() + 10, h.recordLength);
    b[28] = static_cast<char>(h.tableFlags);
    b[29] = static_cast<char>(h.codePage);
    size_t pos = kHeaderSize;
    for (const FieldDesc& f : h.fields) {
        std::memcpy(b.data() + pos, f.name.data(), std::min<size_t>(f.name.size(), 10));
        b[pos + 11] = f.type;
        putLe32(b.data() + pos + 12, f.offset);
        b[pos + 16] = static_cast<char>(f.length);
        b[pos + 17] = static_cast<char>(f.decimals);
        pos += kFieldDescSize;
    }
    b[pos] = kHeaderEnd;
    return b;
}

}  // namespace vemo::table
