#pragma once

// A small terminal that understands what the terminal device writes (cursor moves, colours,
// clearing, the half block and spaces), for tests that check the picture a stream of bytes
// leaves rather than the bytes themselves. Anything else it is given fails the test.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

class TerminalModel {
  public:
    static constexpr uint32_t DEFAULT = 0xFF000000u;  // the terminal's own colour

    struct Cell {
        std::string glyph = " ";
        uint32_t foreground = DEFAULT;
        uint32_t background = DEFAULT;
    };

    TerminalModel(int columns, int rows)
        : columns(columns), rows(rows), cells(static_cast<size_t>(columns) * rows) {}

    void write(const std::string& bytes) {
        size_t i = 0;
        while (i < bytes.size()) {
            if (bytes[i] == '\x1b') {
                i = sequence(bytes, i);
            } else if (static_cast<unsigned char>(bytes[i]) >= 0x80) {
                const size_t length = 3;  // the only character beyond ASCII is U+2580
                ASSERT_EQ(bytes.substr(i, length), "\xE2\x96\x80") << "at byte " << i;
                put(bytes.substr(i, length));
                i += length;
            } else {
                ASSERT_GE(bytes[i], 0x20) << "a control byte at " << i;
                put(std::string(1, bytes[i]));
                ++i;
            }
        }
    }

    const Cell& at(int column, int row) const {
        return cells[static_cast<size_t>(row) * columns + column];
    }

    // The two display pixels a cell shows, as the terminal's colours.
    uint32_t upper(int column, int row) const {
        const Cell& c = at(column, row);
        return c.glyph == " " ? c.background : c.foreground;
    }
    uint32_t lower(int column, int row) const { return at(column, row).background; }

    std::string text(int row) const {
        std::string line;
        for (int column = 0; column < columns; ++column) line += at(column, row).glyph;
        return line;
    }

  private:
    void put(const std::string& glyph) {
        if (pendingWrap) {
            column = 0;
            row = row + 1 < rows ? row + 1 : row;
            pendingWrap = false;
        }
        ASSERT_LT(row, rows);
        Cell& c = cells[static_cast<size_t>(row) * columns + column];
        c.glyph = glyph;
        c.foreground = foreground;
        c.background = background;
        if (column + 1 < columns)
            ++column;
        else
            pendingWrap = true;
    }

    size_t sequence(const std::string& bytes, size_t start) {
        size_t i = start + 1;
        EXPECT_LT(i, bytes.size());
        if (i >= bytes.size() || bytes[i] != '[') {
            ADD_FAILURE() << "not a CSI sequence at byte " << start;
            return bytes.size();
        }
        ++i;
        std::string parameters;
        while (i < bytes.size() && (bytes[i] < 0x40 || bytes[i] > 0x7E)) parameters += bytes[i++];
        if (i >= bytes.size()) {
            ADD_FAILURE() << "a sequence cut short at byte " << start;
            return bytes.size();
        }
        control(bytes[i], parameters);
        return i + 1;
    }

    static std::vector<int> numbers(const std::string& parameters) {
        std::vector<int> out{0};
        for (char c : parameters) {
            if (c == ';')
                out.push_back(0);
            else
                out.back() = out.back() * 10 + (c - '0');
        }
        return out;
    }

    void control(char final, const std::string& parameters) {
        const std::vector<int> n = numbers(parameters);
        pendingWrap = false;
        switch (final) {
            case 'H':
                row = n[0] - 1;
                column = n.size() > 1 ? n[1] - 1 : 0;
                ASSERT_TRUE(row >= 0 && row < rows && column >= 0 && column < columns)
                    << "moved to " << parameters;
                break;
            case 'C':
                column += std::max(n[0], 1);
                ASSERT_LT(column, columns) << "moved past the last column";
                break;
            case 'J':
                ASSERT_EQ(n[0], 2);
                for (Cell& c : cells) c = Cell{" ", DEFAULT, background};
                break;
            case 'm':
                colours(n);
                break;
            default:
                ADD_FAILURE() << "an unexpected sequence ending in " << final;
        }
    }

    void colours(const std::vector<int>& n) {
        for (size_t i = 0; i < n.size(); ++i) {
            if (n[i] == 0) {
                foreground = background = DEFAULT;
            } else if ((n[i] == 38 || n[i] == 48) && i + 1 < n.size()) {
                uint32_t& target = n[i] == 38 ? foreground : background;
                if (n[i + 1] == 2 && i + 4 < n.size()) {
                    target = (static_cast<uint32_t>(n[i + 2]) << 16) |
                             (static_cast<uint32_t>(n[i + 3]) << 8) |
                             static_cast<uint32_t>(n[i + 4]);
                    i += 4;
                } else if (n[i + 1] == 5 && i + 2 < n.size()) {
                    target = static_cast<uint32_t>(n[i + 2]);
                    i += 2;
                } else {
                    ADD_FAILURE() << "a colour of an unknown form";
                }
            } else {
                ADD_FAILURE() << "an unexpected attribute " << n[i];
            }
        }
    }

    int columns;
    int rows;
    std::vector<Cell> cells;
    int column = 0;
    int row = 0;
    bool pendingWrap = false;
    uint32_t foreground = DEFAULT;
    uint32_t background = DEFAULT;
};
