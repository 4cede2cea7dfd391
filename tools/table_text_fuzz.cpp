// Arbitrary bytes read as a table text: either a clear TableTextError, or a table whose text
// form reads back as the same table (so what a dump writes, a build reads).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "tools/table_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    vemo::TableText parsed;
    try {
        parsed = vemo::parseTableText(in, "fuzz");
    } catch (const vemo::TableTextError&) {
        return 0;
    }
    const std::string text = vemo::formatTableText(parsed);
    if (vemo::formatTableText(vemo::parseTableText(text, "again")) != text) std::abort();
    return 0;
}
