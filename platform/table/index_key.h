// Index keys as bytes that memcmp orders the way the program compares values, so that the
// B-tree needs no knowledge of types or collation:
//   C  text: each CP852 byte replaced by its Hungarian collation weight, blank-padded
//      (weight of the blank) or cut to the key length
//   N  number: 8 bytes, the IEEE double with the sign bit flipped (all bits for negative
//      numbers), big-endian
//   D  date: the day number encoded like a number (the empty date is 0, first)
//   L  logical: one byte, 'F' before 'T'
// A descending tag stores the complement of every byte, so its ascending walk is the
// descending order of the values. The weights are a permutation, so keys decode back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/values/value.h"

namespace vemo::table {

enum class KeyType : char { Char = 'C', Numeric = 'N', Date = 'D', Logical = 'L' };

// The key type of a value, false for values that cannot be keys (NIL, arrays ...).
bool keyTypeOf(const Value& v, KeyType* type);
// Fixed key length of a type (Char: the text's length, at least 1, at most kMaxKeyLength).
uint16_t keyLengthOf(const Value& v, KeyType type);
inline constexpr uint16_t kMaxKeyLength = 240;

// The stored key of a value; false when its type does not match the tag's.
bool encodeKey(const Value& v, KeyType type, uint16_t length, bool descending, std::string* out);
// The bytes a seek compares: for text only as many as the value has (a partial key, cut
// to the key length); for the other types the whole key. False on a type mismatch.
bool encodeSeek(const Value& v, KeyType type, uint16_t length, bool descending, std::string* out);
// A text key written straight into out (key length bytes): the building block of
// encodeKey for the index builder, which collects texts before it knows the key length.
void encodeTextKey(std::string_view text, uint16_t length, bool descending, char* out);
// The value of a stored key (ORDKEYVAL, scopes shown back).
Value decodeKey(std::string_view key, KeyType type, bool descending);

}  // namespace vemo::table
