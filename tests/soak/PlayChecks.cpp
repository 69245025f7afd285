#include "PlayChecks.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "RecordInvariants.h"
#include "Screen.h"
#include "ScreenReader.h"

namespace {

const char* const sideName[3] = {"side 0", "Player", "Computer"};

// A text as the reader gives it back: the font draws only letters, digits and '-';
// everything else is blank.
std::string asRead(const char* text) {
    std::string s;
    for (const char* c = text; *c; ++c)
        s += (std::isalnum(static_cast<unsigned char>(*c)) || *c == '-') ? *c : ' ';
    return s;
}

std::string cellText(short score) {
    char text[8];
    if (score == -1)
        std::snprintf(text, sizeof text, " X");
    else if (score == -2)
        std::snprintf(text, sizeof text, " 0");
    else
        std::snprintf(text, sizeof text, "%2d", score);
    return asRead(text);
}

std::string describeCell(const ScreenReader::Cell& c) {
    if (c.plain) return "a plain cell";
    return "\"" + c.text + "\"";
}

void checkSheets(const DadexWork& w, const ScreenReader& screen, std::vector<std::string>& out) {
    char line[200];
    for (short s = PLAYER; s <= COMPUTER; s++) {
        for (short k = 1; k <= 11; k++) {
            const int e = sheet_index(k, s);
            const ScreenReader::Cell c = screen.cell(k, s);
            const short score = w.score[e];
            if (w.filled[e] == 1 || score == -1) {
                const std::string want = cellText(score);
                if (c.plain || c.text != want) {
                    std::snprintf(line, sizeof line,
                                  "%s: category %d (filled %d, score %d) shows %s, not \"%s\"",
                                  sideName[s], k, w.filled[e], score, describeCell(c).c_str(),
                                  want.c_str());
                    out.push_back(line);
                }
            } else if (!c.plain) {
                std::snprintf(line, sizeof line,
                              "%s: open category %d (score %d) shows %s, not a plain cell",
                              sideName[s], k, score, describeCell(c).c_str());
                out.push_back(line);
            }
        }
    }
}

void checkTotals(const DadexWork& w, const uint16_t* frame, const ScreenReader& screen,
                 std::vector<std::string>& out) {
    char line[160];
    for (short s = PLAYER; s <= COMPUTER; s++) {
        if (showsInfinity(w, frame, s)) continue;
        const int shown = screen.total(s);
        const int want = w.total[s] > 0 ? w.total[s] : 0;
        if (shown != want) {
            std::snprintf(line, sizeof line, "%s: total %d shows \"%s\"", sideName[s], w.total[s],
                          screen.totalText(s).c_str());
            out.push_back(line);
        }
    }
}

void checkStatusRow(const DadexWork& w, const ScreenReader& screen, std::vector<std::string>& out) {
    char line[160];
    if (screen.round() != w.round % 1000) {
        std::snprintf(line, sizeof line, "round %d but the counter shows \"%s\"", w.round,
                      screen.counterText().c_str());
        out.push_back(line);
    }
    const uint16_t paper = screen.throwButtonPaper();
    if (paper != (w.can_throw == 1 ? YELLOW : WHITE)) {
        std::snprintf(line, sizeof line, "can_throw %d but \"Throw\" is on 0x%04X", w.can_throw,
                      paper);
        out.push_back(line);
    }
}

void checkMessage(const ScreenReader& screen, std::vector<std::string>& out) {
    const std::string shown = screen.message();
    for (short k = 0; k < MESSAGE_COUNT; k++)
        if (shown == asRead(msg[k])) return;
    out.push_back("the message line shows \"" + shown + "\", no message of the game");
}

void checkDiceRow(const DadexWork& w, const ScreenReader& screen, std::vector<std::string>& out) {
    char line[160];
    if (screen.cursorDie() != w.cursor) {
        std::snprintf(line, sizeof line, "cursor %d but the cursor mark is under die %d", w.cursor,
                      screen.cursorDie());
        out.push_back(line);
    }
    // The human's dice are on the table from the first throw to the choice.
    const bool humanDice = w.side == PLAYER && (w.can_change == 1 || w.can_turn == 1);
    if (!humanDice) return;
    for (short i = 1; i <= 5; i++) {
        if (screen.dieFace(i) != w.dice[i]) {
            std::snprintf(line, sizeof line, "die %d is %d but shows picture %d", i, w.dice[i],
                          screen.dieFace(i));
            out.push_back(line);
        }
        const int mark = (w.changed[i] == 1 || w.turned[i] == 1) ? 1 : 0;
        if (screen.markUnder(i) != mark) {
            std::snprintf(line, sizeof line, "die %d (changed %d, turned %d) has mark %d under it",
                          i, w.changed[i], w.turned[i], screen.markUnder(i));
            out.push_back(line);
        }
    }
}

}  // namespace

std::vector<std::string> playViolations(const DadexWork& w, const uint16_t* frame) {
    std::vector<std::string> out = recordViolations(w);
    const ScreenReader screen(frame, w);
    checkSheets(w, screen, out);
    checkTotals(w, frame, screen, out);
    checkStatusRow(w, screen, out);
    checkMessage(screen, out);
    checkDiceRow(w, screen, out);
    return out;
}

bool showsMessage(const DadexWork& w, const uint16_t* frame, short k) {
    const ScreenReader screen(frame, w);
    return screen.message() == asRead(msg[k]);
}

bool showsInfinity(const DadexWork& w, const uint16_t* frame, short s) {
    const ScreenReader screen(frame, w);
    return screen.text(w.name_x[s - 1], totals_y(&w), 8, RED, BLACK) == "Infinity";
}
