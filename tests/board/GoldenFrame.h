#pragma once

#include <cstdint>
#include <string>
#include <vector>

// An expected picture of the display, drawn from plain regions and texts with the test's
// own text renderer (the Mirelo glyph rows, looked up by the character's place in the
// font's character list), independent of the board's drawing code.
class GoldenFrame {
  public:
    static constexpr int SIZE = 128;

    GoldenFrame();  // all black, as a new frame buffer

    void fill(int x, int y, int w, int h, uint16_t colour);
    void text(int x, int y, const std::string& s, uint16_t ink, uint16_t paper);
    // The die showing one, drawn from its description: white face, black border and
    // inner square, the red disc in the middle.
    void dieShowingOne(int x, int y);

    uint16_t at(int x, int y) const { return pixels[y * SIZE + x]; }
    std::vector<uint16_t> pixels;
};

// Compares a frame with the golden one. On a difference writes <name>_actual.png,
// <name>_expected.png and <name>_diff.png (differences in magenta over a dimmed copy)
// into the working directory, and returns a description naming them and the first
// differing pixels; returns "" when the frames are equal.
std::string compareWithGolden(const uint16_t* actual, const GoldenFrame& expected,
                              const std::string& name);
