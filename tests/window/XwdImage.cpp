#include "XwdImage.h"

#include <fstream>
#include <iterator>

namespace {

constexpr int kHeaderFields = 25;
enum Field {
    HeaderSize = 0,
    PixmapFormat = 2,
    PixmapWidth = 4,
    PixmapHeight = 5,
    ByteOrder = 7,
    BitsPerPixel = 11,
    BytesPerLine = 12,
    RedMask = 14,
    GreenMask = 15,
    BlueMask = 16,
    ColormapEntries = 18,
    ColourCount = 19,
};
constexpr uint32_t kZPixmap = 2;
constexpr size_t kColourEntrySize = 12;

uint32_t bigEndianWord(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

// The channel under a mask, scaled to 0-255.
uint32_t channel(uint32_t pixel, uint32_t mask) {
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1u) == 0) ++shift;
    const uint32_t maximum = mask >> shift;
    return (((pixel & mask) >> shift) * 255u + maximum / 2) / maximum;
}

}  // namespace

std::string XwdImage::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "cannot open " + path;
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    if (bytes.size() < kHeaderFields * 4) return "too short for an xwd header";
    uint32_t header[kHeaderFields];
    for (int i = 0; i < kHeaderFields; ++i) header[i] = bigEndianWord(&bytes[4 * i]);
    if (header[PixmapFormat] != kZPixmap) return "not a ZPixmap dump";
    const uint32_t bitsPerPixel = header[BitsPerPixel];
    if (bitsPerPixel != 32 && bitsPerPixel != 24) return "unsupported bits per pixel";
    const uint32_t colours = header[ColourCount] > header[ColormapEntries]
                                 ? header[ColourCount]
                                 : header[ColormapEntries];
    const size_t imageStart = header[HeaderSize] + colours * kColourEntrySize;
    const uint32_t bytesPerLine = header[BytesPerLine];
    width = static_cast<int>(header[PixmapWidth]);
    height = static_cast<int>(header[PixmapHeight]);
    if (bytes.size() < imageStart + static_cast<size_t>(bytesPerLine) * height)
        return "image data cut short";
    const bool mostSignificantFirst = header[ByteOrder] == 1;
    const size_t bytesPerPixel = bitsPerPixel / 8;
    pixels.assign(static_cast<size_t>(width) * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[imageStart + y * bytesPerLine + x * bytesPerPixel];
            uint32_t value = 0;
            for (size_t b = 0; b < bytesPerPixel; ++b) {
                const size_t index = mostSignificantFirst ? b : bytesPerPixel - 1 - b;
                value = (value << 8) | p[index];
            }
            pixels[static_cast<size_t>(y) * width + x] = (channel(value, header[RedMask]) << 16) |
                                                         (channel(value, header[GreenMask]) << 8) |
                                                         channel(value, header[BlueMask]);
        }
    }
    return "";
}
