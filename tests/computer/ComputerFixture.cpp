#include "ComputerFixture.h"

#include <algorithm>

#include "Screen.h"

ComputerTest::ComputerTest() : GameTest("computer_tests_out") {
    freshGame();
}

void ComputerTest::freshGame() {
    h.resetRecord();
    scripted_rand::reset(1);
    startGame();
    clearSleeps();
    events.onPause = nullptr;
}

void ComputerTest::layComputerFirstThrow(const Faces& faces) {
    cw.side = COMPUTER;
    Turn(&cw, COMPUTER);
    cw.throw_no = 1;
    cw.can_change = 1;
    cw.can_turn = 0;
    cw.can_select = 0;
    nonactive_throw(&cw);
    layDice(cw, faces);
    for (short i = 1; i <= 5; i++) {
        cw.changed[i] = cw.turned[i] = 0;
        DispDice(&cw, i, faces[i - 1]);
    }
    cw.n_changed = cw.n_toggle = cw.n_turned = 0;
}

void ComputerTest::judgeComputerFirstThrow(const Faces& faces) {
    layComputerFirstThrow(faces);
    judge1(&cw);
}

void ComputerTest::layComputerSecondThrow(const Faces& faces) {
    layComputerFirstThrow(faces);
    cw.throw_no = 2;
    cw.can_change = 0;
    cw.can_turn = 1;
    cw.can_select = 1;
}

void ComputerTest::judgeComputerSecondThrow(const Faces& faces) {
    layComputerSecondThrow(faces);
    judge2(&cw);
}

short ComputerTest::playComputerTurn() {
    cw.side = PLAYER;
    return change_player(&cw);
}

void ComputerTest::fill(short k, short s, short value) {
    useCategory(cw, k, s, value);
}

void ComputerTest::fillAll(std::initializer_list<short> ks, short s, short value) {
    for (short k : ks) fill(k, s, value);
}

Dice ComputerTest::markedDice() const {
    Dice marked;
    for (short i = 1; i <= 5; i++)
        if (cw.changed[i] == 1) marked.push_back(i);
    return marked;
}

std::vector<short> ComputerTest::enteredBy(const std::function<void()>& action) {
    short before[12];
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++) before[k] = filled(k, COMPUTER);
    action();
    std::vector<short> entered;
    for (short k = FIRST_CATEGORY; k <= LAST_CATEGORY; k++)
        if (before[k] == 0 && filled(k, COMPUTER) == 1) entered.push_back(k);
    return entered;
}

std::vector<uint16_t> ComputerTest::messageLine() const {
    std::vector<uint16_t> pixels;
    const int y0 = message_y(&cw);
    for (int y = y0; y < y0 + 8; y++)
        for (int x = 0; x < 126; x++) pixels.push_back(h.device.pixel(x, y));
    return pixels;
}

std::vector<uint16_t> ComputerTest::messageLineShowing(const char* text) {
    DispMsgp(&cw, text);
    return messageLine();
}
