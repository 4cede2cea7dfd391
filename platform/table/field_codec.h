// Field values <-> field bytes inside a DBF record (encodings listed in dbf_format.h).
// Memo fields hold only a block number here; their text lives in the FPT file.
#pragma once

#include <cstdint>

#include "platform/table/dbf_format.h"
#include "platform/values/value.h"

namespace vemo::table {

// The value of a field that is not a memo.
Value decodeField(const FieldDesc& f, const char* bytes);
// The number a numeric field (N, F, I, B, Y) holds, as decodeField reads it, without making
// a value; 0 for the other types.
double decodeNumber(const FieldDesc& f, const char* bytes);
// The number of a numeric field as an int, truncated toward zero as Value::asInt truncates
// decodeNumber's; the plain integers that most such fields hold are read without a double,
// the short unsigned ones written right-aligned here, without a call (decodeIntOther: the
// other bytes and types).
int decodeIntOther(const FieldDesc& f, const char* bytes);
inline int decodeInt(const FieldDesc& f, const char* bytes) {
    if (f.type == 'N' && f.length <= 9) {
        const char* p = bytes;
        const char* const end = bytes + f.length;
        while (p != end && *p == ' ') ++p;
        unsigned whole = 0;
        for (unsigned d; p != end && (d = static_cast<unsigned char>(*p) - unsigned{'0'}) <= 9; ++p) whole = whole * 10 + d;
        if (p == end) return static_cast<int>(whole);
    }
    return decodeIntOther(f, bytes);
}
// Whether a logical field (L) holds true, as decodeField reads it; false for the other types.
bool decodeLogical(const FieldDesc& f, const char* bytes);

enum class EncodeResult { Ok, WrongType, TooWide, ReadOnly };
// Writes a value into a field that is not a memo. Texts are cut or blank-padded, numbers
// written as STR() writes them (rounded half away from zero; a number too wide for the
// field becomes asterisks, as the format has always stored it). Integer and currency
// fields are rounded to their units; a value beyond their range is TooWide, since their
// bytes have no overflow mark. A date goes into a timestamp field at midnight.
EncodeResult encodeField(const FieldDesc& f, const Value& v, char* bytes);

// The bytes and the value of an empty field: blanks (zero bytes for the binary types).
void blankField(const FieldDesc& f, char* bytes);
Value blankValue(const FieldDesc& f);

// Memo block number of a memo field (0: no memo); false when the bytes are no block number.
bool memoBlock(const FieldDesc& f, const char* bytes, uint32_t* block);
void putMemoBlock(const FieldDesc& f, char* bytes, uint32_t block);

}  // namespace vemo::table
