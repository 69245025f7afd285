// The opaque primitives draw several pixels at a time (four-pixel blocks of a bit pattern,
// whole rows as one block). Over many random calls their frames and line buffers must match
// a device that draws them the plain way, one pixel or one row at a time.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "HeadlessDevice.h"

namespace {

constexpr int kSide = 128;

// The same operations written out pixel by pixel on a frame and a line buffer of its own.
struct PlainDevice {
    std::vector<uint16_t> frame = std::vector<uint16_t>(kSide * kSide, 0);
    std::vector<uint16_t> line = std::vector<uint16_t>(kSide, 0);
    uint32_t lineLength = kSide;

    void fillRectangle(int x, int y, unsigned w, unsigned h, unsigned colour) {
        const uint16_t word = static_cast<uint16_t>(colour);
        if (line[0] != word || lineLength < w) {
            for (unsigned i = 0; i < w; ++i) line[i] = word;
            lineLength = w;
        }
        for (unsigned r = 0; r < h; ++r)
            for (unsigned c = 0; c < w; ++c) frame[(y + r) * kSide + x + c] = line[c];
    }
    void putPattern(int x, int y, unsigned w, unsigned h, const uint16_t* words) {
        for (unsigned r = 0; r < h; ++r)
            for (unsigned c = 0; c < w; ++c) frame[(y + r) * kSide + x + c] = words[r * w + c];
    }
    void getPattern(int x, int y, unsigned w, unsigned h, uint16_t* words) const {
        for (unsigned r = 0; r < h; ++r)
            for (unsigned c = 0; c < w; ++c) words[r * w + c] = frame[(y + r) * kSide + x + c];
    }
    void putBitPattern(int x, int y, unsigned w, unsigned h, const unsigned char* bits,
                       unsigned ink, unsigned paper) {
        const unsigned bytesPerRow = (w + 7) / 8;
        for (unsigned r = 0; r < h; ++r)
            for (unsigned c = 0; c < w; ++c) {
                const bool set = (bits[r * bytesPerRow + c / 8] & (0x80u >> (c % 8))) != 0;
                frame[(y + r) * kSide + x + c] = static_cast<uint16_t>(set ? ink : paper);
            }
    }
};

// Random rectangles inside the display, often from the left edge and as wide as it, and
// colours with equal bytes, bits above 15 and plain words.
class RandomCalls {
  public:
    explicit RandomCalls(unsigned seed) : engine(seed) {}

    unsigned below(unsigned n) { return static_cast<unsigned>(engine() % n); }
    void rectangle(int& x, int& y, unsigned& w, unsigned& h, unsigned widest) {
        if (below(3) == 0) {
            x = 0;
            w = kSide;
        } else {
            w = 1 + below(widest);
            x = static_cast<int>(below(kSide - w + 1));
        }
        h = below(5) == 0 ? 0 : 1 + below(kSide);
        y = static_cast<int>(below(kSide - h + 1));
    }
    unsigned colour() {
        switch (below(4)) {
            case 0:
                return 0x0101u * below(256);
            case 1:
                return static_cast<unsigned>(engine());
            default:
                return below(0x10000);
        }
    }
    std::vector<unsigned char> bytes(size_t n) {
        std::vector<unsigned char> out(n);
        for (auto& b : out) b = static_cast<unsigned char>(below(256));
        return out;
    }
    std::vector<uint16_t> words(size_t n) {
        std::vector<uint16_t> out(n);
        for (auto& word : out) word = static_cast<uint16_t>(below(0x10000));
        return out;
    }

  private:
    std::mt19937 engine;
};

void expectSameState(const HeadlessDevice& fast, const PlainDevice& plain,
                     const std::string& call) {
    ASSERT_EQ(plain.lineLength, fast.lineBufferLength) << call;
    ASSERT_EQ(plain.line[0], fast.lineBuffer[0]) << call;
    for (uint32_t i = 0; i < plain.lineLength; ++i)
        ASSERT_EQ(plain.line[i], fast.lineBuffer[i]) << call << ", line buffer word " << i;
    for (int i = 0; i < kSide * kSide; ++i)
        ASSERT_EQ(plain.frame[i], fast.buffer[i])
            << call << ", pixel " << i % kSide << "," << i / kSide;
}

TEST(FrameBufferBlocks, RandomCallsDrawWhatThePlainWayDraws) {
    HeadlessDevice fast;
    PlainDevice plain;
    RandomCalls random(20240917);
    for (int n = 0; n < 4000; ++n) {
        int x, y;
        unsigned w, h;
        const unsigned kind = random.below(4);
        random.rectangle(x, y, w, h, kind == 3 ? 40 : kSide);
        std::string call = "call " + std::to_string(n) + " at " + std::to_string(x) + "," +
                           std::to_string(y) + " " + std::to_string(w) + "x" + std::to_string(h);
        if (kind == 0) {
            const unsigned colour = random.colour();
            fast.fillRectangle(x, y, w, h, colour);
            plain.fillRectangle(x, y, w, h, colour);
            call += " fillRectangle";
        } else if (kind == 1) {
            std::vector<uint16_t> words = random.words(size_t{w} * h);
            fast.putPattern(x, y, w, h, words.data());
            plain.putPattern(x, y, w, h, words.data());
            call += " putPattern";
        } else if (kind == 2) {
            std::vector<uint16_t> fastOut(size_t{w} * h + 1, 0xBEEF), plainOut = fastOut;
            fast.getPattern(x, y, w, h, fastOut.data());
            plain.getPattern(x, y, w, h, plainOut.data());
            ASSERT_EQ(plainOut, fastOut) << call << " getPattern";
            call += " getPattern";
        } else {
            const std::vector<unsigned char> bits = random.bytes(size_t{(w + 7) / 8} * h);
            const unsigned ink = random.colour(), paper = random.colour();
            fast.putBitPattern(x, y, w, h, bits.data(), ink, paper);
            plain.putBitPattern(x, y, w, h, bits.data(), ink, paper);
            call += " putBitPattern";
        }
        expectSameState(fast, plain, call);
        if (HasFatalFailure()) return;
    }
}

// A glyph-sized bit pattern of every width from 1 to 20, at every offset of its half bytes,
// with the bits past the width set: they must never be drawn.
TEST(FrameBufferBlocks, EveryNarrowWidthDrawsOnlyItsOwnPixels) {
    for (unsigned w = 1; w <= 20; ++w) {
        for (int x = 0; x < 8; ++x) {
            HeadlessDevice fast;
            PlainDevice plain;
            std::vector<unsigned char> bits(size_t{(w + 7) / 8} * 3, 0xFF);
            bits[0] = 0xA6;
            fast.fillRectangle(0, 0, kSide, kSide, 0x1234);
            plain.fillRectangle(0, 0, kSide, kSide, 0x1234);
            fast.putBitPattern(x, 1, w, 3, bits.data(), 0xF800, 0x001F);
            plain.putBitPattern(x, 1, w, 3, bits.data(), 0xF800, 0x001F);
            expectSameState(fast, plain, "width " + std::to_string(w) + " at " + std::to_string(x));
            if (HasFatalFailure()) return;
        }
    }
}

}  // namespace
