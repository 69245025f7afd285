// The frame buffer that keeps the rows drawn since they were last taken: a device that
// carries only those rows over (the canvas) shows the same frame as one that carries all.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "vglRowTrackingDevice.h"

namespace {

constexpr int kSide = 128;

class TrackingDevice : public vorda::vglRowTrackingDevice {
  public:
    TrackingDevice()
        : vglRowTrackingDevice("tracking", 0, 0, 19, 0, kSide, kSide, 0, 0, kSide, kSide,
                               vorda::GraphicFunction::RGB565, nullptr) {}
    void repaint() override {}
    void backlight(bool) override {}
};

void expectSpan(const vorda::RowSpan& got, int first, int end, const std::string& what) {
    EXPECT_EQ(first, got.first) << what;
    EXPECT_EQ(end, got.end) << what;
}

TEST(RowTracking, ANewDeviceHasEveryRowToShowThenNone) {
    TrackingDevice device;
    expectSpan(device.takeChangedRows(), 0, kSide, "first take");
    EXPECT_TRUE(device.takeChangedRows().empty());
    EXPECT_EQ(0, device.changedRows().rows());
}

// Each drawing operation, on the same rectangle (rows 37 to 45): it notes exactly its rows.
TEST(RowTracking, EveryDrawingOperationNotesItsOwnRows) {
    std::vector<uint16_t> pattern(20 * 9, 0x1234);
    std::vector<double> opacities(pattern.size(), 0.5);
    const std::vector<unsigned char> bits(3 * 9, 0xA5);
    const struct {
        const char* name;
        std::function<void(TrackingDevice&)> draw;
    } operations[] = {
        {"fillRectangle", [](TrackingDevice& d) { d.fillRectangle(3, 37, 20, 9, 0xF800); }},
        {"putPattern", [&](TrackingDevice& d) { d.putPattern(3, 37, 20, 9, pattern.data()); }},
        {"putBitPattern",
         [&](TrackingDevice& d) { d.putBitPattern(3, 37, 20, 9, bits.data(), 0xFFFF, 0); }},
        {"blended fillRectangle",
         [](TrackingDevice& d) { d.fillRectangle(3, 37, 20, 9, 0x07E0, 0.2); }},
        {"blended putPattern",
         [&](TrackingDevice& d) { d.putPattern(3, 37, 20, 9, pattern.data(), 0.2); }},
        {"putPattern, an opacity per pixel",
         [&](TrackingDevice& d) { d.putPattern(3, 37, 20, 9, pattern.data(), opacities.data()); }},
        {"blended putBitPattern",
         [&](TrackingDevice& d) {
             d.putBitPattern(3, 37, 20, 9, bits.data(), 0xFFFF, 0.5, 0x001F, 0.0);
         }},
    };
    for (const auto& operation : operations) {
        TrackingDevice device;
        device.takeChangedRows();
        operation.draw(device);
        expectSpan(device.takeChangedRows(), 37, 46, operation.name);
        EXPECT_TRUE(device.takeChangedRows().empty()) << operation.name << ", taken twice";
    }
    TrackingDevice device;
    device.takeChangedRows();
    device.dot(5, 99, 0xFFFF);
    expectSpan(device.takeChangedRows(), 99, 100, "dot");
}

TEST(RowTracking, ReadingOrDrawingNoRowsNotesNothing) {
    TrackingDevice device;
    device.takeChangedRows();
    std::vector<uint16_t> out(10 * 10);
    device.getPattern(0, 0, 10, 10, out.data());
    device.fillRectangle(0, 50, 128, 0, 0xFFFF);
    device.putPattern(4, 60, 8, 0, nullptr);
    EXPECT_TRUE(device.takeChangedRows().empty());
}

TEST(RowTracking, SeveralCallsMakeOneSpanFromTheHighestRowToTheLowest) {
    TrackingDevice device;
    device.takeChangedRows();
    device.fillRectangle(0, 100, 10, 20, 0x001F);
    device.dot(1, 30, 0xF800);
    device.fillRectangle(0, 60, 10, 5, 0x001F);
    expectSpan(device.takeChangedRows(), 30, 120, "three calls");
}

// Rows noted by hand are kept to the display, so that showing them never reads past it.
TEST(RowTracking, RowsNotedByHandAreKeptToTheDisplay) {
    TrackingDevice device;
    device.takeChangedRows();
    device.markRowsChanged(-5, 10);
    expectSpan(device.takeChangedRows(), 0, 5, "above the top");
    device.markRowsChanged(120, 50);
    expectSpan(device.takeChangedRows(), 120, kSide, "below the bottom");
    device.markRowsChanged(kSide, 3);
    device.markRowsChanged(-9, 4);
    device.markRowsChanged(7, 0);
    EXPECT_TRUE(device.takeChangedRows().empty());
}

// Over many random calls, between two takes every row whose pixels changed lies inside the
// span taken: a repaint of only that span leaves the canvas equal to the frame.
TEST(RowTracking, EveryChangedRowLiesInTheSpanTaken) {
    TrackingDevice device;
    std::vector<uint16_t> shown(device.buffer, device.buffer + kSide * kSide);
    device.takeChangedRows();
    std::mt19937 random(17);
    auto below = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    for (int n = 0; n < 3000; ++n) {
        const unsigned w = 1 + below(kSide), h = below(6) == 0 ? 0 : 1 + below(40);
        const int x = static_cast<int>(below(kSide - w + 1));
        const int y = static_cast<int>(below(kSide - h + 1));
        std::vector<uint16_t> words(size_t{w} * h + 1);
        for (auto& word : words) word = static_cast<uint16_t>(random());
        const std::vector<unsigned char> bits(size_t{(w + 7) / 8} * h + 1, 0x5A);
        const uint16_t colour = static_cast<uint16_t>(random());
        switch (below(5)) {
            case 0:
                device.fillRectangle(x, y, w, h, colour);
                break;
            case 1:
                device.putPattern(x, y, w, h, words.data());
                break;
            case 2:
                device.putBitPattern(x, y, w, h, bits.data(), colour, 0x0000);
                break;
            case 3:
                device.fillRectangle(x, y, w, h, colour, 0.3);
                break;
            default:
                device.dot(x, y, colour);
                break;
        }
        if (below(3) != 0) continue;
        const vorda::RowSpan span = device.takeChangedRows();
        for (int row = 0; row < kSide; ++row) {
            const bool inside = row >= span.first && row < span.end;
            for (int column = 0; column < kSide; ++column) {
                const int i = row * kSide + column;
                if (!inside) {
                    ASSERT_EQ(shown[i], device.buffer[i])
                        << "call " << n << ": row " << row << " changed outside the span "
                        << span.first << " to " << span.end;
                }
                shown[i] = device.buffer[i];
            }
        }
    }
}

}  // namespace
