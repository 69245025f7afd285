// The single-object registries, the base event manager and the device's own fields.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "HeadlessDevice.h"
#include "RecordingDevice.h"
#include "vgl.h"

namespace {

const char* const kNames[] = {"openGL", "something else", "", nullptr};

TEST(Registries, DeviceManagerHandsOutItsDeviceForAnyName) {
    vorda::DefaultGraphicDeviceManager manager;
    for (const char* name : kNames) EXPECT_EQ(nullptr, manager.lookupDevice(name));
    CallLog log;
    RecordingDevice first(log), second(log);
    manager.setDevice(&first);
    for (const char* name : kNames) EXPECT_EQ(&first, manager.lookupDevice(name));
    manager.setDevice(&second);
    for (const char* name : kNames) EXPECT_EQ(&second, manager.lookupDevice(name));
}

TEST(Registries, FontManagerHandsOutItsTableForAnyName) {
    vorda::DefaultFontManager manager;
    for (const char* name : kNames) EXPECT_EQ(nullptr, manager.lookupFontTable(name));
    vorda::FontTable first("first", 6, 8, nullptr), second("second", 8, 8, nullptr);
    manager.setFontTable(&first);
    for (const char* name : kNames) EXPECT_EQ(&first, manager.lookupFontTable(name));
    manager.setFontTable(&second);
    for (const char* name : kNames) EXPECT_EQ(&second, manager.lookupFontTable(name));
}

class CountingListener : public vorda::KeyboardListener {
  public:
    void keyPressed(char, int) override {}
};

class PlainEventManager : public vorda::EventManager {
  public:
    void doEventLoop() override {}
    void msleep(unsigned int) override {}
};

TEST(Registries, EventManagerStoresTheLatestListenerNullIncluded) {
    PlainEventManager events;
    EXPECT_EQ(nullptr, events.keyboardListener);
    CountingListener a, b;
    events.setKeyboardListener(&a);
    EXPECT_EQ(&a, events.keyboardListener);
    events.setKeyboardListener(&b);
    EXPECT_EQ(&b, events.keyboardListener);
    events.setKeyboardListener(nullptr);
    EXPECT_EQ(nullptr, events.keyboardListener);
}

TEST(GraphicDeviceFields, TheConstructorStoresItsArgumentsInOrder) {
    static const char panelName[] = "panel";
    HeadlessDevice headless(40, 30);
    EXPECT_STREQ("headless", headless.name);
    EXPECT_EQ(40, headless.width);
    EXPECT_EQ(30, headless.height);
    EXPECT_EQ(0x100u, headless.packedWord);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 30, 30}),
              std::vector<int32_t>(headless.extra, headless.extra + 4));
    EXPECT_EQ(vorda::GraphicFunction::RGB565, headless.colorType);

    struct Named : vorda::GraphicDevice {
        Named()
            : GraphicDevice(panelName, 1, 2, 3, 4, 5, 6, -7, 8, -9, 10,
                            vorda::GraphicFunction::UnknownColor) {}
        void dot(int, int, unsigned int) override {}
        void fillRectangle(int, int, unsigned int, unsigned int, unsigned int) override {}
        void putPattern(int, int, unsigned int, unsigned int, void*) override {}
        void getPattern(int, int, unsigned int, unsigned int, void*) override {}
        void putBitPattern(int, int, unsigned int, unsigned int, const unsigned char*, unsigned int,
                           unsigned int) override {}
        void repaint() override {}
        void backlight(bool) override {}
        void fillRectangle(int, int, unsigned int, unsigned int, unsigned int, double) override {}
        void putPattern(int, int, unsigned int, unsigned int, void*, double) override {}
        void putPattern(int, int, unsigned int, unsigned int, void*, double*) override {}
        void putBitPattern(int, int, unsigned int, unsigned int, const unsigned char*, unsigned int,
                           double, unsigned int, double) override {}
    } named;
    EXPECT_EQ(panelName, named.name);  // the pointer itself: the text is not copied
    EXPECT_EQ(5, named.width);
    EXPECT_EQ(6, named.height);
    EXPECT_EQ((std::vector<int32_t>{-7, 8, -9, 10}),
              std::vector<int32_t>(named.extra, named.extra + 4));
    EXPECT_EQ(vorda::GraphicFunction::UnknownColor, named.colorType);
}

// u1 bits 0-1 -> 0-1, u2 bits 2-3 -> 4-5, u3 bits 4-9 -> 8-13, u4 bits 10-15 -> 20-25.
TEST(GraphicDeviceFields, PackedWord) {
    struct Case {
        unsigned int u1, u2, u3, u4;
        uint32_t packed;
    };
    const Case cases[] = {
        {0, 0, 19, 0, 0x100},
        {0, 0, 0, 0, 0},
        {3, 0, 0, 0, 0x3},
        {4, 3, 15, 0x3FF, 0},  // every bit outside the four fields
        {0, 0xC, 0, 0, 0x30},
        {0, 0, 0x3F0, 0, 0x3F00},
        {0, 0, 0, 0xFC00, 0x3F00000},
        {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0x3F03F33},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.packed, vorda::GraphicDevice::packWord(c.u1, c.u2, c.u3, c.u4))
            << c.u1 << " " << c.u2 << " " << c.u3 << " " << c.u4;
}

TEST(GraphicDeviceFields, SetDeviceStatusAnswersOneAndChangesNothing) {
    HeadlessDevice device(16, 8);
    device.fillRectangle(2, 2, 4, 4, 0x1234);
    const std::vector<uint16_t> before(device.buffer, device.buffer + 16 * 8);
    const uint32_t lineLength = device.lineBufferLength;
    for (unsigned int status : {0u, 1u, 2u, 0x100u, 0xFFFFFFFFu}) {
        EXPECT_EQ(1, device.setDeviceStatus(status));
    }
    EXPECT_EQ(before, std::vector<uint16_t>(device.buffer, device.buffer + 16 * 8));
    EXPECT_EQ(lineLength, device.lineBufferLength);
    EXPECT_EQ(0x100u, device.packedWord);
    EXPECT_EQ(16, device.width);
    EXPECT_EQ(8, device.height);
}

}  // namespace
