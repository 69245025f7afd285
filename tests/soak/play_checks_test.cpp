// The checks the soak test and the fuzzer make between keys must see a board or a record
// that lies: each case spoils one thing after a real key and expects its complaint.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "Dadex.h"
#include "PlayChecks.h"
#include "Screen.h"
#include "SoakRig.h"

namespace {

// An empty list gives an empty string, so a result equal to "" means no complaints at all.
std::string joined(const std::vector<std::string>& lines) {
    std::string all;
    for (const std::string& l : lines) all += l + "\n";
    return all;
}

class PlayChecksTest : public ::testing::Test {
  protected:
    // Round 1: the human enters 4 4 1 2 3 as face 4 (8 points), then the computer plays.
    void SetUp() override {
        rig.startProgram(11);
        scriptFirstThrow({4, 4, 1, 2, 3});
        rig.press('x');
        // Two 4s make the 8 points, and the computer's whole turn runs inside this key, leaving
        // the human to throw in round 2.
        rig.press('4');
        ASSERT_EQ(cw.score[sheet_index(4, PLAYER)], 8);
        ASSERT_EQ(rig.violations, std::vector<std::string>());
    }

    // Spoils the board or the record, checks, and puts everything back.
    std::string complaintsAfter(const std::function<void()>& spoil) {
        // Both the record and the 128 by 128 pixels are copied, because a spoiling may touch
        // either one.
        const DadexWork record = cw;
        std::vector<uint16_t> frame(rig.frame(), rig.frame() + 128 * 128);
        spoil();
        // Checked before the restore below, which lets each case start from the same state and
        // lets one case be run twice.
        const std::string found = joined(playViolations(cw, rig.frame()));
        cw = record;
        std::memcpy(rig.harness.device.buffer, frame.data(), frame.size() * sizeof frame[0]);
        return found;
    }

    SoakRig rig;
};

struct Spoiling {
    const char* what;
    std::function<void()> spoil;
    // Only a part of the expected text, as one spoiling may bring several complaints.
    const char* complaint;
};

TEST_F(PlayChecksTest, EverySpoiledBoardOrRecordIsReported) {
    // The cases either draw over the board and leave the record alone, or change the record
    // without redrawing. The total of 9 against filled scores of 8, and turned[2] against
    // n_turned, make the record contradict itself as well.
    const Spoiling cases[] = {
        {"a used cell drawn with other points", [] { SetScore(&cw, 4, 1, 9, 1); },
         "Player: category 4 (filled 1, score 8) shows \" 9\""},
        {"a used cell drawn empty", [] { SetScore(&cw, 4, 1, 0, 1); },
         "category 4 (filled 1, score 8) shows a plain cell"},
        {"an open cell showing X with no offer", [] { SetScore(&cw, 2, 1, -1, 1); },
         "open category 2 (score 0) shows \" X\""},
        {"an offer to cross out that is not drawn", [] { cw.score[sheet_index(3, PLAYER)] = -1; },
         "Player: category 3 (filled 0, score -1) shows a plain cell"},
        {"a total drawn wrong", [] { Disp_Total(&cw, 99, 1); }, "Player: total 8 shows"},
        {"a total that is not the sum", [] { cw.total[1] = 9; },
         "Player: total 9 but the filled scores add up to 8"},
        {"a round counter behind the round", [] { DispCount(&cw, 7); },
         "round 2 but the counter shows \"Game  7\""},
        {"\"Throw\" on white while a throw is allowed", [] { cw.can_throw = 0; },
         "can_throw 0 but \"Throw\" is on 0xFFE0"},
        {"a message the game does not have", [] { DispMsgp(&cw, "Hello hello hello    "); },
         "the message line shows \"Hello hello hello    \""},
        {"the cursor mark gone", [] { DispBar2(&cw, cw.cursor, 1); },
         "but the cursor mark is under die 0"},
        {"a die turned over that is not counted", [] { cw.turned[2] = 1; },
         "n_turned is 0 but 1 dice are turned"},
    };
    // On a failure the spoiling is run a second time to print its complaints, which works because
    // the first run was undone.
    for (const Spoiling& c : cases)
        EXPECT_NE(complaintsAfter(c.spoil).find(c.complaint), std::string::npos)
            << c.what << ": got\n"
            << complaintsAfter(c.spoil);
}

TEST_F(PlayChecksTest, TheHumansDiceAndMarksAreCheckedWhileOnTheTable) {
    scriptFirstThrow({2, 6, 3, 3, 5});
    rig.press(13);
    rig.press(' ');  // die 1 marked
    ASSERT_EQ(rig.violations, std::vector<std::string>());

    EXPECT_NE(complaintsAfter([] { DispDice(&cw, 2, 1); }).find("die 2 is 6 but shows picture 1"),
              std::string::npos);
    EXPECT_NE(complaintsAfter([] {
                  // A last argument of 1 wipes the mark and 0 draws it, so here a marked die loses
                  // its mark on the board.
                  DispBar(&cw, 1, 1);
              }).find("die 1 (changed 1, turned 0) has mark 0 under it"),
              std::string::npos);
    EXPECT_NE(complaintsAfter([] {
                  DispBar(&cw, 3, 0);
              }).find("die 3 (changed 0, turned 0) has mark 1 under it"),
              std::string::npos);
    // Die 1 is already marked and counted, so setting die 4 gives two marks against an n_changed
    // of 1.
    EXPECT_NE(
        complaintsAfter([] { cw.changed[4] = 1; }).find("n_changed is 1 but 2 dice are marked"),
        std::string::npos);
}

TEST_F(PlayChecksTest, InfinityStandsInForTheTotalOnlyAfterADormida) {
    EXPECT_FALSE(showsInfinity(cw, rig.frame(), 1));
    DispText(&cw, cw.name_x[0], totals_y(&cw), "Infinity", RED, BLACK);
    EXPECT_TRUE(showsInfinity(cw, rig.frame(), 1));
    // The total is still 8 in the record, yet the word in its place must raise no complaint.
    EXPECT_EQ(joined(playViolations(cw, rig.frame())), "");
}

}  // namespace
