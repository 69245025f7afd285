#pragma once

namespace vorda {

// The extended sum truncated toward zero, low 8 bits kept. Converting it straight to an
// integer switches the x87 rounding mode for every channel, which is slow; instead the
// sum is narrowed to a double (cheap truncation), and the one case where narrowing
// rounds it onto the next whole number away from zero is put right by an exact
// comparison in extended precision.
inline unsigned int truncatedChannel(long double sum) {
    long long whole = static_cast<long long>(static_cast<double>(sum));
    const long double back = static_cast<long double>(whole);
    if (sum >= 0 && back > sum)
        --whole;
    else if (sum < 0 && back < sum)
        ++whole;
    return static_cast<unsigned int>(whole) & 0xFFu;
}

// Weighted mix of two RGB565 colours, channel by channel. Each channel sum is formed
// in extended precision (64-bit significand: both products exact, one rounding) and
// truncated toward zero, so a mix falls short of the exact mean when that is not whole.
// Channel results are not masked back into their 5, 6, 5 bits.
inline unsigned int blend_r5g6b5(unsigned int colourA, double weightA, unsigned int colourB,
                                 double weightB) {
    static_assert(sizeof(long double) > sizeof(double),
                  "the blend needs an extended long double (64-bit significand)");
    const long double a = weightA;
    const long double b = weightB;
    auto channel = [&](unsigned int valueA, unsigned int valueB) -> unsigned int {
        const long double sum =
            a * static_cast<long double>(valueA) + b * static_cast<long double>(valueB);
        return truncatedChannel(sum);
    };
    const unsigned int red = channel((colourA >> 11) & 0xFFu, (colourB >> 11) & 0xFFu);
    const unsigned int green = channel((colourA & 0x7E0u) >> 5, (colourB & 0x7E0u) >> 5);
    const unsigned int blue = channel(colourA & 0x1Fu, colourB & 0x1Fu);
    return (red << 11) | (green << 5) | blue;
}

}  // namespace vorda
