#include <gtest/gtest.h>

#include "Blend.h"

using vorda::blend_r5g6b5;

namespace {
unsigned red(unsigned c) { return c >> 11; }
unsigned green(unsigned c) { return (c >> 5) & 0x3F; }
unsigned blue(unsigned c) { return c & 0x1F; }
}  // namespace

TEST(Blend, HalvesAreTruncated) {
    unsigned c = blend_r5g6b5(0x0000, 0.5, 0xFFFF, 0.5);
    EXPECT_EQ(15u, red(c));
    EXPECT_EQ(31u, green(c));
    EXPECT_EQ(15u, blue(c));
}

TEST(Blend, ThirtyPercentOverItselfDropsByOne) {
    unsigned c = blend_r5g6b5(0xFFFF, 1.0 - 0.3, 0xFFFF, 0.3);
    EXPECT_EQ(30u, red(c));
    EXPECT_EQ(62u, green(c));
    EXPECT_EQ(30u, blue(c));
}

TEST(Blend, OnePercentNeedsExtendedPrecision) {
    const unsigned colour = (1u << 11) | (2u << 5) | 1u;
    unsigned c = blend_r5g6b5(colour, 1.0 - 0.01, colour, 0.01);
    EXPECT_EQ(0u, red(c));
    EXPECT_EQ(1u, green(c));
    EXPECT_EQ(0u, blue(c));
}
