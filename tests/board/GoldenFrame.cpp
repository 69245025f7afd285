#include "GoldenFrame.h"

#include <cstdio>
#include <filesystem>

#include "Mirelo.h"
#include "PngWriter.h"

namespace {

// The font's characters in glyph order, glyph 0 (blank) first.
const std::string FONT_CHARS = " 0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-";

int glyphOf(char c) {
    const std::size_t at = FONT_CHARS.find(c);
    return at == std::string::npos || c == ' ' ? 0 : static_cast<int>(at);
}

}  // namespace

GoldenFrame::GoldenFrame() : pixels(SIZE * SIZE, 0x0000) {}

void GoldenFrame::fill(int x, int y, int w, int h, uint16_t colour) {
    for (int r = y; r < y + h; r++)
        for (int c = x; c < x + w; c++) pixels[r * SIZE + c] = colour;
}

void GoldenFrame::text(int x, int y, const std::string& s, uint16_t ink, uint16_t paper) {
    for (char ch : s) {
        const unsigned char* rows = vorda::MireloFont + 8 * glyphOf(ch);
        for (int r = 0; r < 8; r++)
            for (int c = 0; c < 6; c++)
                pixels[(y + r) * SIZE + x + c] = (rows[r] & (0x80 >> c)) ? ink : paper;
        x += 6;
    }
}

void GoldenFrame::dieShowingOne(int x0, int y0) {
    for (int y = 0; y < 20; y++)
        for (int x = 0; x < 20; x++) {
            uint16_t c = 0xFFFF;
            const bool border = x == 0 || x == 19 || y == 0 || y == 19;
            const bool square = (x >= 3 && x <= 15 && (y == 3 || y == 15)) ||
                                (y >= 3 && y <= 15 && (x == 3 || x == 15));
            const bool disc = ((y == 7 || y == 11) && x >= 8 && x <= 10) ||
                              (y >= 8 && y <= 10 && x >= 7 && x <= 11);
            if (border || square)
                c = 0x0000;
            else if (disc)
                c = 0xF800;
            pixels[(y0 + y) * SIZE + x0 + x] = c;
        }
}

std::string compareWithGolden(const uint16_t* actual, const GoldenFrame& expected,
                              const std::string& name) {
    const int n = GoldenFrame::SIZE;
    std::vector<uint16_t> diff(n * n);
    int differing = 0;
    std::string first;
    for (int i = 0; i < n * n; i++) {
        if (actual[i] == expected.pixels[i]) {
            // Dimmed copy of the actual pixel: each channel halved.
            diff[i] = static_cast<uint16_t>((actual[i] >> 1) & 0x7BEF);
            continue;
        }
        diff[i] = 0xF81F;
        if (++differing <= 8) {
            char line[80];
            std::snprintf(line, sizeof line, "  (%d, %d): actual 0x%04X, expected 0x%04X\n", i % n,
                          i / n, actual[i], expected.pixels[i]);
            first += line;
        }
    }
    if (differing == 0) return "";
    const std::string a = name + "_actual.png", e = name + "_expected.png", d = name + "_diff.png";
    png::writeRgb565(a, actual, n, n, 4);
    png::writeRgb565(e, expected.pixels.data(), n, n, 4);
    png::writeRgb565(d, diff.data(), n, n, 4);
    const std::string dir = std::filesystem::current_path().string() + "/";
    char head[64];
    std::snprintf(head, sizeof head, "%d pixels differ; first ones:\n", differing);
    return head + first + "pictures: " + dir + a + ", " + dir + e + ", " + dir + d;
}
