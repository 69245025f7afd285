#include "TerminalCells.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace vorda {

namespace {

// No colour of the display: what is shown before the first paint and after a clear.
constexpr uint32_t NOT_SHOWN = 0xFFFFFFFFu;

// The six levels of each channel of the 256-colour cube; colour 16 + 36 r + 6 g + b.
constexpr std::array<int, 6> CUBE_LEVELS = {0, 95, 135, 175, 215, 255};
constexpr uint32_t CUBE_FIRST = 16;

constexpr const char* UPPER_HALF_BLOCK = "\xE2\x96\x80";  // U+2580, "▀"
constexpr const char* RESET_AND_CLEAR = "\x1b[0m\x1b[2J";

constexpr uint32_t widened(uint32_t value, int bits) {
    return (value << (8 - bits)) | (value >> (2 * bits - 8));
}

constexpr int distance(int a, int b) {
    return a > b ? a - b : b - a;
}

// The cube level nearest to an 8-bit channel; the cube is a grid, so the nearest colour is the
// nearest level of each channel.
constexpr int nearestCubeLevel(uint32_t channel) {
    int best = 0;
    for (int i = 1; i < static_cast<int>(CUBE_LEVELS.size()); ++i) {
        if (distance(CUBE_LEVELS[i], static_cast<int>(channel)) <
            distance(CUBE_LEVELS[best], static_cast<int>(channel)))
            best = i;
    }
    return best;
}

template <int Bits>
constexpr std::array<uint8_t, (1 << Bits)> cubeLevelTable() {
    std::array<uint8_t, (1 << Bits)> table{};
    for (uint32_t v = 0; v < table.size(); ++v)
        table[v] = static_cast<uint8_t>(nearestCubeLevel(widened(v, Bits)));
    return table;
}

constexpr std::array<uint8_t, 32> FIVE_BIT_CUBE_LEVELS = cubeLevelTable<5>();
constexpr std::array<uint8_t, 64> SIX_BIT_CUBE_LEVELS = cubeLevelTable<6>();

void appendNumber(uint32_t n, std::string& out) {
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count > 0) out += digits[--count];
}

}  // namespace

TerminalColours terminalColoursFor(const char* colorterm) {
    if (colorterm != nullptr &&
        (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0))
        return TerminalColours::TRUE_COLOUR;
    return TerminalColours::CUBE_256;
}

uint32_t terminalColour(uint16_t word, TerminalColours colours) {
    const uint32_t red = word >> 11, green = (word >> 5) & 0x3Fu, blue = word & 0x1Fu;
    if (colours == TerminalColours::TRUE_COLOUR)
        return (widened(red, 5) << 16) | (widened(green, 6) << 8) | widened(blue, 5);
    return CUBE_FIRST + 36u * FIVE_BIT_CUBE_LEVELS[red] + 6u * SIX_BIT_CUBE_LEVELS[green] +
           FIVE_BIT_CUBE_LEVELS[blue];
}

TerminalCells::TerminalCells(int width, int height, TerminalColours colours)
    : width(width),
      height(height),
      colours(colours),
      columns(0),
      rows(0),
      shown(static_cast<size_t>(width) * height, NOT_SHOWN),
      painted(static_cast<size_t>(width) * height, 0),
      paintedValid(false),
      cleared(false),
      tooSmallShown(false),
      cursorColumn(-1),
      cursorRow(-1),
      foreground(NOT_SHOWN),
      background(NOT_SHOWN) {}

void TerminalCells::setTerminalSize(int newColumns, int newRows) {
    if (newColumns == columns && newRows == rows) return;
    columns = newColumns;
    rows = newRows;
    forget();
}

void TerminalCells::forget() {
    cleared = false;
    tooSmallShown = false;
}

bool TerminalCells::fits() const {
    return columns >= width && rows >= height / 2;
}

int TerminalCells::originColumn() const {
    return (columns - width) / 2;
}

int TerminalCells::originRow() const {
    return (rows - height / 2) / 2;
}

bool TerminalCells::boardPoint(int column, int row, int& x, int& y) const {
    if (!fits()) return false;
    const int c = column - originColumn(), r = row - originRow();
    if (c < 0 || c >= width || r < 0 || r >= height / 2) return false;
    x = c;
    y = 2 * r;
    return true;
}

std::string TerminalCells::tooSmallLine() const {
    return "enlarge the terminal to " + std::to_string(width) + " x " + std::to_string(height / 2) +
           "; it is " + std::to_string(columns) + " x " + std::to_string(rows);
}

