#pragma once

#include <cstdint>
#include <string>

#include "DadexWork.h"

// Reads back what the board shows, from a 128 x 128 RGB565 frame (row 0 at the top).
// Positions come from the geometry fields of a game record (sheet_x, sheet_y, cell_w,
// cell_h, sheet_gap, name_x); `standardLayout()` gives the program's own geometry for
// readers that have no configured record (a window test, say). The reader only looks:
// it never draws, and it keeps the pointers it was given.
//
// Text is read cell by cell in the 6 x 8 Mirelo font: a cell's paper is the colour of its
// bottom row (always empty in every glyph), its ink the other colour found in it. A cell
// of one colour reads as ' '; a cell whose pixels match no glyph in ink and paper reads
// as '?'. Characters the font draws blank (space, punctuation) all read back as ' '.
class ScreenReader {
  public:
    static constexpr int SIZE = 128;
    static constexpr int CHAR_W = 6;
    static constexpr int CHAR_H = 8;

    ScreenReader(const uint16_t* frame, const DadexWork& layout);

    // A record holding only the geometry the program sets at start-up.
    static DadexWork standardLayout();

    uint16_t pixel(int x, int y) const { return frame_[y * SIZE + x]; }
    // True when every pixel of the rectangle has the colour.
    bool isFilled(int x, int y, int w, int h, uint16_t colour) const;

    // --- text
    // n character cells from (x, y), ink and paper detected per cell.
    std::string text(int x, int y, int n) const;
    // The same with known colours: a cell must be exactly a glyph in ink on paper.
    std::string text(int x, int y, int n, uint16_t ink, uint16_t paper) const;
    // The paper of the character cell at (x, y): its bottom-left pixel.
    uint16_t paperAt(int x, int y) const { return pixel(x, y + CHAR_H - 1); }
    // The ink of the cell: its first pixel that is not paper, or the paper if it is blank.
    uint16_t inkAt(int x, int y) const;

    // --- the sheets
    struct Cell {
        bool plain;        // one colour all over: an empty cell
        uint16_t colour;   // that colour, or the paper of the text
        uint16_t ink;      // ink of the text (the colour again for a plain cell)
        std::string text;  // the two characters shown ("", " X", " 0", " 5", "50", ...)
    };
    // Top-left corner of the cell of category k (1 to 11) on side s's sheet (1 or 2).
    void cellOrigin(short k, short s, int* x, int* y) const;
    Cell cell(short k, short s) const;

    // --- the lines of text
    std::string message() const;           // the 21 cells of the message line
    std::string name(short s) const;       // "Player" / "Computer" cells of side s
    uint16_t namePaper(short s) const;     // red for the side to move, white for the other
    uint16_t nameInk(short s) const;       // black, but for the winner's blink
    short markedSide() const;              // the side whose name is on red; 0 for none or both
    std::string totalText(short s) const;  // the four cells of side s's total
    // The total as a number: 0 for four blanks, -1 when the cells are not a number.
    int total(short s) const;
    std::string totalsLine() const;       // the whole totals line, 21 cells
    std::string counterText() const;      // "Game%3d": seven cells
    int round() const;                    // the counter's number, -1 if unreadable
    std::string throwButtonText() const;  // five cells: "Throw"
    uint16_t throwButtonPaper() const;    // yellow when a throw is allowed, white otherwise
    std::string throwLabel() const;       // "1st:" reads as "1st ", "2nd:" as "2nd "

    // --- the dice row
    // The picture of die i (1 to 5): 0 to 6 when it is exactly a picture of cdptrxx, else -1.
    int dieFace(short i) const;
    // The bar under die i: 1 blue (marked), 0 board green (no mark), -1 anything else.
    int markUnder(short i) const;
    // The cursor row under die i: 1 black (the cursor), 0 green, -1 anything else.
    int cursorUnder(short i) const;
    // The one die with the cursor under it; 0 when none or more than one.
    short cursorDie() const;

  private:
    // Glyph number of the cell drawn in ink on paper, or -1.
    int matchGlyph(int x, int y, uint16_t ink, uint16_t paper) const;
    char readCell(int x, int y, bool known, uint16_t ink, uint16_t paper) const;

    const uint16_t* frame_;
    const DadexWork& w_;
};
