/*
 * Steers a game by key presses towards chosen events, reading the global record cw to decide what
 * to type next. The constructor restarts the program, a play function lays dice and types keys,
 * and finishWithRandomKeys can run the game out. Dice are laid before the key that throws them,
 * and the computer's before the human's choice, because its turn runs inside that same key press.
 * After the first fault press does nothing, so a play can carry on without checking each key.
 */
#include "TargetedPlay.h"

#include "Dadex.h"
#include "RecordInvariants.h"

namespace {

std::string describeKey(char key) {
    // Made unsigned so that a key above 127 reads as 128 to 255. The key x gives 'x' (120), while
    // Enter gives a bare 13.
    const unsigned char c = static_cast<unsigned char>(key);
    std::string text = std::to_string(c);
    if (c > 32 && c < 127) text = "'" + std::string(1, key) + "' (" + text + ")";
    return text;
}

}  // namespace

// k must be 1 to 11, so the 0 of firstOffered has to be ruled out first. Category 7 gives E, and
// both 10 and 11 give G.
char categoryKey(short k) {
    return "123456EFPGG"[k - 1];
}

TargetedPlay::TargetedPlay(SoakRig& rig, unsigned int seed) : rig(rig), seed(seed), stream(seed) {
    rig.startProgram(seed);
}

void TargetedPlay::press(char key) {
    if (failed()) return;
    rig.press(key);
    if (!rig.violations.empty())
        fault = "targeted play, seed " + std::to_string(seed) + ", key " + describeKey(key) +
                ":\n" + describeViolations(rig.violations);
}

bool TargetedPlay::humanToThrow() const {
    return cw.mode == MODE_PLAY && cw.side == PLAYER && cw.can_throw == 1;
}

bool TargetedPlay::humanToChoose() const {
    return cw.mode == MODE_PLAY && cw.side == PLAYER && cw.can_select == 1;
}

short TargetedPlay::firstOffered() const {
    for (short k = 1; k <= 11; k++)
        if (cw.avail[sheet_index(k, PLAYER)] == 1) return k;
    return 0;
}

void TargetedPlay::takeFirstOffered() {
    if (humanToChoose() && firstOffered() == 0) {
        mark({1});
        press(13);
    }
    // Tested afresh, since the Enter above may have changed what is offered or ended the choice.
    if (humanToChoose() && firstOffered() != 0) press(categoryKey(firstOffered()));
}

void TargetedPlay::moveCursorTo(short die) {
    while (!failed() && cw.cursor < die) press('l');
    while (!failed() && cw.cursor > die) press('j');
}

void TargetedPlay::mark(std::initializer_list<short> dice) {
    for (short d : dice) {
        moveCursorTo(d);
        press(' ');
    }
}

void TargetedPlay::throwFirst(std::initializer_list<int> faces) {
    scriptFirstThrow(faces);
    press(cw.mode == MODE_WAIT_FOR_START ? 'x' : 13);
}

void TargetedPlay::finishWithRandomKeys(long maxKeys) {
    for (long n = 0; n < maxKeys && !failed(); n++) {
        if (cw.mode == MODE_WAIT_FOR_START) return;
        press(stream.next());
    }
    // The last allowed key may have ended the game, which the loop had no turn to see.
    if (!failed() && cw.mode != MODE_WAIT_FOR_START)
        fault = "targeted play, seed " + std::to_string(seed) + ": the game did not end";
}

void dormidaOnTheStartKey(TargetedPlay& p) {
    p.throwFirst({3, 3, 3, 3, 3});
    p.press('k');
}

void humanDormidaInRoundTwo(TargetedPlay& p) {
    p.press('x');
    p.takeFirstOffered();
    if (p.humanToThrow()) p.throwFirst({6, 6, 6, 6, 6});
}

void computerDormida(TargetedPlay& p) {
    p.press('x');
    scriptFirstThrow({2, 2, 2, 2, 2});  // the computer's first throw
    p.takeFirstOffered();
}

// 6 6 6 2 3 with the 2 and the 3 thrown again to 1 1: the two 1s can turn over to 6s.
// Twice into the Grande cells, then the third as a joker on face 6 (30 points).
void humanJoker(TargetedPlay& p) {
    const char choice[3] = {'G', 'g', '6'};
    for (int round = 0; round < 3 && !p.failed(); round++) {
        // In the first round the game still waits for its start key, so humanToThrow is false and
        // must not stop the play.
        if (cw.mode == MODE_PLAY && !p.humanToThrow()) break;
        p.throwFirst({6, 6, 6, 2, 3});
        p.mark({4, 5});
        scriptSecondThrow({1, 1});
        p.press(13);
        p.press(choice[round]);
    }
}

// 6 6 6 1 2 is the pattern 1-4: the computer throws the 2 again, and a 1 makes 6 6 6 1 1.
// The script is laid before the human's choice, which hands the turn over.
void computerJoker(TargetedPlay& p) {
    p.press('x');
    for (int round = 0; round < 3 && !p.failed() && p.humanToChoose(); round++) {
        scriptFirstThrow({6, 6, 6, 1, 2});
        // One face is enough, since only the die showing 2 is thrown again.
        scriptSecondThrow({1});
        p.takeFirstOffered();
        if (!p.humanToThrow()) break;
        p.press(13);
    }
}

void humanAskedToThrowAgain(TargetedPlay& p) {
    p.throwFirst({1, 2, 3, 4, 5});
    p.press('E');
    if (p.humanToThrow()) {
        p.throwFirst({2, 3, 4, 5, 6});
        p.press(13);  // throw again
        p.press(13);
        p.takeFirstOffered();
    }
    if (p.humanToThrow()) {
        // There is no 2 among these, yet 1 3 4 5 6 raises the Escalera question too.
        p.throwFirst({6, 4, 5, 3, 1});
        p.press('q');  // play on
        p.takeFirstOffered();
    }
    if (p.humanToThrow()) {
        p.throwFirst({2, 2, 5, 5, 5});
        p.press('F');
    }
    if (p.humanToThrow()) {
        p.throwFirst({3, 3, 3, 1, 1});
        p.press('0');  // while the question is open, '0' is only an answer
        p.takeFirstOffered();
    }
}

void computerThrowsAgain(TargetedPlay& p, bool thenDormida) {
    p.press('x');
    scriptFirstThrow({1, 2, 3, 4, 5});
    p.takeFirstOffered();
    if (!p.humanToThrow()) return;
    p.press(13);
    scriptFirstThrow({2, 3, 4, 5, 6});
    // Queued behind the Escalera, so these faces come up when the computer throws that hand again.
    if (thenDormida) scriptFirstThrow({4, 4, 4, 4, 4});
    p.takeFirstOffered();
}
