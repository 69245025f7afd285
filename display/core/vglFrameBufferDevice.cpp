#include "vglFrameBufferDevice.h"

#include <cstring>

namespace vorda {

namespace {

// The four pixels of a half byte of a bit pattern, ink for 1 bits and paper for 0 bits, the
// leftmost pixel from the half byte's high bit. A block is chosen from the 16 masks of four
// words (all ones where a bit is set) without testing any bit.
class FourPixelBlocks {
  public:
    FourPixelBlocks(uint16_t ink, uint16_t paper)
        : paper4(everyWord(paper)), difference(everyWord(ink) ^ everyWord(paper)) {}

    // The four pixels of the half byte `bits` (0 to 15), or only the first `pixels` of them.
    void drawHalfByte(uint16_t* target, unsigned int bits, unsigned int pixels = 4) const {
        uint64_t mask;
        std::memcpy(&mask, masks[bits], sizeof mask);
        const uint64_t block = paper4 ^ (difference & mask);
        if (pixels == 4) {
            std::memcpy(target, &block, sizeof block);
            return;
        }
        uint16_t words[4];
        std::memcpy(words, &block, sizeof block);
        // One to three pixels: the first two as one 4-byte store (a loop here would become a
        // call to memcpy).
        if (pixels == 1) {
            target[0] = words[0];
            return;
        }
        std::memcpy(target, words, 2 * sizeof words[0]);
        if (pixels == 3) target[2] = words[2];
    }

