#include "ScreenReader.h"

#include <cstdlib>
#include <cstring>

#include "DicePtr.h"
#include "Mirelo.h"
#include "Screen.h"

namespace {

// The character each Mirelo glyph stands for; glyph 0 is the blank.
const char GLYPH_CHARS[] = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-";
static_assert(sizeof GLYPH_CHARS == 65, "one character for each of the 64 glyphs");

}  // namespace

ScreenReader::ScreenReader(const uint16_t* frame, const DadexWork& layout)
    : frame_(frame), w_(layout) {}

DadexWork ScreenReader::standardLayout() {
    DadexWork w;
    std::memset(&w, 0, sizeof w);
    w.sheet_x = 18;
    w.sheet_y = 46;
    w.cell_w = 12;
    w.cell_h = 8;
    w.sheet_gap = 12;
    w.name_x[0] = 18;
    w.name_x[1] = 70;
    w.cursor = 1;
    return w;
}

bool ScreenReader::isFilled(int x, int y, int w, int h, uint16_t colour) const {
    for (int r = y; r < y + h; r++)
        for (int c = x; c < x + w; c++)
            if (pixel(c, r) != colour) return false;
    return true;
}

uint16_t ScreenReader::inkAt(int x, int y) const {
    const uint16_t paper = paperAt(x, y);
    for (int r = 0; r < CHAR_H; r++)
        for (int c = 0; c < CHAR_W; c++)
            if (pixel(x + c, y + r) != paper) return pixel(x + c, y + r);
    return paper;
}

int ScreenReader::matchGlyph(int x, int y, uint16_t ink, uint16_t paper) const {
    for (int g = 0; g < 64; g++) {
        const unsigned char* rows = vorda::MireloFont + g * 8;
        bool same = true;
        for (int r = 0; r < CHAR_H && same; r++)
            for (int c = 0; c < CHAR_W && same; c++) {
                const bool bit = (rows[r] & (0x80 >> c)) != 0;
                same = pixel(x + c, y + r) == (bit ? ink : paper);
            }
        if (same) return g;
    }
    return -1;
}

char ScreenReader::readCell(int x, int y, bool known, uint16_t ink, uint16_t paper) const {
    if (!known) {
        paper = paperAt(x, y);
        ink = inkAt(x, y);
        if (ink == paper) return ' ';
    }
    const int g = matchGlyph(x, y, ink, paper);
    return g < 0 ? '?' : GLYPH_CHARS[g];
}

std::string ScreenReader::text(int x, int y, int n) const {
    std::string s;
    for (int i = 0; i < n; i++) s += readCell(x + i * CHAR_W, y, false, 0, 0);
    return s;
}

std::string ScreenReader::text(int x, int y, int n, uint16_t ink, uint16_t paper) const {
    std::string s;
    for (int i = 0; i < n; i++) s += readCell(x + i * CHAR_W, y, true, ink, paper);
    return s;
}

void ScreenReader::cellOrigin(short k, short s, int* x, int* y) const {
    cell_origin(&w_, k, s, x, y);
}

ScreenReader::Cell ScreenReader::cell(short k, short s) const {
    int x, y;
    cellOrigin(k, s, &x, &y);
    Cell c;
    c.colour = pixel(x, y);
    c.plain = isFilled(x, y, w_.cell_w, w_.cell_h, c.colour);
    if (c.plain) {
        c.ink = c.colour;
        return c;
    }
    const int chars = w_.cell_w / CHAR_W;
    c.colour = paperAt(x, y);
    c.ink = c.colour;
    for (int i = 0; i < chars && c.ink == c.colour; i++) c.ink = inkAt(x + i * CHAR_W, y);
    c.text = text(x, y, chars, c.ink, c.colour);
    return c;
}

std::string ScreenReader::message() const {
    return text(0, message_y(&w_), 21);
}

std::string ScreenReader::name(short s) const {
    return text(w_.name_x[s - 1], name_y(&w_), static_cast<int>(std::strlen(who[s - 1])));
}

uint16_t ScreenReader::namePaper(short s) const {
    return paperAt(w_.name_x[s - 1], name_y(&w_));
}

uint16_t ScreenReader::nameInk(short s) const {
    return inkAt(w_.name_x[s - 1], name_y(&w_));
}

short ScreenReader::markedSide() const {
    const bool first = namePaper(1) == RED, second = namePaper(2) == RED;
    if (first == second) return 0;
    return first ? 1 : 2;
}

std::string ScreenReader::totalText(short s) const {
    return text(sheet_left(&w_, s), totals_y(&w_), 4);
}

int ScreenReader::total(short s) const {
    const std::string t = totalText(s);
    if (t == "    ") return 0;
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    return end && *end == '\0' ? static_cast<int>(v) : -1;
}

std::string ScreenReader::totalsLine() const {
    return text(0, totals_y(&w_), 21);
}

std::string ScreenReader::counterText() const {
    return text(COUNTER_X, status_y(&w_), 7);
}

int ScreenReader::round() const {
    const std::string t = counterText();
    if (t.compare(0, 4, "Game") != 0) return -1;
    char* end = nullptr;
    const long v = std::strtol(t.c_str() + 4, &end, 10);
    return end && *end == '\0' && end != t.c_str() + 4 ? static_cast<int>(v) : -1;
}

std::string ScreenReader::throwButtonText() const {
    return text(THROW_BUTTON_X, status_y(&w_), 5);
}

uint16_t ScreenReader::throwButtonPaper() const {
    return paperAt(THROW_BUTTON_X, status_y(&w_));
}

std::string ScreenReader::throwLabel() const {
    return text(THROW_LABEL_X, status_y(&w_), 4);
}

int ScreenReader::dieFace(short i) const {
    const int x = die_x(i), y = dice_y(&w_);
    for (int f = 0; f <= 6; f++) {
        bool same = true;
        for (int r = 0; r < DIE_SIZE && same; r++)
            for (int c = 0; c < DIE_SIZE && same; c++)
                same = pixel(x + c, y + r) == cdptrxx[f * DIE_PICTURE_WORDS + r * DIE_SIZE + c];
        if (same) return f;
    }
    return -1;
}

int ScreenReader::markUnder(short i) const {
    if (isFilled(die_x(i), mark_y(&w_), DIE_SIZE, BAR_HEIGHT, BLUE)) return 1;
    if (isFilled(die_x(i), mark_y(&w_), DIE_SIZE, BAR_HEIGHT, GREEN)) return 0;
    return -1;
}

int ScreenReader::cursorUnder(short i) const {
    if (isFilled(die_x(i), cursor_y(&w_), DIE_SIZE, BAR_HEIGHT, BLACK)) return 1;
    if (isFilled(die_x(i), cursor_y(&w_), DIE_SIZE, BAR_HEIGHT, GREEN)) return 0;
    return -1;
}

short ScreenReader::cursorDie() const {
    short found = 0;
    for (short i = 1; i <= 5; i++) {
        if (cursorUnder(i) != 1) continue;
        if (found) return 0;
        found = i;
    }
    return found;
}
