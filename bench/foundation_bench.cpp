// Code-set conversion and ZIP writing against plain references, measured in one run and
// printed as ratios: CP852 lines to UTF-8 through iconv against a 256-entry table lookup,
// and a backup-like archive through TZIP against zlib compressing the same buffers into
// one file.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/ratio_reporter.h"
#include "foundation/ticonv.h"
#include "foundation/tzip.h"
#include "platform/values/codepage.h"

namespace {

using namespace vemo;

// Document lines as the RTF and XML writers convert them: mostly ASCII, Hungarian letters.
const std::vector<std::string>& lines() {
    static const std::vector<std::string> l = [] {
        const std::string words[] = {"A t\xA0rsas\xA0g ", "\x82ves ", "besz\xA0mol\xA2ja ", "k\x94nyvvizsg\xA0l\xA2i ",
                                     "jelent\x82s ", "2025. ", "\x82vi ", "eredm\x82nye ", "1 234 567 ", "Ft. "};
        std::vector<std::string> out;
        for (int i = 0; i < 2000; ++i) {
            std::string line;
            for (int w = 0; line.size() < 80; ++w) line += words[(i * 7 + w * 3) % 10];
            out.push_back(line);
        }
        return out;
    }();
    return l;
}

void Cp852ToUtf8_Iconv(benchmark::State& state) {
    for (auto _ : state)
        for (const std::string& l : lines()) benchmark::DoNotOptimize(OEMTOUTF8(l));
}

void Cp852ToUtf8_Table(benchmark::State& state) {
    const cp::CharTable& t = cp::table(cp::Table::HU852);
    for (auto _ : state) {
        for (const std::string& l : lines()) {
            std::string out;
            out.reserve(l.size() * 2);
            for (unsigned char c : l) {
                const unsigned u = t[c].unicode;
                if (u < 0x80) {
                    out += static_cast<char>(u);
                } else if (u < 0x800) {
                    out += static_cast<char>(0xC0 | u >> 6);
                    out += static_cast<char>(0x80 | (u & 0x3F));
                } else {
                    out += static_cast<char>(0xE0 | u >> 12);
                    out += static_cast<char>(0x80 | (u >> 6 & 0x3F));
                    out += static_cast<char>(0x80 | (u & 0x3F));
                }
            }
            benchmark::DoNotOptimize(out);
        }
    }
}

// Forty table-file-sized buffers of fixed-width records, compressible like real tables.
const std::vector<std::string>& files() {
    static const std::vector<std::string> f = [] {
        std::vector<std::string> out;
        for (int i = 0; i < 40; ++i) {
            std::string data;
            for (int r = 0; data.size() < 32768; ++r)
                data += " M001    " + std::to_string(r * 7919 % 100000) + "  " + lines()[r % lines().size()].substr(0, 40);
            out.push_back(data);
        }
        return out;
    }();
    return f;
}

std::filesystem::path scratch() {
    static const auto p = std::filesystem::temp_directory_path() / "vemo_foundation_bench";
    std::filesystem::create_directories(p);
    return p;
}

void ZipWrite_Tzip(benchmark::State& state) {
    const std::string path = (scratch() / "backup.zip").string();
    for (auto _ : state) {
        TZIP zip;
        zip.create(path);
        for (size_t i = 0; i < files().size(); ++i) zip.add_string(files()[i], "tabla" + std::to_string(i) + ".dbf");
        benchmark::DoNotOptimize(zip.close());
    }
}

void ZipWrite_Zlib(benchmark::State& state) {
    const auto path = scratch() / "deflated.bin";
    for (auto _ : state) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        for (const std::string& data : files()) {
            uLongf size = compressBound(data.size());
            std::string packed(size, '\0');
            compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(data.data()),
                      data.size(), Z_DEFAULT_COMPRESSION);
            out.write(packed.data(), static_cast<std::streamsize>(size));
        }
    }
}

BENCHMARK(Cp852ToUtf8_Iconv);
BENCHMARK(Cp852ToUtf8_Table);
BENCHMARK(ZipWrite_Tzip)->Unit(benchmark::kMillisecond);
BENCHMARK(ZipWrite_Zlib)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int rc = vemo::bench::runWithRatios(argc, argv, {
        {"OEMTOUTF8, 2000 lines / table lookup", "Cp852ToUtf8_Iconv", "Cp852ToUtf8_Table"},
        {"TZIP archive of 40 x 32 KB / zlib alone", "ZipWrite_Tzip", "ZipWrite_Zlib"},
    });
    std::filesystem::remove_all(scratch());
    return rc;
}
