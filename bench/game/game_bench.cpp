// The game engine headless: whole games per second (rules, computer and drawing, pauses
// returning at once), the cost of one repaint through the facade next to a memcpy of the
// frame, and the computer's results against a simple reference player.
//
// Run: build/bench/game/game_bench   (a summary with ratios follows the benchmark table)
#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "CollectingReporter.h"
#include "Dadex.h"
#include "EventLoop.h"
#include "GameHarness.h"
#include "HeadlessDevice.h"
#include "ReferencePlayer.h"
#include "Screen.h"
#include "Startup.h"

namespace {

constexpr int SIDE = 128;
constexpr int FRAME_WORDS = SIDE * SIDE;

// Pauses return at once; they are counted, and the Dormida whose display they show is noted
// (only a Dormida pauses on a first throw that counts five alike).
class CountedPauses : public vorda::EventManager {
  public:
    void doEventLoop() override {}
    void msleep(unsigned int milliseconds) override {
        pauses++;
        pausedMs += milliseconds;
        if (cw.throw_no != 1) return;
        for (int f = 1; f <= 6; f++)
            if (cw.count[f] == 5) dormidaSide = cw.side;
    }
    unsigned long long pauses = 0, pausedMs = 0;
    short dormidaSide = 0;
};

// A repaint that hands the frame on, as a window device copies it out to be shown. The copy
// goes to a place at a whole number of 4 KiB pages from the frame buffer, as page-aligned
// buffers are: two heap blocks of the frame's size lie 16 bytes off such a distance, and
// that alone can make memcpy some 25 times slower on x86, which would measure the allocator
// rather than the repaint.
class FrameHandingDevice : public HeadlessDevice {
  public:
    FrameHandingDevice() : storage(FRAME_WORDS + PAGE_WORDS) {
        const auto distance =
            reinterpret_cast<uintptr_t>(storage.data()) - reinterpret_cast<uintptr_t>(buffer);
        const std::size_t skew = (PAGE_BYTES - distance % PAGE_BYTES) % PAGE_BYTES;
        shown = storage.data() + skew / sizeof(uint16_t);
    }
    void repaint() override {
        HeadlessDevice::repaint();
        std::memcpy(shown, buffer, FRAME_WORDS * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }

    static constexpr std::size_t PAGE_BYTES = 4096;
    static constexpr std::size_t PAGE_WORDS = PAGE_BYTES / sizeof(uint16_t);
    std::vector<uint16_t> storage;
    uint16_t* shown;
};

// Draws nothing at all: what is left of a game is the rules and the computer.
class NoDrawingDevice : public HeadlessDevice {
  public:
    void dot(int, int, unsigned int) override {}
    void fillRectangle(int, int, unsigned int, unsigned int, unsigned int) override {}
    void putPattern(int, int, unsigned int, unsigned int, void*) override {}
    void getPattern(int, int, unsigned int, unsigned int, void*) override {}
    void putBitPattern(int, int, unsigned int, unsigned int, const unsigned char*, unsigned int,
                       unsigned int) override {}
    void fillRectangle(int, int, unsigned int, unsigned int, unsigned int, double) override {}
    void putPattern(int, int, unsigned int, unsigned int, void*, double) override {}
    void putPattern(int, int, unsigned int, unsigned int, void*, double*) override {}
    void putBitPattern(int, int, unsigned int, unsigned int, const unsigned char*, unsigned int,
                       double, unsigned int, double) override {}
};

// The program headless, as the window would run it, on a device of choice.
struct HeadlessProgram {
    explicit HeadlessProgram(HeadlessDevice& device) : listener(&cw), player(listener) {
        harness.facade.device = &device;
        vorda::GraphicInfo::setEventManager(&pauses);
        ginfo = harness.info;
        DispInit_dadex(&cw);
        newgame(&cw);
    }
    ~HeadlessProgram() { ginfo = nullptr; }

    // One game from its first key to its end.
    long playGame() {
        pauses.dormidaSide = 0;
        return player.playGame();
    }

