// The keyboard fuzzer: libFuzzer's byte strings typed into a fresh game, key after key,
// through the keyboard listener exactly as the window calls it, with the record and the
// board checked after every key. Any violation, crash or stall aborts with its report.
//
// An input reads:
//   bytes 0 and 1  the seed of the dice (the fallback sequence of the scripted rand());
//   byte 2         n, how many scripted values come next;
//   n bytes        the values rand() returns first, in order (a byte b makes the face
//                  b % 6 + 1 and the computer's percentile b % 100 + 1), so the fuzzer can
//                  steer the dice to Dormidas, hands de mano and Grandes;
//   the rest       the keys, one byte each. Escape (27) is skipped: it ends the program.
// So every input replays exactly: `dadex_fuzz <file>` runs it once.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "Dadex.h"
#include "EventLoop.h"
#include "GameHarness.h"
#include "PlayChecks.h"
#include "Screen.h"
#include "ScriptedRand.h"
#include "Startup.h"

namespace {

constexpr unsigned char ESCAPE = 27;
// No key pauses this often: a whole computer turn with hands thrown again and a Dormida
// makes a few hundred pauses.
constexpr unsigned long PAUSES_PER_KEY = 100000;

// Pauses return at once; too many in one key is a stall.
class StallGuard : public vorda::EventManager {
  public:
    void doEventLoop() override {}
    void msleep(unsigned int) override {
        if (++pausesThisKey > PAUSES_PER_KEY) {
            std::fprintf(stderr, "dadex_fuzz: key %zu paused more than %lu times\n", key,
                         PAUSES_PER_KEY);
            std::abort();
        }
    }

    unsigned long pausesThisKey = 0;
    std::size_t key = 0;
};

struct Program {
    Program() : listener(&cw) {
        vorda::GraphicInfo::setEventManager(&guard);
        ginfo = harness.info;
    }
    GameHarness harness;
    StallGuard guard;
    DadexKeyboardListener listener;
};

void checkAfterKey(const Program& p, std::size_t n, unsigned char key) {
    const std::vector<std::string> faults = playViolations(cw, p.harness.device.buffer);
    if (faults.empty()) return;
    std::fprintf(stderr, "dadex_fuzz: after key %zu (%u), mode %d, round %d, side %d:\n", n, key,
                 cw.mode, cw.round, cw.side);
    for (const std::string& f : faults) std::fprintf(stderr, "  %s\n", f.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    static Program* program = new Program;
    Program& p = *program;

    std::size_t at = 0;
    const unsigned int seed = size >= 2 ? data[0] | (data[1] << 8) : 0;
    at = size >= 2 ? 2 : size;
    scripted_rand::reset(seed);
    const std::size_t scripted = at < size ? data[at++] : 0;
    for (std::size_t i = 0; i < scripted && at < size; i++) scripted_rand::push(data[at++]);

    // The program before its first key: the board of an unstarted game, mode 1.
    p.harness.resetRecord();
    DispInit_dadex(&cw);
    newgame(&cw);
    p.harness.info->repaint();
    checkAfterKey(p, 0, 0);

    for (std::size_t n = 1; at < size; n++) {
        const unsigned char key = data[at++];
        if (key == ESCAPE) continue;
        p.guard.pausesThisKey = 0;
        p.guard.key = n;
        p.listener.keyPressed(static_cast<char>(key), 0);
        checkAfterKey(p, n, key);
    }
    return 0;
}
