// The screen flush on a pseudo-terminal: a full-screen change (45 x 100 cells, box glyphs,
// Hungarian letters and colour runs) through the terminal back-end (UTF-8 conversion through
// the character table, colours, cursor moves, one write), against writing the very same bytes
// raw to the same terminal. Reported: both times per flush and their ratio.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <chrono>
#include <string>
#include <thread>

#include "platform/term/headless.h"
#include "platform/term/output_encoder.h"
#include "platform/term/screen.h"
#include "platform/term/terminal.h"

namespace {

using namespace vemo::term;
using Clock = std::chrono::steady_clock;

// Both sides are timed in the same loop, one right after the other, so that the state of the
// pseudo-terminal (its buffer, the reader) is the same for both; CPU time would miss the I/O.
double g_ratio = 0;

// Draws one of two full screens that differ in every cell.
void drawFrame(int variant) {
    static const char kText[] = "\xC9\xCD\xBB\xBA\xC8\xBC \xB5rv\xD6zt\xEBr\x8A t\x81k\x94rf\xA3r\xA2g\x82p 0123456789";
    Screen& s = screen();
    for (int r = 0; r < s.maxRow() + 1; ++r)
        for (int c = 0; c < s.maxCol() + 1; ++c) {
            const int i = r * 100 + c + variant;
            const char ch = kText[i % (sizeof kText - 1)];
            const Attr a = static_cast<Attr>(((c / 10 + variant) % 2) ? 0x1F : 0x70 + (r % 7));
            s.grid().set(r, c, Cell{static_cast<uint8_t>(ch), a});
        }
}

class Pty {
public:
    Pty() {
        openpty(&master_, &slave_, nullptr, nullptr, nullptr);
        reader_ = std::thread([this] {
            char buf[65536];
            while (!stop_ && read(master_, buf, sizeof buf) > 0) {
            }
        });
    }
    ~Pty() {
        stop_ = true;
        close(slave_);  // the reader wakes with an error and ends
        reader_.join();
        close(master_);
    }
    int slave() const { return slave_; }

private:
    int master_ = -1;
    int slave_ = -1;
    std::atomic<bool> stop_{false};
    std::thread reader_;
};

void writeAll(int fd, const std::string& bytes) {
    for (size_t done = 0; done < bytes.size();) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return;
        done += static_cast<size_t>(n);
    }
}

void BM_FullScreenFlushVsRawWrite(benchmark::State& state) {
    Pty pty;
    installDevice(Terminal::open(pty.slave(), pty.slave()));
    // The bytes each of the two screens takes, for the raw reference.
    std::string frameBytes[2];
    {
        OutputEncoder enc(16);
        for (int v = 0; v < 2; ++v) {
            drawFrame(v);
            frameBytes[v].clear();
            enc.encode(screen().grid(), frameBytes[v]);
            screen().grid().clearDirty();
        }
    }
    screen().flush();
    double flushSeconds = 0, rawSeconds = 0;
    int variant = 0;
    for (auto _ : state) {
        variant ^= 1;
        drawFrame(variant);
        auto t0 = Clock::now();
        screen().flush();
        auto t1 = Clock::now();
        writeAll(pty.slave(), frameBytes[variant]);
        auto t2 = Clock::now();
        flushSeconds += std::chrono::duration<double>(t1 - t0).count();
        rawSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["flush_us"] = flushSeconds / n * 1e6;
    state.counters["raw_us"] = rawSeconds / n * 1e6;
    g_ratio = flushSeconds / rawSeconds;
    state.counters["ratio"] = g_ratio;
    state.counters["bytes"] = static_cast<double>(frameBytes[0].size());
    installDevice(std::make_unique<Headless>());
}
BENCHMARK(BM_FullScreenFlushVsRawWrite)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("%-45s %6.2fx  (target 2x: %s)\n", "full-screen flush vs raw write to a pty", g_ratio,
                g_ratio <= 2 ? "met" : "MISSED");
    return 0;
}
