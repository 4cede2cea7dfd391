// Arbitrary bytes read as UTF-8: conversion to CP852 must never stop early, so every
// ASCII byte of the input reaches the output, in order.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "foundation/ticonv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string in(reinterpret_cast<const char*>(data), size);
    const std::string out = vemo::UTF8TOOEM(in);
    size_t pos = 0;
    for (char c : in) {
        if (static_cast<unsigned char>(c) >= 0x80) continue;
        pos = out.find(c, pos);
        if (pos == std::string::npos) std::abort();
        ++pos;
    }
    return 0;
}
