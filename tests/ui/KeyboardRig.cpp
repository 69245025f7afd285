#include "KeyboardRig.h"

#include <algorithm>

#include "DicePtr.h"
#include "Screen.h"
#include "ScriptedRand.h"
#include "Startup.h"

int KeyboardRig::titleRemovals = 0;

namespace {
void record_title_removal() {
    ++KeyboardRig::titleRemovals;
}
}  // namespace

KeyboardRig::KeyboardRig() : listener(&cw) {
    harness.facade.device = &screen;
    scripted_rand::reset(7);
    titleRemovals = 0;
    set_title_animation_remover(record_title_removal);
    ginfo = harness.info;
    DispInit_dadex(&cw);
    newgame(&cw);
}

KeyboardRig::~KeyboardRig() {
    set_title_animation_remover(nullptr);
    ginfo = nullptr;
    scripted_rand::reset();
}

void KeyboardRig::scriptFirstThrow(std::initializer_list<int> faces) {
    scripted_rand::pushFirstThrow(faces, cw.roll_frames);
}

void KeyboardRig::scriptSecondThrow(std::initializer_list<int> faces) {
    scripted_rand::pushSecondThrow(faces, cw.roll_frames);
}

bool KeyboardRig::alreadyDrawn(const std::function<void()>& draw) {
    std::vector<uint16_t> before(screen.buffer, screen.buffer + screen.width * screen.height);
    draw();
    const bool same = std::equal(before.begin(), before.end(), screen.buffer);
    std::copy(before.begin(), before.end(), screen.buffer);
    return same;
}

bool KeyboardRig::showsMessage(short k) {
    return alreadyDrawn([k] { DispMsg(&cw, k); });
}

bool KeyboardRig::showsThrowButton(unsigned int paper) {
    return alreadyDrawn(
        [paper] { DispText(&cw, THROW_BUTTON_X, status_y(&cw), THROW_BUTTON_TEXT, BLACK, paper); });
}

bool KeyboardRig::titleRectangleHasOnlyBoardColours() const {
    static const uint16_t board[] = {BLACK, BLUE, GREEN, CYAN, RED, YELLOW, WHITE};
    for (int y = 30; y < 30 + TITLE_HEIGHT; ++y) {
        for (int x = 16; x < 16 + TITLE_WIDTH; ++x) {
            if (std::find(std::begin(board), std::end(board), pixel(x, y)) == std::end(board))
                return false;
        }
    }
    return true;
}
