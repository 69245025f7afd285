#include "Startup.h"

#include "Dadex.h"
#include "DicePtr.h"
#include "EventLoop.h"
#include "PointerKeys.h"
#include "Screen.h"

vorda::GraphicInfo* ginfo = nullptr;

namespace {

void (*title_animation_remover)() = nullptr;
void (*typed_keys_discarder)() = nullptr;

// Where the title fades in: over the message line and the tops of both sheets.
constexpr int TITLE_X = 16;
constexpr int TITLE_Y = 30;
// Each step moves the rectangle one fifth of the way toward the picture.
constexpr double TITLE_STEP_OPACITY = 0.2;
constexpr unsigned int TITLE_STEP_MS = 500;

}  // namespace

int Dadex(vorda::GraphicInfo* info) {
    Dadex_Init(&cw);
    cw.info = info;
    cw.cursor = 1;
    cw.sheet_x = 18;
    cw.sheet_y = 46;
    cw.cell_w = 12;
    cw.cell_h = 8;
    cw.sheet_gap = 12;
    cw.name_x[0] = 18;
    cw.name_x[1] = 70;
    // The pace of play: 10 ms per rolling face, 5 faces per die, 100 ms computer pauses.
    cw.roll_wait = 10;
    cw.roll_frames = 5;
    cw.com_wait = 100;

    DispInit_dadex(&cw);
    newgame(&cw);
    auto* keys = new DadexKeyboardListener(&cw);
    info->setKeyboardListener(keys);
    // A tap or a click becomes the keys it stands for, handed to the same listener.
    info->setPointerListener(new DadexPointerListener(&cw, keys));
    info->doEventLoop();
    return 0;
}

void idle() {
    // The pattern is only read; the facade's signature is not const.
    ginfo->putPattern(TITLE_X, TITLE_Y, TITLE_WIDTH, TITLE_HEIGHT,
                      const_cast<unsigned short*>(ttl_dadex), TITLE_STEP_OPACITY);
    ginfo->msleep(TITLE_STEP_MS);
}

void remove_title_animation() {
    if (title_animation_remover) title_animation_remover();
}

void set_title_animation_remover(void (*remover)()) {
    title_animation_remover = remover;
}

void discard_typed_keys() {
    if (typed_keys_discarder) typed_keys_discarder();
}

void set_typed_keys_discarder(void (*discarder)()) {
    typed_keys_discarder = discarder;
}
