#include <algorithm>
#include <iterator>
#include <string>

#include "Screen.h"

// Every message is exactly as wide as the message line, so each one covers the last.
constexpr int MESSAGE_LENGTH = 21;

constexpr const char* const msg[MESSAGE_COUNT] = {
    "        Player       ",  // MSG_PLAYER
    "       Computer      ",  // MSG_COMPUTER
    "       Change?       ",  // MSG_CHANGE
    "        Turn?        ",  // MSG_TURN
    "You can choose 2 dice",  // MSG_YOU_CAN_CHOOSE_2_DICE
    "  Which do you want? ",  // MSG_WHICH_DO_YOU_WANT
    "       You win!      ",  // MSG_YOU_WIN
    "     You lost...     ",  // MSG_YOU_LOST
    "        Draw!        ",  // MSG_DRAW
    "  Escalera de-mano!  ",  // MSG_ESCALERA_DE_MANO
    "     Ful de-mano!    ",  // MSG_FUL_DE_MANO
    "    Poca de-mano!    ",  // MSG_POCA_DE_MANO
    "       Dormida!      ",  // MSG_DORMIDA
    "    Throw again?     ",  // MSG_THROW_AGAIN
};

constexpr bool allMessagesFillTheLine() {
    for (const char* text : msg)
        if (std::char_traits<char>::length(text) != MESSAGE_LENGTH) return false;
    return true;
}
static_assert(allMessagesFillTheLine(), "every message must be exactly 21 characters");

namespace {

// The message line's characters as drawn; a shorter text leaves the rest of the last in place.
char line_shown[MESSAGE_LENGTH + 1];

}  // namespace

void DispMsgp(DadexWork* w, const char* text) {
    DispText(w, 0, message_y(w), text, BLACK, GREEN);
    for (int i = 0; i < MESSAGE_LENGTH && text[i] != '\0'; i++) line_shown[i] = text[i];
}

const char* message_shown() {
    return line_shown;
}

void forget_message_shown() {
    std::fill(std::begin(line_shown), std::end(line_shown), '\0');
}

void DispMsg(DadexWork* w, short k) {
    DispMsgp(w, msg[k]);
}