    GameHarness harness;
    CountedPauses pauses;
    DadexKeyboardListener listener;
    ReferencePlayer player;
};

// The frame copied out of the device's frame buffer into the same place the repaint below
// copies it to, without the facade.
void Baseline_memcpyFrame(benchmark::State& state) {
    FrameHandingDevice device;
    for (auto _ : state) {
        std::memcpy(device.shown, device.buffer, FRAME_WORDS * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Baseline_memcpyFrame);

// The facade's repaint path alone: lock, the device's repaint (which only counts), unlock.
void Repaint_headlessFacade(benchmark::State& state) {
    GameHarness harness;
    for (auto _ : state) {
        harness.facade.repaint();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(Repaint_headlessFacade);

void Repaint_facadeHandingOnTheFrame(benchmark::State& state) {
    GameHarness harness;
    FrameHandingDevice device;
    harness.facade.device = &device;
    for (auto _ : state) harness.facade.repaint();
}
BENCHMARK(Repaint_facadeHandingOnTheFrame);

// Whole games of the reference player from srand(1), on a device that draws into the frame
// buffer and only counts repaints (the engine and its drawing), on one that draws nothing
// (the engine alone), and on one whose every repaint copies the frame out (as the window
// device hands each frame on).
template <class Device>
void WholeGame(benchmark::State& state) {
    std::srand(1);
    Device device;
    HeadlessProgram p(device);
    long keys = 0, games = 0;
    for (auto _ : state) {
        keys += p.playGame();
        games++;
    }
    const double n = static_cast<double>(games);
    state.counters["games/s"] = benchmark::Counter(n, benchmark::Counter::kIsRate);
    state.counters["keys/game"] = keys / n;
    state.counters["pauses/game"] = p.pauses.pauses / n;
    state.counters["repaints/game"] = device.repaints / n;
    state.counters["paused_s/game"] = p.pauses.pausedMs / 1000.0 / n;
}
BENCHMARK_TEMPLATE(WholeGame, HeadlessDevice)
    ->Name("WholeGame_drawing")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(WholeGame, NoDrawingDevice)
    ->Name("WholeGame_withoutDrawing")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(WholeGame, FrameHandingDevice)
    ->Name("WholeGame_handingOnEveryFrame")
    ->Unit(benchmark::kMicrosecond);

// The computer against the reference player, over a fixed run of games from srand(1):
// win and draw rates over all games, average totals over the games the totals decided.
constexpr int STRENGTH_GAMES = 5000;

void ComputerAgainstReference(benchmark::State& state) {
    std::srand(1);
    HeadlessDevice device;
    HeadlessProgram p(device);
    long computerWins = 0, referenceWins = 0, draws = 0, dormidas = 0, decided = 0;
    double computerTotal = 0, referenceTotal = 0;
    for (auto _ : state) {
        p.playGame();
        if (p.pauses.dormidaSide != 0) {
            dormidas++;
            (p.pauses.dormidaSide == 2 ? computerWins : referenceWins)++;
            continue;
        }
        decided++;
        computerTotal += cw.total[2];
        referenceTotal += cw.total[1];
        if (cw.total[2] > cw.total[1])
            computerWins++;
        else if (cw.total[2] < cw.total[1])
            referenceWins++;
        else
            draws++;
    }
    const double games = STRENGTH_GAMES;
    state.counters["computer_win_%"] = 100.0 * computerWins / games;
    state.counters["reference_win_%"] = 100.0 * referenceWins / games;
    state.counters["draw_%"] = 100.0 * draws / games;
    state.counters["dormida_%"] = 100.0 * dormidas / games;
    state.counters["computer_avg"] = decided ? computerTotal / decided : 0;
    state.counters["reference_avg"] = decided ? referenceTotal / decided : 0;
}
BENCHMARK(ComputerAgainstReference)->Iterations(STRENGTH_GAMES)->Unit(benchmark::kMicrosecond);

// The table, then the same figures as ratios and per game.
class SummaryReporter : public CollectingReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const double memcpy = ns("Baseline_memcpyFrame");
        const double game = ns("WholeGame_drawing");
        const double bare = ns("WholeGame_withoutDrawing");
        const double handing = ns("WholeGame_handingOnEveryFrame");
        std::printf(
            "\nGame engine summary (ratios against a memcpy of the 32 KiB frame, %.0f ns):\n",
            memcpy);
        std::printf("  repaint, headless facade path           %10.1f ns %8.3f x memcpy\n",
                    ns("Repaint_headlessFacade"), ns("Repaint_headlessFacade") / memcpy);
        std::printf("  repaint, facade handing on the frame    %10.1f ns %8.3f x memcpy\n",
                    ns("Repaint_facadeHandingOnTheFrame"),
                    ns("Repaint_facadeHandingOnTheFrame") / memcpy);
        std::printf(
            "  whole game, engine and drawing          %10.1f us %8.1f x memcpy, %.0f games/s\n",
            game / 1e3, game / memcpy, 1e9 / game);
        std::printf(
            "  whole game, engine alone                %10.1f us %8.1f x memcpy (drawing %.0f%% of "
            "a game)\n",
            bare / 1e3, bare / memcpy, 100.0 * (1 - bare / game));
        std::printf("  whole game with drawing against the engine alone: %.2f x\n", game / bare);
        std::printf("  whole game, every frame handed on       %10.1f us %8.1f x memcpy\n",
                    handing / 1e3, handing / memcpy);
        const char* g = "WholeGame_drawing";
        std::printf(
            "  per game: %.1f keys, %.0f pauses, %.0f repaints, %.1f s of pauses in the window\n",
            counter(g, "keys/game"), counter(g, "pauses/game"), counter(g, "repaints/game"),
            counter(g, "paused_s/game"));
        const char* s = "ComputerAgainstReference";
        std::printf(
            "  computer against the reference player, %d games: computer wins %.1f%%, "
            "reference wins %.1f%%, draws %.1f%% (Dormidas %.1f%%);\n"
            "    average totals when the totals decide: computer %.1f, reference %.1f\n",
            STRENGTH_GAMES, counter(s, "computer_win_%"), counter(s, "reference_win_%"),
            counter(s, "draw_%"), counter(s, "dormida_%"), counter(s, "computer_avg"),
            counter(s, "reference_avg"));
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
