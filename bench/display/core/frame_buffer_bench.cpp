// The frame-buffer primitives on the 128 x 128 display, whole frame at a time, each next
// to a memset or memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "RatioReporter.h"
#include "vglFrameBufferDevice.h"

namespace {

constexpr int kSide = 128;
constexpr int kPixels = kSide * kSide;
constexpr size_t kBytes = kPixels * 2;

class BenchDevice : public vorda::vglFrameBufferDevice {
  public:
    BenchDevice()
        : vglFrameBufferDevice("bench", 0, 0, 19, 0, kSide, kSide, 0, 0, kSide, kSide,
                               vorda::GraphicFunction::RGB565, nullptr) {}
    void repaint() override {}
    void backlight(bool) override {}
};

std::vector<uint16_t> picture() {
    std::vector<uint16_t> words(kPixels);
    for (int i = 0; i < kPixels; ++i) words[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    return words;
}

// A checkerboard of bits, 16 bytes a row.
std::vector<unsigned char> bitPicture() {
    return std::vector<unsigned char>(kSide * 16, 0xA5);
}

// A frame's worth of words placed half a page (2 KiB, modulo 4 KiB) from another block.
// Two heap blocks of 32 KiB come out of the allocator one after the other, a whole number of
// 4 KiB pages and 16 bytes apart. A copy from the first into the second then has loads whose
// address matches a pending store's in its low 12 bits, which the processor holds back until
// the store is done (4K aliasing): it would measure that, not the copy.
class ApartBuffer {
  public:
    explicit ApartBuffer(const void* other) : storage(kPixels + kPageWords) {
        const auto base = reinterpret_cast<std::uintptr_t>(storage.data());
        const auto wanted = (reinterpret_cast<std::uintptr_t>(other) + kPageBytes / 2) % kPageBytes;
        const std::uintptr_t shift = (wanted + kPageBytes - base % kPageBytes) % kPageBytes;
        words = storage.data() + shift / sizeof(uint16_t);
    }
    uint16_t* data() { return words; }

  private:
    static constexpr std::uintptr_t kPageBytes = 4096;
    static constexpr size_t kPageWords = kPageBytes / sizeof(uint16_t);
    std::vector<uint16_t> storage;
    uint16_t* words;
};

void perPixel(benchmark::State& state) {
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kPixels);
}

void Baseline_memset(benchmark::State& state) {
    std::vector<uint16_t> frame(kPixels);
    unsigned char value = 0x12;
    for (auto _ : state) {
        std::memset(frame.data(), value++, kBytes);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void Baseline_memcpy(benchmark::State& state) {
    const std::vector<uint16_t> source = picture();
    ApartBuffer frame(source.data());
    for (auto _ : state) {
        std::memcpy(frame.data(), source.data(), kBytes);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

// The same colour every time: row copies from the prepared line buffer only.
void Fill_opaque_prepared(benchmark::State& state) {
    BenchDevice device;
    for (auto _ : state) {
        device.fillRectangle(0, 0, kSide, kSide, 0x1234);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

// A new colour every time: the line buffer is prepared again word by word.
void Fill_opaque_new_colour(benchmark::State& state) {
    BenchDevice device;
    unsigned int colour = 0x1234;
    for (auto _ : state) {
        device.fillRectangle(0, 0, kSide, kSide, colour);
        colour ^= 0x0101;
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void Pattern_put(benchmark::State& state) {
    BenchDevice device;
    ApartBuffer source(device.buffer);
    const std::vector<uint16_t> words = picture();
    std::memcpy(source.data(), words.data(), kBytes);
    for (auto _ : state) {
        device.putPattern(0, 0, kSide, kSide, source.data());
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void Pattern_get(benchmark::State& state) {
    BenchDevice device;
    ApartBuffer target(device.buffer);
    for (auto _ : state) {
        device.getPattern(0, 0, kSide, kSide, target.data());
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void BitPattern_two_colours(benchmark::State& state) {
    BenchDevice device;
    const std::vector<unsigned char> bits = bitPicture();
    for (auto _ : state) {
        device.putBitPattern(0, 0, kSide, kSide, bits.data(), 0x0000, 0x07E0);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

// One glyph of the font (6 x 8, one byte a row), drawn bit by bit into the frame: the way
// the device drew text before it wrote four pixels at a time. The glyph is not a constant,
// so neither loop is folded at compile time.
unsigned char kGlyph[8] = {0x70, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x88, 0x00};
constexpr int kGlyphWidth = 6;
constexpr int kGlyphHeight = 8;

void Baseline_glyph_bit_by_bit(benchmark::State& state) {
    BenchDevice device;
    for (auto _ : state) {
        for (int r = 0; r < kGlyphHeight; ++r) {
            uint16_t* target = device.buffer + (60 + r) * kSide + 61;
            for (int c = 0; c < kGlyphWidth; ++c)
                target[c] = (kGlyph[r] & (0x80u >> c)) ? 0x0000 : 0x07E0;
        }
        benchmark::ClobberMemory();
    }
}

void Glyph_put_bit_pattern(benchmark::State& state) {
    BenchDevice device;
    for (auto _ : state) {
        device.putBitPattern(61, 60, kGlyphWidth, kGlyphHeight, kGlyph, 0x0000, 0x07E0);
        benchmark::ClobberMemory();
    }
}

// One die of the board (a 20 x 20 picture), each row copied with a memcpy of the die's fixed
// row size, which the compiler turns into moves: the copy a device made for dice alone would
// do. The device's putPattern takes any width.
constexpr int kDieSide = 20;

void Baseline_die_fixed_rows(benchmark::State& state) {
    BenchDevice device;
    const std::vector<uint16_t> source = picture();
    for (auto _ : state) {
        for (int r = 0; r < kDieSide; ++r)
            std::memcpy(device.buffer + (60 + r) * kSide + 54, source.data() + r * kDieSide,
                        kDieSide * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
}

void Die_put_pattern(benchmark::State& state) {
    BenchDevice device;
    std::vector<uint16_t> source = picture();
    for (auto _ : state) {
        device.putPattern(54, 60, kDieSide, kDieSide, source.data());
        benchmark::ClobberMemory();
    }
}

void Blend_fill(benchmark::State& state) {
    BenchDevice device;
    for (auto _ : state) {
        device.fillRectangle(0, 0, kSide, kSide, 0xFFFF, 0.2);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void Blend_pattern(benchmark::State& state) {
    BenchDevice device;
    std::vector<uint16_t> source = picture();
    for (auto _ : state) {
        device.putPattern(0, 0, kSide, kSide, source.data(), 0.2);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void Blend_pattern_per_pixel(benchmark::State& state) {
    BenchDevice device;
    std::vector<uint16_t> source = picture();
    std::vector<double> opacities(kPixels);
    for (int i = 0; i < kPixels; ++i) opacities[i] = (i % 10) / 10.0;
    for (auto _ : state) {
        device.putPattern(0, 0, kSide, kSide, source.data(), opacities.data());
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

void Blend_bit_pattern(benchmark::State& state) {
    BenchDevice device;
    const std::vector<unsigned char> bits = bitPicture();
    for (auto _ : state) {
        device.putBitPattern(0, 0, kSide, kSide, bits.data(), 0x0000, 0.5, 0x07E0, 0.2);
        benchmark::ClobberMemory();
    }
    perPixel(state);
}

BENCHMARK(Baseline_memset);
BENCHMARK(Baseline_memcpy);
BENCHMARK(Fill_opaque_prepared);
BENCHMARK(Fill_opaque_new_colour);
BENCHMARK(Pattern_put);
BENCHMARK(Pattern_get);
BENCHMARK(BitPattern_two_colours);
BENCHMARK(Baseline_glyph_bit_by_bit);
BENCHMARK(Glyph_put_bit_pattern);
BENCHMARK(Baseline_die_fixed_rows);
BENCHMARK(Die_put_pattern);
BENCHMARK(Blend_fill);
BENCHMARK(Blend_pattern);
BENCHMARK(Blend_pattern_per_pixel);
BENCHMARK(Blend_bit_pattern);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    const double pixels = kPixels;
    RatioReporter reporter({
        {"Baseline_memset", {"", pixels}},
        {"Baseline_memcpy", {"", pixels}},
        {"Fill_opaque_prepared", {"Baseline_memset", pixels}},
        {"Fill_opaque_new_colour", {"Baseline_memset", pixels}},
        {"Pattern_put", {"Baseline_memcpy", pixels}},
        {"Pattern_get", {"Baseline_memcpy", pixels}},
        {"BitPattern_two_colours", {"Baseline_memset", pixels}},
        {"Baseline_glyph_bit_by_bit", {"", kGlyphWidth * kGlyphHeight}},
        {"Glyph_put_bit_pattern", {"Baseline_glyph_bit_by_bit", kGlyphWidth * kGlyphHeight}},
        {"Baseline_die_fixed_rows", {"", kDieSide * kDieSide}},
        {"Die_put_pattern", {"Baseline_die_fixed_rows", kDieSide * kDieSide}},
        {"Blend_fill", {"Baseline_memset", pixels}},
        {"Blend_pattern", {"Baseline_memcpy", pixels}},
        {"Blend_pattern_per_pixel", {"Baseline_memcpy", pixels}},
        {"Blend_bit_pattern", {"Baseline_memset", pixels}},
    });
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
