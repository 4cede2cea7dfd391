// The ordered hash as the program's record type: new hashes from old ones, reads with a
// default, merging, objects as hashes, and deep copies (hashes and arrays copied, everything
// else shared).
#pragma once

#include "platform/values/value.h"

namespace vemo {

// A new ordered, case-insensitive hash holding the pairs of a hash source in its order
// (values shared, not copied); any other source gives an empty hash.
Value NEWHASH(const Value& source = kNil);
// The value under the key, or the default when the hash (or the value) is no hash or lacks it.
Value SAFEHASH(const Value& hash, const Value& key, const Value& dflt = kNil);
// Every pair of the source (a hash in its order, or an array under the keys 1, 2, 3, ...)
// stored into the target, overwriting equal keys; deep copies when deep is not empty.
// Returns the target.
Value HASHEXTEND(const Value& target, const Value& source, const Value& deep = kNil);
// The object's data members, name to value, in declaration order; NIL for a non-object.
Value OBJ2HASH(const Value& object);
Value DEEPCLONE(const Value& v);

}  // namespace vemo
