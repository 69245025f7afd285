#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vorda {

// How colours are written to the terminal: 24-bit (ESC[38;2;r;g;bm) where the terminal says it
// has it, else the nearest colour of the 256-colour cube (ESC[38;5;nm).
enum class TerminalColours { TRUE_COLOUR, CUBE_256 };

// TRUE_COLOUR when COLORTERM (given, may be null) says "truecolor" or "24bit".
TerminalColours terminalColoursFor(const char* colorterm);

// A colour word as the terminal is told it: 0xRRGGBB in 24-bit colour (each channel widened to
// 8 bits by repeating its top bits, so white is 255, 255, 255), the index of the nearest colour
// of the cube (16 to 231) otherwise.
uint32_t terminalColour(uint16_t word, TerminalColours colours);

// The display drawn on a terminal, two display rows to a character cell: the upper half block
// "▀" in the colour of the upper pixel on the colour of the lower one (a space where both are
// alike). The board is centred in the terminal; what the terminal shows is remembered, so that
// each paint writes only the cells that changed since the one before. In a terminal too small
// for the board one centred line asks for a larger one, and the board comes back, whole, once
// the terminal is large enough.
class TerminalCells {
  public:
    // width x height display pixels: width columns of height / 2 cells.
    TerminalCells(int width, int height, TerminalColours colours);

    // The terminal's size in character cells. A new size clears the screen at the next paint,
    // which draws everything again at the new place.
    void setTerminalSize(int columns, int rows);
    // Forgets what the terminal shows: the next paint clears it and draws everything.
    void forget();

    // Appends to `out` the bytes that bring the terminal from what it shows to `frame`
    // (width x height colour words, row after row); nothing when nothing changed.
    void paint(const uint16_t* frame, std::string& out);

    // Whether the board fits the terminal, and where its top left cell is (0-based).
    bool fits() const;
    int originColumn() const;
    int originRow() const;
    // The display pixel shown by the character cell at column, row (0-based): the upper of the
    // cell's two pixels. False for a cell outside the board, or while the board does not fit.
    bool boardPoint(int column, int row, int& x, int& y) const;

  private:
    // What a terminal too small for the board shows: "enlarge the terminal to 128 x 64; it is
    // W x H".
    std::string tooSmallLine() const;
    void paintBoard(const uint16_t* frame, std::string& out);
    void paintTooSmall(std::string& out);
    void clearScreen(std::string& out);
    void moveTo(int column, int row, std::string& out);
    void setColours(uint32_t foreground, uint32_t background, bool foregroundMatters,
                    std::string& out);
    void appendColour(bool foreground, uint32_t colour, std::string& out) const;

    int width;
    int height;
    TerminalColours colours;
    int columns;
    int rows;
    // The colours shown, two a cell (upper, lower), or NOT_SHOWN; and the frame's words they
    // were painted from, once a paint has filled them all.
    std::vector<uint32_t> shown;
    std::vector<uint16_t> painted;
    bool paintedValid;
    // What the last paint left: the screen cleared at this size, the line of a too small
    // terminal, the cursor's place (-1 unknown) and the colours in force.
    bool cleared;
    bool tooSmallShown;
    int cursorColumn;
    int cursorRow;
    uint32_t foreground;
    uint32_t background;
};

}  // namespace vorda
