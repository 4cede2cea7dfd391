// Looking for the first byte of a small set in a text eight bytes at a time, for the hot
// loops of text conversion where the bytes looked for are rare: a word test tells whether an
// 8-byte word may hold such a byte (it never misses one), and only such a word is looked at
// byte by byte. The word tests are the classic bit tricks on 64-bit words; a set that takes
// many of them is tested sixteen bytes at a time instead, on a vector of the compilers'
// vector extension, where one comparison looks at every byte; a loop that stops at many such
// bytes walks them with Stops, which tests each block of sixteen once.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vemo::bytescan {

constexpr uint64_t kOnes = 0x0101010101010101ull;
constexpr uint64_t kHighs = 0x8080808080808080ull;

inline uint64_t load(const char* p) {
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    return w;
}

// Whether the word holds the byte c.
constexpr bool hasByte(uint64_t w, unsigned char c) {
    const uint64_t v = w ^ (kOnes * c);
    return ((v - kOnes) & ~v & kHighs) != 0;
}
// ... a byte below n (n at most 128).
constexpr bool hasBelow(uint64_t w, unsigned n) { return ((w - kOnes * n) & ~w & kHighs) != 0; }
// ... a byte of 128 or more.
constexpr bool hasHigh(uint64_t w) { return (w & kHighs) != 0; }
// ... a byte b with low < b < high (low at most 127, high at most 128).
constexpr bool hasBetween(uint64_t w, unsigned low, unsigned high) {
    return ((kOnes * (127 + high) - (w & kOnes * 127)) & ~w & ((w & kOnes * 127) + kOnes * (127 - low)) & kHighs) != 0;
}

// The byte positions (0 to 7, in the order of the text) of the bytes of a loaded word that are
// 128 or more, one after the other.
class HighBytes {
public:
    explicit constexpr HighBytes(uint64_t w) : highs_(w & kHighs) {}
    constexpr bool empty() const { return highs_ == 0; }
    constexpr unsigned next() {
        if constexpr (std::endian::native == std::endian::little) {
            const unsigned k = static_cast<unsigned>(std::countr_zero(highs_)) / 8;
            highs_ &= highs_ - 1;
            return k;
        } else {
            const unsigned k = static_cast<unsigned>(std::countl_zero(highs_)) / 8;
            highs_ &= ~(uint64_t{0x80} << (8 * (7 - k)));
            return k;
        }
    }

private:
    uint64_t highs_;
};

// Position of the first byte at or after `from` for which wanted(byte) holds; text.size()
// when there is none. mayHold(word) must be true of every word that holds such a byte.
template <class Word, class Byte>
size_t findFirst(std::string_view text, size_t from, Word mayHold, Byte wanted) {
    const char* p = text.data();
    const size_t n = text.size();
    size_t i = from;
    while (i + 8 <= n) {
        if (!mayHold(load(p + i))) {
            i += 8;
            continue;
        }
        for (const size_t end = i + 8; i < end; ++i)
            if (wanted(static_cast<unsigned char>(p[i]))) return i;
    }
    for (; i < n; ++i)
        if (wanted(static_cast<unsigned char>(p[i]))) return i;
    return n;
}

// Sixteen bytes; a comparison gives 0xFF for each byte that holds and 0 for the others.
using Bytes16 = unsigned char __attribute__((vector_size(16)));

inline Bytes16 load16(const char* p) {
    Bytes16 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
// findFirst with a test of sixteen bytes: marks(bytes) is a comparison's result in which
// every wanted byte is set; only the bytes set are looked at.
template <class Marks, class Byte>
size_t findFirst16(std::string_view text, size_t from, Marks marks, Byte wanted) {
    const char* p = text.data();
    const size_t n = text.size();
    size_t i = from;
    for (; i + 16 <= n; i += 16) {
        const auto m = marks(load16(p + i));
        static_assert(sizeof m == 16);
        uint64_t halves[2];
        std::memcpy(halves, &m, sizeof halves);
        if ((halves[0] | halves[1]) == 0) continue;
        for (size_t half = 0; half < 2; ++half)
            for (HighBytes marked(halves[half]); !marked.empty();) {
                const size_t k = i + 8 * half + marked.next();
                if (wanted(static_cast<unsigned char>(p[k]))) return k;
            }
    }
    // The rest, fewer than sixteen, byte by byte.
    return findFirst(text, i, [](uint64_t) { return true; }, wanted);
}

// The 16-bit mask of a comparison's result: bit k set when byte k is.
template <class Marks>
unsigned maskOf(Marks m) {
    static_assert(sizeof m == 16);
#if defined(__SSE2__)
    using Chars16 = char __attribute__((vector_size(16)));
    return static_cast<unsigned>(__builtin_ia32_pmovmskb128(reinterpret_cast<Chars16>(m)));
#else
    uint64_t halves[2];
    std::memcpy(halves, &m, sizeof halves);
    // Each marked byte's top bit, gathered into the top byte of the product (byte k of the
    // text the low byte of the word).
    constexpr uint64_t kGather = 0x0002040810204081ull;
    const auto bits = [](uint64_t h) {
        if constexpr (std::endian::native == std::endian::big) h = __builtin_bswap64(h);
        return static_cast<unsigned>(((h & kHighs) * kGather) >> 56);
    };
    return bits(halves[0]) | bits(halves[1]) << 8;
#endif
}

// The places of the wanted bytes of a text, front to back, for a loop that handles each place
// it is given and may pass over bytes after it: marks and wanted as for findFirst16, but each
// block of sixteen bytes is tested once however many of its places are asked for.
template <class Marks, class Byte>
class Stops {
public:
    Stops(std::string_view text, Marks marks, Byte wanted) : text_(text), marks_(marks), wanted_(wanted) {
        mask_ = test(0);
    }
    // The first wanted place at or after from (not before the last one given); text.size()
    // when there is none.
    size_t next(size_t from) {
        if (from >= text_.size()) return text_.size();
        if (from - block_ >= 16) {
            block_ = from;
            mask_ = test(from);
        } else {
            mask_ &= ~0u << (from - block_);
        }
        for (;;) {
            for (; mask_ != 0; mask_ &= mask_ - 1) {
                const size_t at = block_ + static_cast<size_t>(std::countr_zero(mask_));
                if (wanted_(static_cast<unsigned char>(text_[at]))) return at;
            }
            block_ += 16;
            if (block_ >= text_.size()) return text_.size();
            mask_ = test(block_);
        }
    }

private:
    unsigned test(size_t at) const {
        const size_t left = text_.size() - at;
        if (left >= 16) return maskOf(marks_(load16(text_.data() + at)));
        char tail[16] = {};
        std::memcpy(tail, text_.data() + at, left);
        return maskOf(marks_(load16(tail))) & ((1u << left) - 1);
    }

    std::string_view text_;
    Marks marks_;
    Byte wanted_;
    size_t block_ = 0;  // the block tested last begins here
    unsigned mask_;     // ... and these of its places are still to be looked at
};

}  // namespace vemo::bytescan
