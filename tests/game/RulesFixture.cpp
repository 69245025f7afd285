/*
 * Tests use these helpers to bring the record cw into a known state and to read back what the game
 * made of it. Dice come in either through a scripted throw0 or through lay, after which the turn's
 * fields are set by hand and the judge function is called directly. Results are read from avail or
 * from the drawn screen, so a test can compare the record with the display.
 */
#include "RulesFixture.h"

#include "Screen.h"

short RulesTest::throwFirst(const Faces& faces) {
    pushFirstThrow(faces);
    return throw0(&cw);
}

void RulesTest::lay(const Faces& faces) {
    layDice(cw, faces);
}

void RulesTest::judgeSecond(const Faces& faces) {
    lay(faces);
    cw.throw_no = 2;
    cw.can_throw = 0;
    cw.can_change = 0;
    cw.can_turn = 1;
    judge2(&cw);
}

short RulesTest::judgeFirst(const Faces& faces) {
    lay(faces);
    cw.throw_no = 1;
    cw.can_throw = 0;
    cw.can_change = 1;
    cw.can_turn = 0;
    return judge1(&cw);
}

void RulesTest::fillCategory(short k, short s, short value) {
    useCategory(cw, k, s, value);
    cw.avail[sheet_index(k, s)] = 0;
    SetScore(&cw, k, s, value, 0);
}

std::vector<short> RulesTest::offered(short s) {
    std::vector<short> ks;
    for (short k = 1; k <= 11; k++) {
        if (avail(k, s) == 1) ks.push_back(k);
    }
    return ks;
}

std::string RulesTest::cellText(short k, short s) const {
    ScreenReader::Cell c = screen().cell(k, s);
    return c.plain ? "" : c.text;
}

unsigned int RulesTest::cellColour(short k, short s) const {
    ScreenReader::Cell c = screen().cell(k, s);
    return c.plain ? c.colour : NOT_PLAIN;
}

std::string RulesTest::throwButton() const {
    ScreenReader r = screen();
    if (r.throwButtonText() != "Throw") return "?";
    if (r.throwButtonPaper() == YELLOW) return "yellow";
    if (r.throwButtonPaper() == WHITE) return "white";
    return "?";
}

std::string RulesTest::shown(const std::string& text) {
    const vorda::FontTable* font = cw.info->fontTable;
    // Glyph rows are whole bytes, so the width is rounded up: 8 pixels take 1 byte, 9 take 2.
    const unsigned int rowBytes = (font->width + 7) / 8;
    std::string out = text;
    for (char& c : out) {
        const unsigned char* bits =
            static_cast<const unsigned char*>(font->patterns) +
            font->codeToNo(static_cast<unsigned char>(c)) * font->patternSize;
        bool blank = true;
        // One set bit anywhere in the glyph keeps the character; a wholly empty glyph becomes a
        // space.
        for (unsigned int i = 0; i < font->height * rowBytes; i++) blank = blank && bits[i] == 0;
        if (blank) c = ' ';
    }
    return out;
}
