// Stand-in for libFuzzer's main in the ordinary build: every *_fuzz.cpp target also runs
// under CTest over its seed files and a bounded number of mutations of them, so a crash
// once found stays found. The real coverage-guided runs use scripts/fuzz with clang.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    std::vector<std::string> seeds;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path p(argv[i]);
        if (!std::filesystem::is_directory(p)) continue;
        for (const auto& f : std::filesystem::directory_iterator(p)) {
            std::ifstream in(f.path(), std::ios::binary);
            seeds.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    if (seeds.empty()) seeds.emplace_back();
    const char* env = std::getenv("VEMO_FUZZ_RUNS");
    const long runs = env ? std::atol(env) : 20000;
    std::mt19937 rng(12345);
    for (const std::string& s : seeds) LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(s.data()), s.size());
    for (long i = 0; i < runs; ++i) {
        std::string input = seeds[rng() % seeds.size()];
        const int edits = 1 + static_cast<int>(rng() % 8);
        for (int e = 0; e < edits; ++e) {
            const size_t pos = input.empty() ? 0 : rng() % (input.size() + 1);
            switch (rng() % 4) {
                case 0: input.insert(input.begin() + pos, static_cast<char>(rng())); break;
                case 1: if (pos < input.size()) input.erase(pos, 1 + rng() % 4); break;
                case 2: if (pos < input.size()) input[pos] = static_cast<char>(rng()); break;
                default: {
                    const std::string& other = seeds[rng() % seeds.size()];
                    if (!other.empty()) input.insert(pos, other.substr(rng() % other.size(), 1 + rng() % 16));
                }
            }
        }
        LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    }
    std::printf("%zu seeds, %ld mutated inputs: no crash\n", seeds.size(), runs);
    return 0;
}
