// Damaged tables: arbitrary bytes as a DBF file and its FPT memo file must give records or
// a clear error object, never a crash or a hang. Input: two bytes (little-endian) with the
// length of the DBF part, the DBF bytes, then the memo file's bytes.
#include "platform/table/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vemo::table::fuzzing;
    useOwnFolder("dbf");
    vemo::settings().autopen = false;
    const std::string_view in(reinterpret_cast<const char*>(data), size);
    const size_t dbfLength = size < 2 ? 0 : std::min<size_t>(size - 2, data[0] | data[1] << 8);
    writeFile("t.dbf", in.substr(std::min<size_t>(2, size), dbfLength));
    writeFile("t.fpt", in.substr(std::min(size, 2 + dbfLength)));
    walk("t");
    return 0;
}
