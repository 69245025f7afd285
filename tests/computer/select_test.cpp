// Which category the computer enters after its second throw, or crosses out.
#include "ComputerFixture.h"
#include "Screen.h"

namespace {

struct ChoiceCase {
    const char* what;
    Faces dice;
    std::vector<short> filledCategories;  // crossed out earlier
    short entered;
    short points;
};

}  // namespace

class SelectTest : public ComputerTest {
  protected:
    // The computer's second throw lies judged; select_com enters one category.
    void checkChoice(const ChoiceCase& c, short grandesMade = 0) {
        SCOPED_TRACE(c.what);
        freshGame();
        for (short k : c.filledCategories) fill(k, COMPUTER, -2);
        cw.grandes[COMPUTER] = grandesMade;
        judgeComputerSecondThrow(c.dice);
        ASSERT_GT(cw.n_avail, 0);

        short result = 1;
        const auto entered = enteredBy([&] { result = select_com(&cw); });

        EXPECT_EQ(result, 0);
        ASSERT_EQ(entered, std::vector<short>{c.entered});
        EXPECT_EQ(score(c.entered, COMPUTER), c.points);
        EXPECT_EQ(cw.side, PLAYER) << "the turn has passed";
    }

    // The second throw fits nothing: the open categories are offered for crossing out.
    std::vector<short> crossOut(std::initializer_list<short> filledCategories,
                                short playerGrandes = 0) {
        freshGame();
        fillAll(filledCategories, COMPUTER);
        for (short g = 0; g < playerGrandes; g++) fill(GRANDE + g, PLAYER, 50);
        cw.grandes[PLAYER] = playerGrandes;
        layThrowFittingNothing();
        const short totalBefore = cw.total[COMPUTER];

        const auto entered = enteredBy([&] { select_X(&cw); });

        EXPECT_EQ(cw.total[COMPUTER], totalBefore) << "crossing out scores nothing";
        for (short k : entered) EXPECT_EQ(score(k, COMPUTER), -2);
        for (short k = 1; k <= 11; k++) {
            if (filled(k, COMPUTER) != 0) continue;
            EXPECT_EQ(score(k, COMPUTER), 0) << "offer withdrawn from " << k;
        }
        return entered;
    }

    // The computer's second throw 1 2 3 4 6 fits nothing it has open: every open category is
    // offered for crossing out.
    void layThrowFittingNothing() {
        layComputerSecondThrow({1, 2, 3, 4, 6});
        cw.n_avail = 0;
        XXX(&cw);
    }
};

TEST_F(SelectTest, ComputerEntersTheCategoryItsOrderPrefers) {
    const ChoiceCase cases[] = {
        {"6 6 6 6 3: face 6, not Poca", {6, 6, 6, 6, 3}, {}, 6, 24},
        {"1 2 3 5 5: face 2 by the ascending order at three", {1, 2, 3, 5, 5}, {}, 2, 6},
        {"Grande before Escalera, Ful and faces", {6, 1, 6, 1, 6}, {}, GRANDE, 50},
        {"Grande with the first cell used: the second Grande",
         {6, 1, 6, 1, 6},
         {GRANDE},
         SECOND_GRANDE,
         50},
        {"Escalera before Ful and faces", {1, 2, 3, 3, 6}, {}, ESCALERA, 20},
        {"Ful before faces", {2, 2, 3, 3, 3}, {}, FUL, 30},
        {"three 6s: face 1 rather than 6", {6, 6, 6, 2, 3}, {}, 1, 2},
        {"three 6s, face 1 used: face 6", {6, 6, 6, 2, 3}, {1}, 6, 18},
        {"three 6s, Poca possible: Poca", {1, 1, 1, 6, 2}, {1}, POCA, 40},
        {"Poca when no face reaches three", {4, 4, 4, 4, 2}, {4}, POCA, 40},
        {"a single 1 before larger faces", {1, 2, 4, 5, 6}, {}, 1, 2},
        {"... then face 2", {1, 2, 4, 5, 6}, {1}, 2, 4},
        {"faces 3 to 6 at two: face 5", {1, 2, 4, 5, 6}, {1, 2}, 5, 10},
        {"faces 3 to 6 at one: face 3", {1, 2, 4, 5, 6}, {1, 2, 5, 6}, 3, 3},
    };
    for (const ChoiceCase& c : cases) checkChoice(c);
}

