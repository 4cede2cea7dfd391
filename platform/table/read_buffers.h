// Buffers of the large reads of the record and memo layers (a read run's whole table, a
// memo file read at once), kept for the next such read when their pass ends: a buffer of
// that size is fresh memory each time the system hands it out, and faulting it in page by
// page costs more than the read itself (a report that reads the same tables on every run
// would pay it every time). A few are kept, up to a bound; small ones are simply freed.
#pragma once

#include <cstddef>
#include <memory>

namespace vemo::table {

struct ReadBuffer {
    std::unique_ptr<char[]> bytes;
    size_t capacity = 0;
};

// A buffer of at least size bytes: the smallest kept one that holds it, else a new one of
// exactly that size.
ReadBuffer takeReadBuffer(size_t size);
// Keeps the buffer for a later take, or frees it (a small one, or when the bound is met:
// the oldest kept goes first).
void giveBackReadBuffer(ReadBuffer buffer);

}  // namespace vemo::table