void TerminalCells::paint(const uint16_t* frame, std::string& out) {
    if (!fits()) {
        paintTooSmall(out);
        return;
    }
    if (!cleared) clearScreen(out);
    paintBoard(frame, out);
}

void TerminalCells::clearScreen(std::string& out) {
    out += RESET_AND_CLEAR;
    std::fill(shown.begin(), shown.end(), NOT_SHOWN);
    paintedValid = false;
    foreground = background = NOT_SHOWN;
    cursorColumn = cursorRow = -1;
    cleared = true;
}

void TerminalCells::paintTooSmall(std::string& out) {
    if (tooSmallShown) return;
    clearScreen(out);
    cleared = false;  // the board is drawn whole again once it fits
    tooSmallShown = true;
    if (columns <= 0 || rows <= 0) return;
    std::string line = tooSmallLine();
    if (static_cast<int>(line.size()) > columns) line.resize(static_cast<size_t>(columns));
    moveTo((columns - static_cast<int>(line.size())) / 2, rows / 2, out);
    out += line;
    cursorColumn = -1;
}

void TerminalCells::paintBoard(const uint16_t* frame, std::string& out) {
    const int left = originColumn(), top = originRow();
    const size_t rowWords = static_cast<size_t>(width);
    for (int row = 0; row < height / 2; ++row) {
        const size_t first = static_cast<size_t>(2 * row) * rowWords;
        const uint16_t* words = frame + first;
        uint16_t* wordsBefore = &painted[first];
        // Most rows of most repaints are as they were: two comparisons of memory.
        if (paintedValid && std::memcmp(words, wordsBefore, 2 * rowWords * sizeof(uint16_t)) == 0)
            continue;
        uint32_t* was = &shown[first];
        for (int column = 0; column < width; ++column) {
            const uint16_t upperWord = words[column], lowerWord = words[rowWords + column];
            if (paintedValid && upperWord == wordsBefore[column] &&
                lowerWord == wordsBefore[rowWords + column])
                continue;
            const uint32_t upper = terminalColour(upperWord, colours);
            const uint32_t lower = terminalColour(lowerWord, colours);
            if (was[2 * column] == upper && was[2 * column + 1] == lower) continue;
            was[2 * column] = upper;
            was[2 * column + 1] = lower;
            moveTo(left + column, top + row, out);
            if (upper == lower) {
                setColours(upper, lower, false, out);
                out += ' ';
            } else {
                setColours(upper, lower, true, out);
                out += UPPER_HALF_BLOCK;
            }
            ++cursorColumn;  // past the last one only at a row's end, which the next row moves from
        }
        std::memcpy(wordsBefore, words, 2 * rowWords * sizeof(uint16_t));
    }
    paintedValid = true;
}

void TerminalCells::moveTo(int column, int row, std::string& out) {
    if (row == cursorRow && column == cursorColumn) return;
    if (row == cursorRow && cursorColumn >= 0 && column > cursorColumn) {
        out += "\x1b[";
        if (column - cursorColumn > 1)
            appendNumber(static_cast<uint32_t>(column - cursorColumn), out);
        out += 'C';
    } else {
        out += "\x1b[";
        appendNumber(static_cast<uint32_t>(row + 1), out);
        out += ';';
        appendNumber(static_cast<uint32_t>(column + 1), out);
        out += 'H';
    }
    cursorColumn = column;
    cursorRow = row;
}

void TerminalCells::setColours(uint32_t newForeground, uint32_t newBackground,
                               bool foregroundMatters, std::string& out) {
    const bool foregroundChanges = foregroundMatters && newForeground != foreground;
    const bool backgroundChanges = newBackground != background;
    if (!foregroundChanges && !backgroundChanges) return;
    out += "\x1b[";
    if (foregroundChanges) {
        appendColour(true, newForeground, out);
        foreground = newForeground;
        if (backgroundChanges) out += ';';
    }
    if (backgroundChanges) {
        appendColour(false, newBackground, out);
        background = newBackground;
    }
    out += 'm';
}

void TerminalCells::appendColour(bool isForeground, uint32_t colour, std::string& out) const {
    out += isForeground ? "38;" : "48;";
    if (colours == TerminalColours::TRUE_COLOUR) {
        out += "2;";
        appendNumber(colour >> 16, out);
        out += ';';
        appendNumber((colour >> 8) & 0xFFu, out);
        out += ';';
        appendNumber(colour & 0xFFu, out);
    } else {
        out += "5;";
        appendNumber(colour, out);
    }
}

}  // namespace vorda