  private:
    static uint64_t everyWord(uint16_t word) { return word * 0x0001000100010001ull; }
    static constexpr uint16_t O = 0x0000, I = 0xFFFF;
    static constexpr uint16_t masks[16][4] = {
        {O, O, O, O}, {O, O, O, I}, {O, O, I, O}, {O, O, I, I}, {O, I, O, O}, {O, I, O, I},
        {O, I, I, O}, {O, I, I, I}, {I, O, O, O}, {I, O, O, I}, {I, O, I, O}, {I, O, I, I},
        {I, I, O, O}, {I, I, O, I}, {I, I, I, O}, {I, I, I, I},
    };
    const uint64_t paper4;
    const uint64_t difference;
};

// Copies h rows of n words, the rows `toStride` and `fromStride` words apart. A short row (the
// board's cells, dice and marks) is copied as two blocks of a fixed size, the first HeadWords
// and the last TailWords of the row, overlapping where they meet, which the compiler turns
// into a few moves; a call to memcpy would cost more than such a copy. The blocks are chosen
// once for all the rows: a die's row of 20 words is 16 and then 8. Long rows go to memcpy.
template <unsigned int HeadWords, unsigned int TailWords>
void copyRowsAsTwoBlocks(uint16_t* to, size_t toStride, const uint16_t* from, size_t fromStride,
                         unsigned int n, unsigned int h) {
    const unsigned int tail = n - TailWords;
    for (size_t r = 0; r < h; ++r) {
        uint16_t* const row = to + r * toStride;
        const uint16_t* const source = from + r * fromStride;
        std::memcpy(row, source, 2u * HeadWords);
        std::memcpy(row + tail, source + tail, 2u * TailWords);
    }
}

void copyRows(uint16_t* to, size_t toStride, const uint16_t* from, size_t fromStride,
              unsigned int n, unsigned int h) {
    if (n >= 32) {
        for (size_t r = 0; r < h; ++r)
            std::memcpy(to + r * toStride, from + r * fromStride, 2u * n);
    } else if (n > 24) {
        copyRowsAsTwoBlocks<16, 16>(to, toStride, from, fromStride, n, h);
    } else if (n >= 16) {
        copyRowsAsTwoBlocks<16, 8>(to, toStride, from, fromStride, n, h);
    } else if (n > 12) {
        copyRowsAsTwoBlocks<8, 8>(to, toStride, from, fromStride, n, h);
    } else if (n >= 8) {
        copyRowsAsTwoBlocks<8, 4>(to, toStride, from, fromStride, n, h);
    } else if (n >= 4) {
        copyRowsAsTwoBlocks<4, 4>(to, toStride, from, fromStride, n, h);
    } else if (n >= 2) {
        copyRowsAsTwoBlocks<2, 2>(to, toStride, from, fromStride, n, h);
    } else if (n == 1) {
        for (size_t r = 0; r < h; ++r) to[r * toStride] = from[r * fromStride];
    }
}

// A bit pattern 5 to 8 pixels wide (every glyph of the font): each row is one byte, a block of
// four pixels and the remaining LastPixels, with the width fixed for all the rows.
template <unsigned int LastPixels>
void drawByteRows(const FourPixelBlocks& blocks, uint16_t* target, size_t stride,
                  const unsigned char* bits, unsigned int h) {
    for (size_t r = 0; r < h; ++r) {
        const unsigned int row = bits[r];
        blocks.drawHalfByte(target + r * stride, row >> 4);
        blocks.drawHalfByte(target + r * stride + 4, row & 0xFu, LastPixels);
    }
}

// A bit pattern of any other width: each whole byte of a row as its two half bytes, then the
// last one to seven pixels from the next byte.
void drawBlockRows(const FourPixelBlocks& blocks, uint16_t* top, size_t stride,
                   const unsigned char* bits, unsigned int w, unsigned int h) {
    const unsigned int bytesPerRow = (w + 7) / 8;
    const unsigned int wholeBytes = w / 8;
    const unsigned int lastPixels = w % 8;
    for (size_t r = 0; r < h; ++r) {
        const unsigned char* row = bits + r * bytesPerRow;
        uint16_t* target = top + r * stride;
        for (unsigned int k = 0; k < wholeBytes; ++k, target += 8) {
            blocks.drawHalfByte(target, row[k] >> 4);
            blocks.drawHalfByte(target + 4, row[k] & 0xFu);
        }
        if (lastPixels == 0) continue;
        const unsigned int last = row[wholeBytes];
        if (lastPixels <= 4) {
            blocks.drawHalfByte(target, last >> 4, lastPixels);
            continue;
        }
        blocks.drawHalfByte(target, last >> 4);
        blocks.drawHalfByte(target + 4, last & 0xFu, lastPixels - 4);
    }
}

}  // namespace

// Rows from the left edge as wide as the display are one block of memory. A rectangle of no
// rows copies nothing (its pattern may then be a null pointer).
bool vglFrameBufferDevice::spansWholeRows(int x, unsigned int w, unsigned int h) const {
    return x == 0 && w == static_cast<unsigned int>(width) && h > 0;
}

vglFrameBufferDevice::vglFrameBufferDevice(const char* name, unsigned int u1, unsigned int u2,
                                           unsigned int u3, unsigned int u4, int width, int height,
                                           int i3, int i4, int i5, int i6,
                                           GraphicFunction::ColorType colorType, void* buf)
    : GraphicDevice(name, u1, u2, u3, u4, width, height, i3, i4, i5, i6, colorType),
      buffer(static_cast<uint16_t*>(buf)),
      bufferSize(static_cast<uint32_t>(width) * static_cast<uint32_t>(height) * 2u),
      lineBuffer(nullptr),
      lineBufferSize(0),
      lineBufferLength(0),
      ownsBuffer(false) {
    // A caller's buffer is drawn into as it is, and stays the caller's.
    if (buffer == nullptr) {
        buffer = new uint16_t[static_cast<size_t>(width) * static_cast<size_t>(height)];
        std::memset(buffer, 0, bufferSize);
        ownsBuffer = true;
    }
    lineBufferSize = static_cast<uint32_t>(width) * 2u;
    lineBuffer = new uint16_t[static_cast<size_t>(width)];
    std::memset(lineBuffer, 0, lineBufferSize);
    lineBufferLength = static_cast<uint32_t>(width);
}

vglFrameBufferDevice::~vglFrameBufferDevice() {
    delete[] lineBuffer;
    if (ownsBuffer) delete[] buffer;
}

void vglFrameBufferDevice::dot(int x, int y, unsigned int color) {
    buffer[y * width + x] = static_cast<uint16_t>(color);
}

void vglFrameBufferDevice::fillRectangle(int x, int y, unsigned int w, unsigned int h,
                                         unsigned int color) {
    const uint16_t word = static_cast<uint16_t>(color);
    // The line buffer is prepared only for a new colour or a wider run.
    if (lineBuffer[0] != word || lineBufferLength < w) {
        const unsigned int high = (word >> 8) & 0xFFu;
        if (high == (word & 0xFFu)) {
            std::memset(lineBuffer, static_cast<int>(high), 2u * w);
        } else {
            for (unsigned int i = 0; i < w; ++i) lineBuffer[i] = word;
        }
        lineBufferLength = w;
    }
    uint16_t* const top = buffer + y * width + x;
    if (spansWholeRows(x, w, h)) {
        fillWholeRows(top, word, w * h);
        return;
    }
    copyRows(top, static_cast<size_t>(width), lineBuffer, 0, w, h);
}

// Whole rows are one block: a byte fill for a colour whose two bytes are equal; otherwise the
// first row from the line buffer, then the words drawn so far copied on after themselves,
// twice as many each time.
void vglFrameBufferDevice::fillWholeRows(uint16_t* top, uint16_t word, size_t words) {
    if ((word >> 8) == (word & 0xFFu)) {
        std::memset(top, word & 0xFFu, 2u * words);
        return;
    }
    size_t done = static_cast<size_t>(width);
    std::memcpy(top, lineBuffer, 2u * done);
    while (done < words) {
        const size_t next = done < words - done ? done : words - done;
        std::memcpy(top + done, top, 2u * next);
        done += next;
    }
}

void vglFrameBufferDevice::putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern) {
    const uint16_t* source = static_cast<const uint16_t*>(pattern);
    if (spansWholeRows(x, w, h)) {
        std::memcpy(buffer + y * width, source, 2u * w * h);
        return;
    }
    copyRows(buffer + y * width + x, static_cast<size_t>(width), source, w, w, h);
}

