#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ScreenReader.h"

// The rules driven through the record and the board, for whichever side is to move. A failing
// test leaves its last frame in game_tests_out/.
class RulesTest : public GameTest {
  protected:
    RulesTest() : GameTest("game_tests_out") {}

    // The side to move throws these five faces as a first throw (Enter).
    short throwFirst(const Faces& faces);

    // Lays the dice directly, as thrown and as judged.
    void lay(const Faces& faces);
    // Lays the dice as after a second throw of the side to move and judges them.
    void judgeSecond(const Faces& faces);
    // Lays the dice as a first throw of the side to move and judges them.
    short judgeFirst(const Faces& faces);

    // Uses category k of side s with a score, as an earlier turn would have, and draws it;
    // the score adds to the total when above 0.
    void fillCategory(short k, short s, short value);
    // The categories 1 to 11 that side s may choose now, ascending.
    static std::vector<short> offered(short s);

    // The screen as the player sees it.
    ScreenReader screen() const { return ScreenReader(h.device.buffer, cw); }
    std::string message() const { return screen().message(); }
    std::string cellText(short k, short s) const;     // "" for a plain cell
    unsigned int cellColour(short k, short s) const;  // a plain cell's colour, else NOT_PLAIN
    std::string throwButton() const;                  // "yellow", "white" or "?"
    // A text as the font shows it: characters it draws blank (punctuation) read as blanks.
    static std::string shown(const std::string& text);

    static constexpr unsigned int NOT_PLAIN = 0xFFFFFFFF;
};

inline std::vector<short> categories(std::initializer_list<short> ks) {
    return ks;
}
