// Little- and big-endian integers inside byte buffers (DBF fields and headers are
// little-endian, FPT headers and the index's record numbers big-endian).
#pragma once

#include <cstdint>
#include <cstring>

namespace vemo::table {

inline uint16_t getLe16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(u[0] | u[1] << 8);
}
inline uint32_t getLe32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return u[0] | u[1] << 8 | u[2] << 16 | static_cast<uint32_t>(u[3]) << 24;
}
inline uint64_t getLe64(const char* p) { return getLe32(p) | static_cast<uint64_t>(getLe32(p + 4)) << 32; }
inline uint32_t getBe32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint32_t>(u[0]) << 24 | u[1] << 16 | u[2] << 8 | u[3];
}
inline uint64_t getBe64(const char* p) { return static_cast<uint64_t>(getBe32(p)) << 32 | getBe32(p + 4); }
inline uint16_t getBe16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(u[0] << 8 | u[1]);
}

inline void putLe16(char* p, uint16_t v) {
    p[0] = static_cast<char>(v);
    p[1] = static_cast<char>(v >> 8);
}
inline void putLe32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(v >> (8 * i));
}
inline void putLe64(char* p, uint64_t v) {
    for (int i = 0; i < 8; ++i) p[i] = static_cast<char>(v >> (8 * i));
}
inline void putBe32(char* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<char>(v >> (24 - 8 * i));
}
inline void putBe16(char* p, uint16_t v) {
    p[0] = static_cast<char>(v >> 8);
    p[1] = static_cast<char>(v);
}

}  // namespace vemo::table
