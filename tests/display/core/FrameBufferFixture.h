#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "HeadlessDevice.h"

// A display filled with a distinct word in every pixel, so that a drawing operation
// can be checked to change its own rectangle and nothing else.
class FrameBufferFixture : public ::testing::Test {
  protected:
    static constexpr int kWidth = 128;
    static constexpr int kHeight = 128;

    static uint16_t backgroundAt(int x, int y) {
        return static_cast<uint16_t>(0x8000u | (static_cast<unsigned>(y) << 7) |
                                     static_cast<unsigned>(x));
    }

    void fillBackground() {
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) screen.buffer[y * kWidth + x] = backgroundAt(x, y);
    }

    // Inside the rectangle every pixel is `inside(column, row)` (relative to the corner);
    // outside it every pixel still holds its background word.
    void expectRectangle(int left, int top, int width, int height,
                         const std::function<uint16_t(int, int)>& inside) {
        int wrong = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const bool in = x >= left && x < left + width && y >= top && y < top + height;
                const uint16_t want = in ? inside(x - left, y - top) : backgroundAt(x, y);
                if (screen.pixel(x, y) != want && ++wrong <= 5)
                    ADD_FAILURE() << "pixel " << x << "," << y << " is 0x" << std::hex
                                  << screen.pixel(x, y) << ", expected 0x" << want
                                  << (in ? " (inside)" : " (outside)");
            }
        }
        EXPECT_EQ(0, wrong) << "pixels wrong";
    }

    HeadlessDevice screen{kWidth, kHeight};
};
