// A plain vector of frames; routines push on entry and pop on exit.
#include "platform/runtime/callstack.h"

#include <cstring>

namespace vemo {
namespace {

struct Frame {
    const char* name;
    const char* module;
    int line;
};

std::vector<Frame>& frames() {
    static std::vector<Frame> f;
    return f;
}

const Frame* frameAt(int level) {
    auto& f = frames();
    if (level < 0 || static_cast<size_t>(level) >= f.size()) return nullptr;
    return &f[f.size() - 1 - level];
}

std::string moduleName(const char* path) {
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

}  // namespace

ProcScope::ProcScope(const char* name, int line, const char* module) : index_(frames().size()) {
    frames().push_back({name, module, line});
}

ProcScope::~ProcScope() { frames().pop_back(); }

void ProcScope::at(int line) { frames()[index_].line = line; }

std::string procName(int level) {
    const Frame* f = frameAt(level);
    return f ? f->name : "";
}

int procLine(int level) {
    const Frame* f = frameAt(level);
    return f ? f->line : 0;
}

std::string procModule(int level) {
    const Frame* f = frameAt(level);
    return f ? moduleName(f->module) : "";
}

std::vector<CallSite> callStack() {
    std::vector<CallSite> out;
    const auto& f = frames();
    out.reserve(f.size());
    for (auto it = f.rbegin(); it != f.rend(); ++it) out.push_back({it->name, moduleName(it->module), it->line});
    return out;
}

}  // namespace vemo
