#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "RecordSetup.h"
#include "ScreenReader.h"
#include "ScriptedRand.h"
#include "WatchedEvents.h"

// A headless game with rand() scripted. When a test fails, the last frame is left as
// game_tests_out/<suite>.<test>.png in the working directory.
class RulesTest : public ::testing::Test {
  protected:
    RulesTest();
    ~RulesTest() override;
    void TearDown() override;

    // The board drawn and a new game started with the human to move, as the first key does.
    void startGame();
    // Scripts the faces of a first throw: every pass but the last rolls filler faces, the last
    // pass gives the dice 1 to 5 these faces.
    static void pushFirstThrow(const Faces& faces);
    // Scripts a second throw: each marked die, in die order, rolls filler faces and lands on
    // the next of these faces.
    static void pushSecondThrow(std::initializer_list<int> faces);
    // The side to move throws these five faces as a first throw (Enter).
    short throwFirst(const Faces& faces);

    // Lays the dice directly, as thrown and as judged.
    void lay(const Faces& faces);
    // Lays the dice as after a second throw of the side to move and judges them.
    void judgeSecond(const Faces& faces);
    // Lays the dice as a first throw of the side to move and judges them.
    short judgeFirst(const Faces& faces);

    // Sheet entries of category k for side s (the side to move when s is 0).
    short& avail(short k, short s = 0);
    short& filled(short k, short s = 0);
    short& score(short k, short s = 0);
    short& demano(short k, short s = 0);
    // Uses category k of side s with a score, as an earlier turn would have, and draws it;
    // the score adds to the total when above 0.
    void fillCategory(short k, short s, short value);
    // The categories 1 to 11 that side s may choose now, ascending.
    std::vector<short> offered(short s = 0);

    // The screen as the player sees it.
    ScreenReader screen() const { return ScreenReader(h.device.buffer, cw); }
    std::string message() const { return screen().message(); }
    std::string cellText(short k, short s) const;     // "" for a plain cell
    unsigned int cellColour(short k, short s) const;  // a plain cell's colour, else NOT_PLAIN
    std::string throwButton() const;                  // "yellow", "white" or "?"
    // A text as the font shows it: characters it draws blank (punctuation) read as blanks.
    static std::string shown(const std::string& text);

    static constexpr unsigned int NOT_PLAIN = 0xFFFFFFFF;

    std::vector<unsigned int>& sleeps() { return events.sleeps; }
    void clearSleeps() { events.sleeps.clear(); }

    GameHarness h;
    WatchedEvents events;

  private:
    int index(short k, short s) const;
};

inline std::vector<short> categories(std::initializer_list<short> ks) {
    return ks;
}