TEST_F(SelectTest, JokerFillsTheFirstOpenCategoryInItsOrderAtTheHighestValue) {
    const short order[] = {6, 5, ESCALERA, FUL, POCA, 4, 3, 2, 1};
    const short joker[] = {30, 25, 25, 35, 45, 20, 15, 10, 5};
    for (int i = 0; i < 9; i++) {
        SCOPED_TRACE(testing::Message() << "categories used before: " << i);
        freshGame();
        fill(GRANDE, COMPUTER, 50);
        fill(SECOND_GRANDE, COMPUTER, 50);
        for (int j = 0; j < i; j++) fill(order[j], COMPUTER, -2);
        cw.grandes[COMPUTER] = 2;
        judgeComputerSecondThrow({6, 1, 6, 1, 6});

        const auto entered = enteredBy([&] { select_com(&cw); });

        ASSERT_EQ(entered, std::vector<short>{order[i]});
        EXPECT_EQ(score(order[i], COMPUTER), joker[i]);
        EXPECT_EQ(cw.grandes[COMPUTER], 3);
    }
}

TEST_F(SelectTest, ThirdAndFourthGrandeAreAnnouncedOnTheWholeMessageLine) {
    for (short made : {2, 3}) {
        SCOPED_TRACE(testing::Message() << "Grandes made: " << made);
        freshGame();
        fill(GRANDE, COMPUTER, 50);
        fill(SECOND_GRANDE, COMPUTER, 50);
        if (made == 3) fill(6, COMPUTER, 30);
        cw.grandes[COMPUTER] = made;
        judgeComputerSecondThrow({6, 1, 6, 1, 6});
        DispMsg(&cw, MSG_COMPUTER);  // "       Computer      " reaches further right than the text
        std::vector<std::vector<uint16_t>> shown;
        events.onPause = [&](unsigned int) { shown.push_back(messageLine()); };

        select_com(&cw);

        ASSERT_EQ(sleeps(), (std::vector<unsigned int>{COM_WAIT, COM_WAIT}));
        EXPECT_NE(shown[0], shown[1]) << "announced between the two pauses";
        EXPECT_EQ(shown[1], messageLineShowing(made == 2 ? "3rd Grande!          "
                                                         : "4th Grande!          "));
    }
}

TEST_F(SelectTest, NoAnnouncementBeforeTheJoker) {
    fill(GRANDE, COMPUTER, 50);
    cw.grandes[COMPUTER] = 1;
    judgeComputerSecondThrow({6, 1, 6, 1, 6});
    const auto entered = enteredBy([&] { select_com(&cw); });
    EXPECT_EQ(entered, std::vector<short>{SECOND_GRANDE});
    EXPECT_TRUE(sleeps().empty());
}

TEST_F(SelectTest, CrossingOutOrder) {
    EXPECT_EQ(crossOut({}), std::vector<short>{1}) << "face 1 first";
    EXPECT_EQ(crossOut({}, 1), std::vector<short>{1}) << "face 1 first, also when behind";
    EXPECT_EQ(crossOut({1}), std::vector<short>{2});
    // Only Ful and the second Grande open.
    const std::initializer_list<short> allButFulAnd11 = {1, 2, 3, 4, 5, 6, 7, 9, 10};
    EXPECT_EQ(crossOut(allButFulAnd11, 1), std::vector<short>{FUL}) << "behind: Grande kept";
    EXPECT_EQ(crossOut(allButFulAnd11, 0), std::vector<short>{SECOND_GRANDE}) << "level";
    EXPECT_EQ(crossOut({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 1), std::vector<short>{SECOND_GRANDE})
        << "behind with nothing else left";
    EXPECT_EQ(crossOut({1, 2}), std::vector<short>{GRANDE}) << "level: the Grande first";
}

TEST_F(SelectTest, CrossingOutSecondHalfOrder) {
    const short order[] = {3, 4, ESCALERA, 5, 6, FUL, POCA};
    for (int i = 0; i < 7; i++) {
        SCOPED_TRACE(testing::Message() << "used before: " << i);
        std::vector<short> used = {1, 2, GRANDE, SECOND_GRANDE};
        for (int j = 0; j < i; j++) used.push_back(order[j]);
        freshGame();
        for (short k : used) fill(k, COMPUTER, -2);
        layThrowFittingNothing();
        const auto entered = enteredBy([&] { EXPECT_EQ(select_X2(&cw), 0); });
        EXPECT_EQ(entered, std::vector<short>{order[i]});
    }
}
