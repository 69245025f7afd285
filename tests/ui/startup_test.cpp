// The game's entry and the title animation, headless.
#include "Startup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "Blend.h"
#include "Dadex.h"
#include "DicePtr.h"
#include "KeyboardRig.h"
#include "PointerKeys.h"
#include "Screen.h"

namespace {

// Runs the game's entry and one step of the title animation on a headless rig, then checks the
// record, the pixels and the recorded calls. The entry fills in the global record cw, draws a
// board that waits for a key, installs a keyboard and a pointer listener and runs the event loop,
// which returns here. The tests then send keys and taps to the installed listeners as a front end
// would, and delete them themselves.
TEST(DadexEntryTest, ConfiguresDrawsAnUnstartedGameInstallsTheListenerAndRunsTheLoop) {
    KeyboardRig rig;
    // The rig leaves a record and a board ready for use, so both are wiped: what is found
    // afterwards must come from Dadex.
    std::memset(&cw, 0, sizeof cw);
    std::fill(rig.screen.buffer, rig.screen.buffer + 128 * 128, 0);
    // Likewise, a listener found later can only be the one Dadex installs.
    rig.harness.events.setKeyboardListener(nullptr);

    EXPECT_EQ(Dadex(rig.harness.info), 0);

    EXPECT_EQ(rig.harness.events.loops, 1);
    EXPECT_EQ(cw.info, rig.harness.info);
    EXPECT_EQ(cw.roll_wait, 10);
    EXPECT_EQ(cw.roll_frames, 5);
    EXPECT_EQ(cw.com_wait, 100);
    EXPECT_EQ(cw.sheet_x, 18);
    EXPECT_EQ(cw.sheet_y, 46);
    EXPECT_EQ(cw.cell_w, 12);
    EXPECT_EQ(cw.cell_h, 8);
    EXPECT_EQ(cw.sheet_gap, 12);
    EXPECT_EQ(cw.name_x[0], 18);
    EXPECT_EQ(cw.name_x[1], 70);
    EXPECT_EQ(cw.cursor, 1);
    EXPECT_EQ(cw.mode, MODE_WAIT_FOR_START);

    // The board of an unstarted game.
    EXPECT_TRUE(rig.showsMessage(0));
    EXPECT_TRUE(rig.alreadyDrawn([] { DispKai(&cw, 0); }));
    EXPECT_TRUE(rig.alreadyDrawn([] { DispCount(&cw, 1); }));
    EXPECT_TRUE(rig.alreadyDrawn([] { Turn(&cw, 1); }));
    EXPECT_TRUE(rig.showsThrowButton(YELLOW));
    for (short i = 1; i <= 5; ++i) {
        EXPECT_TRUE(rig.alreadyDrawn([i] { DispDice(&cw, i, 1); })) << "die " << i;
    }
    EXPECT_EQ(rig.pixel(die_x(1), cursor_y(&cw)), BLACK);
    EXPECT_EQ(rig.pixel(0, 0), BLACK) << "the top band is never drawn";

    // The installed listener is the game's: a key starts the game.
    auto* listener = dynamic_cast<DadexKeyboardListener*>(rig.harness.events.keyboardListener);
    // The cast gives null for a missing listener or one of another type, and the test must stop
    // before using it.
    ASSERT_NE(listener, nullptr);
    // The program keeps it to its end; the test frees it.
    const std::unique_ptr<DadexKeyboardListener> owned(listener);
    listener->keyPressed('x', 0);
    EXPECT_EQ(cw.mode, MODE_PLAY);
    EXPECT_EQ(cw.can_change, 1);
    // Taken over only to be deleted. Declared after the keyboard listener's owner, it is destroyed
    // first, before the listener it hands its keys to.
    const std::unique_ptr<DadexPointerListener> pointer(
        dynamic_cast<DadexPointerListener*>(rig.harness.events.pointerListener));
}

TEST(DadexEntryTest, InstallsAPointerListenerWhoseTapsAreKeysOfTheGame) {
    KeyboardRig rig;
    rig.harness.events.setPointerListener(nullptr);
    Dadex(rig.harness.info);
    // The program keeps both to its end; the test frees them.
    const std::unique_ptr<DadexKeyboardListener> keys(
        dynamic_cast<DadexKeyboardListener*>(rig.harness.events.keyboardListener));
    const std::unique_ptr<DadexPointerListener> pointer(
        dynamic_cast<DadexPointerListener*>(rig.harness.events.pointerListener));
    ASSERT_NE(pointer, nullptr);

    // A tap on the title starts the game; one on the third die then marks it.
    pointer->pointerPressed(60, 40);
    EXPECT_EQ(cw.mode, MODE_PLAY);
    // The first tap must have thrown the dice as well, or the next one would have nothing to mark.
    ASSERT_EQ(cw.can_change, 1);
    // One pixel inside the die's top left corner. The cursor is still at die 1, so this tap stands
    // for two steps right and a space.
    pointer->pointerPressed(die_x(3) + 1, dice_y(&cw) + 1);
    EXPECT_EQ(cw.cursor, 3);
    EXPECT_EQ(cw.changed[3], 1);
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
}

TEST(TitleAnimationTest, OneStepBlendsTheTitleAFifthInAndPausesHalfASecond) {
    KeyboardRig rig;
    // The blend starts from the pixels under the title, so they are kept before the step draws
    // over them.
    const std::vector<uint16_t> before(rig.screen.buffer, rig.screen.buffer + 128 * 128);
    const int repaints = rig.screen.repaints;

    idle();

    EXPECT_EQ(rig.harness.events.sleeps, std::vector<unsigned int>{500});
    EXPECT_EQ(rig.screen.repaints, repaints + 2) << "msleep repaints before and after the pause";
    EXPECT_TRUE(rig.screen.showsFrameBuffer());
    int changed = 0;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const uint16_t was = before[y * 128 + x];
            const bool inTitle =
                x >= 16 && x < 16 + TITLE_WIDTH && y >= 30 && y < 30 + TITLE_HEIGHT;
            // The step mixes 0.8 of the old pixel with 0.2 of the title's. The title is stored row
            // by row from its corner at (16, 30), so board point (17, 31) reads entry TITLE_WIDTH
            // + 1. Points outside the rectangle must keep their colour.
            const unsigned int expected =
                inTitle ? vorda::blend_r5g6b5(was, 1.0 - 0.2,
                                              ttl_dadex[(y - 30) * TITLE_WIDTH + (x - 16)], 0.2)
                        : was;
            // Stops at the first wrong pixel instead of reporting up to 16384 of them.
            ASSERT_EQ(rig.pixel(x, y), expected) << "at " << x << ", " << y;
            changed += rig.pixel(x, y) != was;
        }
    }
    // Guards against a title that blends into the board's own colours, for which the loop above
    // would pass with nothing to see.
    EXPECT_GT(changed, 1000) << "the title hardly showed";
}

}  // namespace
