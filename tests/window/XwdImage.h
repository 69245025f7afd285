#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A window dump as written by `xwd`, read into 8-bit RGB. Only true-colour ZPixmap
// dumps are read (what xwd writes for a 24-bit Xvfb screen).
struct XwdImage {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, row after row, top row first

    // Empty on success, otherwise what was wrong with the file.
    std::string load(const std::string& path);

    uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};
