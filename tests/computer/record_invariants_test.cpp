// The record checks the soak test and the fuzzer rely on report each kind of fault.
#include "ComputerFixture.h"
#include "RecordInvariants.h"

TEST_F(ComputerTest, RecordInvariantsHoldAfterANewGameAndReportEachViolation) {
    EXPECT_EQ(describeViolations(recordViolations(cw)), "");

    struct {
        const char* expected;
        std::function<void()> corrupt;
    } cases[] = {
        {"n_changed is 1 but 0 dice are marked",
         [] {
             cw.can_change = 1;
             cw.n_changed = 1;
         }},
        {"n_turned is 0 but 1 dice are turned", [] { cw.turned[3] = 1; }},
        {"Computer: filled category 4 has score 0",
         [] { cw.filled[sheet_index(4, COMPUTER)] = 1; }},
        {"Player: filled category 9 is offered (avail 1)",
         [] {
             cw.can_change = 1;  // after a throw, where open categories may be offered
             cw.filled[sheet_index(POCA, PLAYER)] = 1;
             cw.score[sheet_index(POCA, PLAYER)] = -2;
             cw.avail[sheet_index(POCA, PLAYER)] = 1;
         }},
        {"before the Player's first throw category 2 is offered",
         [] { cw.avail[sheet_index(2, PLAYER)] = 1; }},
        {"Player: total 7 but the filled scores add up to 0", [] { cw.total[1] = 7; }},
        {"can_change and can_turn are both 1", [] { cw.can_change = cw.can_turn = 1; }},
        {"group counts 1 0 0 add up to 1, not 5",
         [] {
             cw.dice[1] = 3;
             cw.group[1] = 1;
             cw.group[2] = cw.group[3] = 0;
         }},
        {"cursor 6 is outside 1 to 5", [] { cw.cursor = 6; }},
        {"side is 0", [] { cw.side = 0; }},
        {"round 12 is outside 1 to 11", [] { cw.round = 12; }},
    };
    for (const auto& c : cases) {
        freshGame();
        c.corrupt();
        EXPECT_EQ(describeViolations(recordViolations(cw)), std::string(c.expected) + "\n");
    }

    // After the second throw the marks are cleared while n_changed still counts the dice
    // thrown again.
    freshGame();
    cw.n_changed = 2;
    cw.can_turn = 1;
    EXPECT_EQ(describeViolations(recordViolations(cw)), "");
}
