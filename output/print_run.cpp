// NyomtatasiFutas: the run's state and the printer's separators (SEP_BEALL "win", set with
// SETNUMSEP for the run).
#include "output/print_run.h"

#include "domain/print_texts.h"
#include "foundation/numsep.h"

namespace vemo {
namespace {

NyomtatasiFutas* gNyomtatasiFutas = nullptr;

}  // namespace

NyomtatasiFutas::NyomtatasiFutas() : outer_(gNyomtatasiFutas) {
    const auto [thousands, decimal] = SEP_BEALL("win");
    separators_ = SETNUMSEP(Value(decimal), Value(thousands));
    gNyomtatasiFutas = this;
}

NyomtatasiFutas::~NyomtatasiFutas() {
    gNyomtatasiFutas = outer_;
    SETNUMSEP(separators_.arr()[0], separators_.arr()[1]);
}

NyomtatasiAllapot& nyomtatasiAllapot() {
    static NyomtatasiAllapot none;
    if (gNyomtatasiFutas) return gNyomtatasiFutas->allapot();
    none = {};
    return none;
}

std::vector<std::string> cimSorok() {
    std::vector<std::string> out;
    for (const std::string& line : NY_NEVE()) {
        size_t from = 0;
        for (size_t at; (at = line.find(';', from)) != std::string::npos; from = at + 1) out.push_back(line.substr(from, at - from));
        out.push_back(line.substr(from));
    }
    return out;
}

}  // namespace vemo
