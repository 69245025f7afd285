// What the terminal dadex-term is started in can show, told from TERM and the locale's
// character set, before the terminal is touched.
#pragma once

#include <string>

enum class TerminalDrawing {
    // Colours, a cursor that moves and UTF-8: the board, two pixels to a half block.
    BOARD,
    // TERM=dumb, or no TERM at all: no cursor movement nor colours to count on. The game's
    // words as plain lines would suit it; until they exist, the program refuses it.
    LINES,
    // A terminal that could draw, but a locale whose character set is not UTF-8: the half
    // blocks would come out as other characters.
    NOT_UTF8,
};

// term: TERM, null when unset; codeset: the locale's character set (locale_codeset()).
TerminalDrawing terminal_drawing(const char* term, const std::string& codeset);

// The character set of the locale the environment names (LC_ALL, LC_CTYPE, LANG), as
// nl_langinfo(CODESET) gives it after setlocale(LC_ALL, ""): "UTF-8", "ISO-8859-1",
// "ANSI_X3.4-1968" for C. The program's own locale is left as it was.
std::string locale_codeset();

// The one line dadex-term refuses a terminal with, naming what it needs and what it found;
// empty for BOARD.
std::string drawing_refusal(TerminalDrawing drawing, const char* term, const std::string& codeset);
