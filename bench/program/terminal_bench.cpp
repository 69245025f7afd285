// The terminal device on the game's own frames: the bytes a repaint writes for the first
// frame, a step of the title, the rolling dice, a mark and a cursor move, against a full
// redraw of all 128 x 64 cells, in 24-bit colour and in the 256-colour cube; then the time of
// one repaint (finding the changed cells, encoding them, one write) against one bare write of
// the same bytes: to /dev/null, where the write is the system call alone, and to a pseudo
// terminal drained by a thread, where it is what the kernel's terminal takes.
//
// Run: build/bench/program/terminal_bench   (the byte counts first, then the timings)
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Dadex.h"
#include "FontManager.h"
#include "GraphicDeviceManager.h"
#include "GraphicInfo.h"
#include "Mirelo.h"
#include "RatioReporter.h"
#include "Startup.h"
#include "vglTerminalDevice.h"

namespace {

constexpr int SIDE = 128;
constexpr int PIXELS = SIDE * SIDE;
// The terminal of the tests: the board centred in 140 x 70.
constexpr int COLUMNS = 140, ROWS = 70;
constexpr unsigned int SEED = 20;

// Pauses return at once; the event loop returns, so that Dadex() hands back the listener.
class NoPauses : public vorda::EventManager {
  public:
    void doEventLoop() override {}
    void msleep(unsigned int) override {}
};

// Keeps the size of every repaint's bytes, and the frame each showed.
class RecordingTerminal : public vorda::vglTerminalDevice {
  public:
    RecordingTerminal(int output, vorda::TerminalColours colours)
        : vglTerminalDevice("terminal", SIDE, SIDE, output, colours) {
        cells.setTerminalSize(COLUMNS, ROWS);  // /dev/null has no size to ask
    }
    void repaint() override {
        vglTerminalDevice::repaint();
        sizes.push_back(bytes.size());
        frames.emplace_back(buffer, buffer + PIXELS);
    }
    std::vector<size_t> sizes;
    std::vector<std::vector<uint16_t>> frames;
};

int devNull() {
    static const int fd = open("/dev/null", O_WRONLY);
    return fd;
}

// A pseudo terminal of 140 x 70 whose other side a thread reads as fast as it can, as a
// terminal emulator would.
class DrainedTerminal {
  public:
    DrainedTerminal() {
        if (openpty(&master, &slave, nullptr, nullptr, nullptr) != 0) std::abort();
        winsize size{};
        size.ws_col = COLUMNS;
        size.ws_row = ROWS;
        ioctl(master, TIOCSWINSZ, &size);
        reader = std::thread([this] {
            static char sink[1 << 16];
            pollfd ready{master, POLLIN, 0};
            while (!stop)
                if (poll(&ready, 1, 20) > 0 && read(master, sink, sizeof sink) <= 0) return;
        });
    }
    ~DrainedTerminal() {
        stop = true;
        reader.join();
        close(slave);
        close(master);
    }
    int slave = -1;

  private:
    int master = -1;
    std::atomic<bool> stop{false};
    std::thread reader;
};

int drainedTerminal() {
    static DrainedTerminal terminal;
    return terminal.slave;
}

// The game wired to a recording terminal once: its listener, and the frames a key shows.
struct Game {
    explicit Game(vorda::TerminalColours colours) : device(devNull(), colours) {
        deviceManager.setDevice(&device);
        vorda::GraphicInfo::setGraphicDeviceManager(&deviceManager);
        fontManager.setFontTable(&vorda::MireloFontTable);
        vorda::GraphicInfo::setFontManager(&fontManager);
        vorda::GraphicInfo::setEventManager(&events);
        facade = new vorda::GraphicInfo("terminal", SIDE, SIDE, 0, 0);
        ginfo = facade;
        srand(SEED);
        Dadex(facade);
        listener = events.keyboardListener;
    }
    // The bytes of the repaints made from here on.
    size_t mark() const { return device.sizes.size(); }
    std::vector<size_t> since(size_t from) const {
        return {device.sizes.begin() + static_cast<long>(from), device.sizes.end()};
    }