void vglFrameBufferDevice::getPattern(int x, int y, unsigned int w, unsigned int h, void* pattern) {
    uint16_t* target = static_cast<uint16_t*>(pattern);
    if (spansWholeRows(x, w, h)) {
        std::memcpy(target, buffer + y * width, 2u * w * h);
        return;
    }
    copyRows(target, w, buffer + y * width + x, static_cast<size_t>(width), w, h);
}

void vglFrameBufferDevice::putBitPattern(int x, int y, unsigned int w, unsigned int h,
                                         const unsigned char* bits, unsigned int color1,
                                         unsigned int color0) {
    const FourPixelBlocks blocks(static_cast<uint16_t>(color1), static_cast<uint16_t>(color0));
    uint16_t* const top = buffer + y * width + x;
    const size_t stride = static_cast<size_t>(width);
    switch (w) {
        case 5:
            return drawByteRows<1>(blocks, top, stride, bits, h);
        case 6:
            return drawByteRows<2>(blocks, top, stride, bits, h);
        case 7:
            return drawByteRows<3>(blocks, top, stride, bits, h);
        case 8:
            return drawByteRows<4>(blocks, top, stride, bits, h);
        default:
            return drawBlockRows(blocks, top, stride, bits, w, h);
    }
}

// The pixel already there keeps the weight 1 - opacity, rounded to a double first.
void vglFrameBufferDevice::blendPixel(int x, int y, unsigned int color, double opacity) {
    uint16_t& pixel = buffer[y * width + x];
    const double keep = 1.0 - opacity;
    pixel = static_cast<uint16_t>(blend_r5g6b5(pixel, keep, color, opacity));
}

// The blended rectangle and patterns count rows from y up to y + h as unsigned numbers.
void vglFrameBufferDevice::fillRectangle(int x, int y, unsigned int w, unsigned int h,
                                         unsigned int color, double opacity) {
    for (uint32_t row = static_cast<uint32_t>(y); row < static_cast<uint32_t>(y) + h; ++row)
        for (unsigned int c = 0; c < w; ++c)
            blendPixel(x + static_cast<int>(c), static_cast<int>(row), color, opacity);
}

void vglFrameBufferDevice::putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern,
                                      double opacity) {
    const uint16_t* source = static_cast<const uint16_t*>(pattern);
    for (uint32_t row = static_cast<uint32_t>(y); row < static_cast<uint32_t>(y) + h; ++row)
        for (unsigned int c = 0; c < w; ++c)
            blendPixel(x + static_cast<int>(c), static_cast<int>(row), *source++, opacity);
}

void vglFrameBufferDevice::putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern,
                                      double* opacities) {
    const uint16_t* source = static_cast<const uint16_t*>(pattern);
    for (uint32_t row = static_cast<uint32_t>(y); row < static_cast<uint32_t>(y) + h; ++row)
        for (unsigned int c = 0; c < w; ++c)
            blendPixel(x + static_cast<int>(c), static_cast<int>(row), *source++, *opacities++);
}

void vglFrameBufferDevice::putBitPattern(int x, int y, unsigned int w, unsigned int h,
                                         const unsigned char* bits, unsigned int color1,
                                         double opacity1, unsigned int color0, double opacity0) {
    const unsigned int bytesPerRow = (w + 7) / 8;
    for (unsigned int r = 0; r < h; ++r) {
        const unsigned char* row = bits + r * bytesPerRow;
        for (unsigned int c = 0; c < w; ++c) {
            const bool ink = (row[c / 8] & (0x80u >> (c % 8))) != 0;
            blendPixel(x + static_cast<int>(c), y + static_cast<int>(r), ink ? color1 : color0,
                       ink ? opacity1 : opacity0);
        }
    }
}

}  // namespace vorda
