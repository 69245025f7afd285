#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "GameHarness.h"
#include "RecordSetup.h"
#include "ScriptedRand.h"
#include "WatchedEvents.h"

// What the rules and the computer tests share: a headless game (real frame buffer, font and
// board) with every pause watched, rand() scripted from a fresh fallback sequence, and the
// sheet entries of a category for a side named in each call. When a test fails, the last
// frame is left as <folder>/<suite>.<test>.png in the working directory.
class GameTest : public ::testing::Test {
  protected:
    explicit GameTest(std::string failurePictures);
    ~GameTest() override;
    void TearDown() override;

    // The board drawn and a new game started with the human to move, as the first key does.
    void startGame();

    // Scripts the faces of a first throw: every pass but the last rolls filler faces, the last
    // pass gives the dice 1 to 5 these faces.
    static void pushFirstThrow(const Faces& faces);
    // Scripts a second throw: each marked die, in die order, rolls filler faces and lands on
    // the next of these faces.
    static void pushSecondThrow(std::initializer_list<int> faces);

    // Sheet entries of category k for side s (PLAYER or COMPUTER; cw.side for the side to
    // move).
    static short& avail(short k, short s) { return cw.avail[sheet_index(k, s)]; }
    static short& filled(short k, short s) { return cw.filled[sheet_index(k, s)]; }
    static short& score(short k, short s) { return cw.score[sheet_index(k, s)]; }
    static short& demano(short k, short s) { return cw.demano[sheet_index(k, s)]; }

    std::vector<unsigned int>& sleeps() { return events.sleeps; }
    void clearSleeps() { events.sleeps.clear(); }
    int pausesOf(unsigned int milliseconds) const;

    GameHarness h;
    WatchedEvents events;

  private:
    std::string failurePictures;
};
