// Damaged indexes: arbitrary bytes as the compound index of a sound table must give a
// rebuilt index, a table without orders or a clear error object, never a crash or a hang.
// Input: the index file's bytes.
#include "platform/table/fuzz_support.h"

namespace {

// A small sound table with the fields the seeds' tags use.
void writeTable() {
    using namespace vemo;
    static bool written = false;
    if (written) return;
    written = true;
    table::createTable(sys::joinPath(settings().defaultFolder, "t.dbf"),
                       {{"KOD", 'C', 4, 0}, {"NEV", 'C', 10, 0}, {"DB", 'N', 5, 0}});
    table::UseOptions o;
    o.file = "t";
    o.newArea = true;
    o.exclusive = true;
    table::areas().use(o);
    table::WorkArea& a = *table::areas().current();
    for (int i = 0; i < 40; ++i) {
        a.append();
        a.putField(0, Value(std::to_string(1000 + (i * 7) % 40)));
        a.putField(1, Value(i % 3 ? "\xB5rv\xA1z" : "abc"));
        a.putField(2, Value(i));
    }
    table::areas().closeAll();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace vemo::table::fuzzing;
    useOwnFolder("cdx");
    vemo::settings().autopen = true;
    vemo::settings().autorder = 1;
    writeTable();
    writeFile("t.cdx", std::string_view(reinterpret_cast<const char*>(data), size));
    walk("t");
    return 0;
}
