// The terminal's event manager on a pipe: what is typed and clicked during a pause waits and
// is handed on in order, up to a bound; Escape and Ctrl+C end the program at once, also behind
// type-ahead and beyond the bound;
// the discarder drops what was typed; a lost terminal ends the program; a resize reaches the
// screen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "TerminalEventManager.h"

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

struct Recorder : vorda::KeyboardListener, vorda::PointerListener {
    void keyPressed(char key, int modifiers) override {
        log += "key(" + std::to_string(static_cast<unsigned char>(key)) + "/" +
               std::to_string(modifiers) + ") ";
    }
    void pointerPressed(int x, int y) override {
        log += "press(" + std::to_string(x) + "," + std::to_string(y) + ") ";
    }
    std::string log;
};

// The board in the first ten columns, each cell two pixels wide and three high.
struct FakeScreen : vorda::TerminalScreen {
    void terminalResized() override { ++resizes; }
    bool boardPoint(int column, int row, int& x, int& y) const override {
        if (column >= 10) return false;
        x = 2 * column;
        y = 3 * row;
        return true;
    }
    int resizes = 0;
};

class TerminalEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(pipe(ends), 0);
        events.open(ends[0], &screen);
        events.setKeyboardListener(&recorder);
        events.setPointerListener(&recorder);
    }
    void TearDown() override {
        close(ends[0]);
        if (ends[1] >= 0) close(ends[1]);
    }
    void type(const std::string& bytes) {
        ASSERT_EQ(write(ends[1], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }
    std::string deliverAll() {
        while (events.deliverNext()) {
        }
        return recorder.log;
    }

    int ends[2] = {-1, -1};
    vorda::TerminalEventManager events;
    Recorder recorder;
    FakeScreen screen;
};

TEST_F(TerminalEvents, WhatIsTypedAndClickedDuringAPauseIsHandedOnInOrderAfterIt) {
    type("l\x1b[<0;3;2M\x1b[D\x1b[<0;20;1Mx");
    const Clock::time_point start = Clock::now();
    events.msleep(30);
    EXPECT_GE(Clock::now() - start, milliseconds(30)) << "the pause is as long as asked";
    EXPECT_EQ(recorder.log, "") << "nothing is handed on during the pause";
    // The press in column 2, row 1 is pixel 4, 3; the one off the board (column 19) is gone.
    EXPECT_EQ(deliverAll(), "key(108/0) press(4,3) key(106/0) key(120/0) ");
}

// The Escape and the rest of the arrow are read apart, the rest well within the wait for a
// lone Escape (nothing but the next call lies between them).
TEST_F(TerminalEvents, AnArrowWhoseBytesComeApartIsNoEscape) {
    type("\x1b");
    events.msleep(0);
    type("[C");
    events.msleep(150);
    EXPECT_EQ(deliverAll(), "key(108/0) ");
}

TEST_F(TerminalEvents, EscapeOrControlCEndsAPauseAndTheProgramAtOnceBehindTypeAhead) {
    // Long enough that a pause run to its end cannot pass for one cut short, however slowly
    // the machine runs.
    constexpr int LONG_PAUSE_MS = 120000;
    // Also right behind a mouse report cut short, in the same read.
    for (const char* quit :
         {"ll\x1b", "\x1b[Cx\x03y", "l\x1b\x1b[C", "\x1b[M\x1b", "\x1b[M  \x1b", "\x1b[M !\x03"}) {
        const Clock::time_point start = Clock::now();
        EXPECT_EXIT(
            {
                type(quit);
                events.msleep(LONG_PAUSE_MS);
                std::exit(7);  // the pause ran to its end
            },
            ::testing::ExitedWithCode(0), "")
            << quit;
        EXPECT_LT(Clock::now() - start, milliseconds(LONG_PAUSE_MS / 2))
            << "waited for the pause: " << quit;
    }
}

// Keys and clicks typed ahead far beyond what a player would: the first MOST_WAITING are kept,
// in order, and what comes while they wait is dropped, however much; an Escape among what is
// dropped still ends the program at once.
TEST_F(TerminalEvents, AtMostMostWaitingWaitTheNewestBeyondThemDropped) {
    constexpr size_t MOST = vorda::TerminalEventManager::MOST_WAITING;
    std::string ahead, want;
    for (size_t i = 0; i + 1 < MOST; ++i) {
        const char letter = static_cast<char>('a' + i % 26);
        ahead += letter;
        want += "key(" + std::to_string(letter) + "/0) ";
    }
    ahead += "\x1b[<0;2;1M";  // a click counts as one, the last kept
    want += "press(2,0) ";
    ahead += "zy\x1b[<0;3;1Mx";
    type(ahead);
    events.msleep(5);
    for (int round = 0; round < 50; ++round) {  // a flood much larger than a read
        type(std::string(4000, 'x') + "\x1b[<0;1;1M");
        events.msleep(0);
        ASSERT_LE(events.inputs.size(), MOST) << "after " << round + 1 << " rounds";
    }
    events.msleep(5);
    EXPECT_EQ(deliverAll(), want) << "the first ones, in order";
    type("q");
    events.msleep(5);
    EXPECT_EQ(deliverAll(), want + "key(113/0) ") << "once they are handed on, keys wait again";

    constexpr int LONG_PAUSE_MS = 120000;
    for (const char* quit : {"\x1b", "\x03"}) {
        const Clock::time_point start = Clock::now();
        EXPECT_EXIT(
            {
                type(std::string(2 * MOST, 'l') + quit);
                events.msleep(LONG_PAUSE_MS);
                std::exit(7);
            },
            ::testing::ExitedWithCode(0), "");
        EXPECT_LT(Clock::now() - start, milliseconds(LONG_PAUSE_MS / 2)) << "waited for the pause";
    }
}

TEST_F(TerminalEvents, TheDiscarderDropsWhatWasTypedAndClickedButAnEscapeStillEnds) {
    type("xy\x1b[<0;1;1M");
    events.msleep(5);
    type("z");  // typed, not yet read
    events.discardPendingInput();
    EXPECT_FALSE(events.deliverNext());
    type("q");
    events.msleep(5);
    EXPECT_EQ(deliverAll(), "key(113/0) ") << "what comes after is handed on again";

    EXPECT_EXIT(
        {
            type("ab\x1b");  // the Escape typed just before the discarder runs
            events.discardPendingInput();
            std::exit(7);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(TerminalEvents, ALostTerminalEndsTheProgramWithStatusOne) {
    type("l");
    close(ends[1]);
    ends[1] = -1;
    EXPECT_EXIT(
        {
            events.msleep(2000);
            std::exit(7);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(TerminalEvents, AResizeDuringAPauseReachesTheScreenAtOnce) {
    raise(SIGWINCH);
    const Clock::time_point start = Clock::now();
    events.msleep(20);
    EXPECT_EQ(screen.resizes, 1);
    EXPECT_GE(Clock::now() - start, milliseconds(20)) << "the pause goes on after the resize";
}

TEST_F(TerminalEvents, WithoutListenersKeysAndPressesAreDropped) {
    events.setKeyboardListener(nullptr);
    events.setPointerListener(nullptr);
    type("a\x1b[<0;1;1M");
    events.msleep(5);
    EXPECT_TRUE(events.deliverNext());
    EXPECT_TRUE(events.deliverNext());
    EXPECT_FALSE(events.deliverNext());
    EXPECT_EQ(recorder.log, "");
}

}  // namespace
