#include <string>

#include "Screen.h"

// Every message is exactly as wide as the message line, so each one covers the last.
constexpr int MESSAGE_LENGTH = 21;

constexpr const char* const msg[MESSAGE_COUNT] = {
    "        Player       ",  // 0
    "       Computer      ",  // 1
    "       Change?       ",  // 2
    "        Turn?        ",  // 3
    "You can choose 2 dice",  // 4
    "  Which do you want? ",  // 5
    "       You win!      ",  // 6
    "     You lost...     ",  // 7
    "        Draw!        ",  // 8
    "  Escalera de-mano!  ",  // 9
    "     Ful de-mano!    ",  // 10
    "    Poca de-mano!    ",  // 11
    "       Dormida!      ",  // 12
    "    Throw again?     ",  // 13
};

constexpr bool allMessagesFillTheLine() {
    for (const char* text : msg)
        if (std::char_traits<char>::length(text) != MESSAGE_LENGTH) return false;
    return true;
}
static_assert(allMessagesFillTheLine(), "every message must be exactly 21 characters");

void DispMsgp(DadexWork* w, const char* text) {
    DispText(w, 0, message_y(w), text, BLACK, GREEN);
}

void DispMsg(DadexWork* w, short k) {
    DispMsgp(w, msg[k]);
}