    RecordingTerminal device;
    vorda::DefaultGraphicDeviceManager deviceManager;
    vorda::DefaultFontManager fontManager;
    NoPauses events;
    vorda::GraphicInfo* facade;
    vorda::KeyboardListener* listener;
};

size_t total(const std::vector<size_t>& sizes) {
    size_t sum = 0;
    for (size_t s : sizes) sum += s;
    return sum;
}

// The frames a benchmark repaints in turn, and what each repaint writes.
struct Alternation {
    std::vector<std::vector<uint16_t>> frames;
    std::vector<std::string> bytes;
};
Alternation markAlternation, rollAlternation, fullFrame;

void reportBytes(const char* mode, vorda::TerminalColours colours) {
    Game game(colours);
    game.facade->repaint();
    const size_t first = game.device.sizes.back();

    size_t from = game.mark();
    idle();  // one step of the title fading in
    const size_t titleStep = total(game.since(from));

    from = game.mark();
    game.listener->keyPressed('x', 0);  // the first key: the title goes, the first throw
    const size_t throwFrom = from;
    std::vector<size_t> throwSizes = game.since(from);
    const size_t startKey = throwSizes.front();  // the board drawn again without the title
    std::vector<size_t> roll(throwSizes.begin() + 1, throwSizes.end());
    std::vector<size_t> faces;
    for (size_t s : roll)
        if (s > 0) faces.push_back(s);
    std::sort(faces.begin(), faces.end());

    from = game.mark();
    game.listener->keyPressed(' ', 0);  // mark the die under the cursor
    const size_t mark = total(game.since(from));
    const std::vector<uint16_t> marked = game.device.frames.back();
    from = game.mark();
    game.listener->keyPressed('l', 0);
    const size_t cursor = total(game.since(from));
    game.listener->keyPressed('j', 0);
    game.listener->keyPressed(' ', 0);  // the mark taken back
    const std::vector<uint16_t> unmarked = game.device.frames.back();

    game.device.cells.forget();
    game.device.repaint();
    const size_t full = game.device.sizes.back();

    std::printf(
        "%s: full redraw of 128 x 64 cells %zu bytes; first frame %zu (%.2f x full); "
        "a title step %zu (%.3f x); the first key's redraw %zu (%.2f x); the rolling "
        "dice: %zu repaints that change something, median %zu bytes (%.3f x), largest "
        "%zu (%.3f x), %zu in all for the throw (%.2f x); a mark %zu (%.4f x); a cursor "
        "move %zu (%.4f x)\n",
        mode, full, first, double(first) / full, titleStep, double(titleStep) / full, startKey,
        double(startKey) / full, faces.size(), faces[faces.size() / 2],
        double(faces[faces.size() / 2]) / full, faces.back(), double(faces.back()) / full,
        total(roll), double(total(roll)) / full, mark, double(mark) / full, cursor,
        double(cursor) / full);

    if (colours != vorda::TerminalColours::TRUE_COLOUR) return;
    markAlternation.frames = {marked, unmarked};
    // Two faces of the rolling dice, one after the other, as the roll shows them.
    rollAlternation.frames = {game.device.frames[throwFrom + 11],
                              game.device.frames[throwFrom + 13]};
    fullFrame.frames = {unmarked};
}

// Each repaint shows the next frame of the alternation: the changed cells found, encoded and
// written in one write.
void repaintInTurn(benchmark::State& state, Alternation& alternation, bool whole, int output) {
    RecordingTerminal device(output, vorda::TerminalColours::TRUE_COLOUR);
    std::memcpy(device.buffer, alternation.frames.back().data(), PIXELS * sizeof(uint16_t));
    device.vglTerminalDevice::repaint();
    size_t turn = 0, written = 0;
    for (auto _ : state) {
        const std::vector<uint16_t>& next = alternation.frames[turn++ % alternation.frames.size()];
        std::memcpy(device.buffer, next.data(), PIXELS * sizeof(uint16_t));
        if (whole) device.cells.forget();
        device.vglTerminalDevice::repaint();
        written += device.bytes.size();
        if (alternation.bytes.size() < alternation.frames.size())
            alternation.bytes.push_back(device.bytes);
    }
    state.counters["bytes"] = double(written) / state.iterations();
}

// The same bytes, each repaint's, with one bare write.
void writeInTurn(benchmark::State& state, const Alternation& alternation, int output) {
    size_t turn = 0;
    for (auto _ : state) {
        const std::string& bytes = alternation.bytes[turn++ % alternation.bytes.size()];
        benchmark::DoNotOptimize(write(output, bytes.data(), bytes.size()));
    }
}

void BM_RepaintMark(benchmark::State& state) {
    repaintInTurn(state, markAlternation, false, devNull());
}
void BM_WriteMark(benchmark::State& state) {
    writeInTurn(state, markAlternation, devNull());
}
void BM_RepaintRollingDice(benchmark::State& state) {
    repaintInTurn(state, rollAlternation, false, devNull());
}
void BM_WriteRollingDice(benchmark::State& state) {
    writeInTurn(state, rollAlternation, devNull());
}
void BM_RepaintFull(benchmark::State& state) {
    repaintInTurn(state, fullFrame, true, devNull());
}
void BM_WriteFull(benchmark::State& state) {
    writeInTurn(state, fullFrame, devNull());
}
void BM_RepaintMarkToTerminal(benchmark::State& state) {
    repaintInTurn(state, markAlternation, false, drainedTerminal());
}
void BM_WriteMarkToTerminal(benchmark::State& state) {
    writeInTurn(state, markAlternation, drainedTerminal());
}
void BM_RepaintFullToTerminal(benchmark::State& state) {
    repaintInTurn(state, fullFrame, true, drainedTerminal());
}
void BM_WriteFullToTerminal(benchmark::State& state) {
    writeInTurn(state, fullFrame, drainedTerminal());
}

BENCHMARK(BM_RepaintMark);
BENCHMARK(BM_WriteMark);
BENCHMARK(BM_RepaintRollingDice);
BENCHMARK(BM_WriteRollingDice);
BENCHMARK(BM_RepaintFull);
BENCHMARK(BM_WriteFull);
BENCHMARK(BM_RepaintMarkToTerminal)->UseRealTime();
BENCHMARK(BM_WriteMarkToTerminal)->UseRealTime();
BENCHMARK(BM_RepaintFullToTerminal)->UseRealTime();
BENCHMARK(BM_WriteFullToTerminal)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    reportBytes("24-bit colour", vorda::TerminalColours::TRUE_COLOUR);
    reportBytes("256-colour cube", vorda::TerminalColours::CUBE_256);
    std::printf("\n");
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter({
        {"BM_RepaintMark", {"BM_WriteMark", PIXELS}},
        {"BM_WriteMark", {"", PIXELS}},
        {"BM_RepaintRollingDice", {"BM_WriteRollingDice", PIXELS}},
        {"BM_WriteRollingDice", {"", PIXELS}},
        {"BM_RepaintFull", {"BM_WriteFull", PIXELS}},
        {"BM_WriteFull", {"", PIXELS}},
        {"BM_RepaintMarkToTerminal", {"BM_WriteMarkToTerminal", PIXELS}},
        {"BM_WriteMarkToTerminal", {"", PIXELS}},
        {"BM_RepaintFullToTerminal", {"BM_WriteFullToTerminal", PIXELS}},
        {"BM_WriteFullToTerminal", {"", PIXELS}},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
