// The facade: every drawing call reaches the registered device unchanged between lock
// and unlock, the opacity shortcuts of the one-opacity operations, and the event calls
// that go to the registered event manager.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "HeadlessDevice.h"
#include "RecordingDevice.h"
#include "vgl.h"

using vorda::GraphicFunction;
using vorda::GraphicInfo;

namespace {

using Lines = std::vector<std::string>;

class FacadeTest : public ::testing::Test {
  protected:
    FacadeTest() : device(log), events(log) {
        devices.setDevice(&device);
        fonts.setFontTable(&font);
        GraphicInfo::setGraphicDeviceManager(&devices);
        GraphicInfo::setFontManager(&fonts);
        GraphicInfo::setEventManager(&events);
    }
    ~FacadeTest() override {
        GraphicInfo::setGraphicDeviceManager(nullptr);
        GraphicInfo::setFontManager(nullptr);
        GraphicInfo::setEventManager(nullptr);
    }

    CallLog log;
    RecordingDevice device;
    LoggingEventManager events;
    vorda::DefaultGraphicDeviceManager devices;
    vorda::DefaultFontManager fonts;
    vorda::FontTable font{"test", 6, 8, nullptr};
};

uint16_t pattern[6] = {1, 2, 3, 4, 5, 6};
const unsigned char bits[2] = {0xA0, 0x50};
double opacities[6] = {0.1, 0.2, 0.3, 0.4, 0.5, 0.6};

struct SlotCase {
    const char* name;
    std::function<void(GraphicFunction&)> call;
    std::string deviceCall;
};

std::vector<SlotCase> everySlot() {
    const std::string p = pointerText(pattern);
    const std::string b = pointerText(bits);
    const std::string o = pointerText(opacities);
    return {
        {"dot", [](GraphicFunction& g) { g.dot(3, 4, 0x1F800); }, "0 dot 3 4 129024"},
        {"fillRectangle", [](GraphicFunction& g) { g.fillRectangle(1, 2, 30, 40, 0xF81F); },
         "1 fillRectangle 1 2 30 40 63519"},
        {"putPattern", [](GraphicFunction& g) { g.putPattern(5, 6, 3, 2, pattern); },
         "2 putPattern 5 6 3 2 " + p},
        {"getPattern", [](GraphicFunction& g) { g.getPattern(7, 8, 2, 3, pattern); },
         "3 getPattern 7 8 2 3 " + p},
        {"putBitPattern",
         [](GraphicFunction& g) { g.putBitPattern(9, 10, 4, 2, bits, 0xFFFF, 0x07E0); },
         "4 putBitPattern 9 10 4 2 " + b + " 65535 2016"},
        {"repaint", [](GraphicFunction& g) { g.repaint(); }, "5 repaint"},
        {"backlight on", [](GraphicFunction& g) { g.backlight(true); }, "6 backlight on"},
        {"backlight off", [](GraphicFunction& g) { g.backlight(false); }, "6 backlight off"},
        {"blended fillRectangle",
         [](GraphicFunction& g) { g.fillRectangle(11, 12, 13, 14, 0x001F, 0.25); },
         "7 fillRectangle 11 12 13 14 31 0.25"},
        {"blended putPattern",
         [](GraphicFunction& g) { g.putPattern(15, 16, 3, 2, pattern, 0.75); },
         "8 putPattern 15 16 3 2 " + p + " 0.75"},
        {"putPattern with opacities",
         [](GraphicFunction& g) { g.putPattern(17, 18, 3, 2, pattern, opacities); },
         "9 putPattern 17 18 3 2 " + p + " " + o},
        {"blended putBitPattern",
         [](GraphicFunction& g) {
             g.putBitPattern(19, 20, 4, 2, bits, 0xF800, 0.5, 0x001F, 0.125);
         },
         "10 putBitPattern 19 20 4 2 " + b + " 63488 0.5 31 0.125"},
    };
}

TEST_F(FacadeTest, EveryDrawingCallReachesTheDeviceUnchangedBetweenLockAndUnlock) {
    LoggingGraphicInfo info(log, "openGL");
    for (const SlotCase& slot : everySlot()) {
        log.lines.clear();
        slot.call(info);
        EXPECT_EQ((Lines{"lock", slot.deviceCall, "unlock"}), log.lines) << slot.name;
    }
}

TEST_F(FacadeTest, ConstructionFindsTheDeviceAndTheFontAndStoresTheGeometry) {
    GraphicInfo info("any name", 100, 90, 5, 7);
    EXPECT_EQ(&device, info.device);
    EXPECT_EQ(&font, info.fontTable);
    EXPECT_EQ(5, info.x);
    EXPECT_EQ(7, info.y);
    EXPECT_EQ(100u, info.width);
    EXPECT_EQ(90u, info.height);
    EXPECT_EQ(nullptr, info.keyboardListener);
    EXPECT_EQ(nullptr, info.pointerListener);
}

TEST_F(FacadeTest, AFacadeKeepsWhatItFoundWhateverIsRegisteredLater) {
    GraphicInfo info("openGL", 128, 128, 0, 0);
    CallLog otherLog;
    RecordingDevice other(otherLog);
    vorda::FontTable otherFont("other", 8, 8, nullptr);
    devices.setDevice(&other);
    fonts.setFontTable(&otherFont);
    info.dot(1, 1, 1);
    EXPECT_EQ(&device, info.device);
    EXPECT_EQ(&font, info.fontTable);
    EXPECT_EQ((Lines{"0 dot 1 1 1"}), log.lines);
    EXPECT_TRUE(otherLog.lines.empty());
}

TEST_F(FacadeTest, NoOffsetIsAdded) {
    LoggingGraphicInfo info(log, "openGL", 5, 7);
    info.dot(0, 0, 0xFFFF);
    info.fillRectangle(0, 0, 2, 2, 0x07E0);
    EXPECT_EQ((Lines{"lock", "0 dot 0 0 65535", "unlock", "lock", "1 fillRectangle 0 0 2 2 2016",
                     "unlock"}),
              log.lines);

    HeadlessDevice screen;
    devices.setDevice(&screen);
    GraphicInfo onScreen("openGL", 128, 128, 5, 7);
    onScreen.dot(0, 0, 0xFFFF);
    EXPECT_EQ(0xFFFF, screen.pixel(0, 0));
    EXPECT_EQ(0x0000, screen.pixel(5, 7));
}

// Only the two one-opacity operations: exactly 1 draws opaque, exactly 0 (either sign)
// does nothing at all; every other value, NaN among them, is blended.
struct OpacityCase {
    double opacity;
    Lines fill;
    Lines pattern;
};

TEST_F(FacadeTest, OneOpacityShortcuts) {
    const std::string p = pointerText(pattern);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double justBelowOne = std::nextafter(1.0, 0.0);
    const double tiny = std::numeric_limits<double>::denorm_min();
    const std::vector<OpacityCase> cases = {
        {1.0,
         {"lock", "1 fillRectangle 1 2 3 4 31", "unlock"},
         {"lock", "2 putPattern 1 2 3 2 " + p, "unlock"}},
        {0.0, {}, {}},
        {-0.0, {}, {}},
        {0.5,
         {"lock", "7 fillRectangle 1 2 3 4 31 0.5", "unlock"},
         {"lock", "8 putPattern 1 2 3 2 " + p + " 0.5", "unlock"}},
        {nan,
         {"lock", "7 fillRectangle 1 2 3 4 31 nan", "unlock"},
         {"lock", "8 putPattern 1 2 3 2 " + p + " nan", "unlock"}},
        {justBelowOne,
         {"lock", "7 fillRectangle 1 2 3 4 31 " + opacityText(justBelowOne), "unlock"},
         {"lock", "8 putPattern 1 2 3 2 " + p + " " + opacityText(justBelowOne), "unlock"}},
        {tiny,
         {"lock", "7 fillRectangle 1 2 3 4 31 " + opacityText(tiny), "unlock"},
         {"lock", "8 putPattern 1 2 3 2 " + p + " " + opacityText(tiny), "unlock"}},
    };
    LoggingGraphicInfo info(log, "openGL");
    for (const OpacityCase& c : cases) {
        log.lines.clear();
        info.fillRectangle(1, 2, 3, 4, 0x001F, c.opacity);
        EXPECT_EQ(c.fill, log.lines) << "fillRectangle at opacity " << c.opacity;
        log.lines.clear();
        info.putPattern(1, 2, 3, 2, pattern, c.opacity);
        EXPECT_EQ(c.pattern, log.lines) << "putPattern at opacity " << c.opacity;
    }
}

TEST_F(FacadeTest, PerPixelOpacityAndBlendedBitPatternHaveNoShortcut) {
    double none[6] = {0, 0, 0, 0, 0, 0};
    double full[6] = {1, 1, 1, 1, 1, 1};
    LoggingGraphicInfo info(log, "openGL");
    for (double* o : {none, full}) {
        log.lines.clear();
        info.putPattern(0, 0, 3, 2, pattern, o);
        EXPECT_EQ(
            (Lines{"lock", "9 putPattern 0 0 3 2 " + pointerText(pattern) + " " + pointerText(o),
                   "unlock"}),
            log.lines);
    }
    for (double opacity : {0.0, 1.0}) {
        log.lines.clear();
        info.putBitPattern(0, 0, 4, 2, bits, 1, opacity, 2, opacity);
        const std::string o = opacityText(opacity);
        EXPECT_EQ(
            (Lines{"lock", "10 putBitPattern 0 0 4 2 " + pointerText(bits) + " 1 " + o + " 2 " + o,
                   "unlock"}),
            log.lines);
    }
}

TEST_F(FacadeTest, OpacityShortcutsOnTheFrameBuffer) {
    HeadlessDevice screen;
    devices.setDevice(&screen);
    GraphicInfo info("openGL", 128, 128, 0, 0);
    uint16_t white[4] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

    info.fillRectangle(0, 0, 2, 2, 0xF800, 1.0);
    info.putPattern(2, 0, 2, 2, white, 1.0);
    EXPECT_EQ(0xF800, screen.pixel(1, 1));
    EXPECT_EQ(0xFFFF, screen.pixel(3, 1));

    info.fillRectangle(0, 0, 4, 2, 0x001F, 0.0);
    info.putPattern(0, 0, 2, 2, white, 0.0);
    EXPECT_EQ(0xF800, screen.pixel(0, 0));
    EXPECT_EQ(0xFFFF, screen.pixel(2, 0));

    info.fillRectangle(0, 0, 2, 2, 0x0000, 0.5);  // red 31 halved, truncated
    EXPECT_EQ(15u << 11, screen.pixel(0, 0));
}

TEST_F(FacadeTest, MsleepRepaintsBeforeAndAfterThePause) {
    LoggingGraphicInfo info(log, "openGL");
    for (unsigned int ms : {0u, 100u}) {
        log.lines.clear();
        info.msleep(ms);
        EXPECT_EQ((Lines{"lock", "5 repaint", "unlock", "msleep " + integerText(ms), "lock",
                         "5 repaint", "unlock"}),
                  log.lines);
    }
}

class LoggingPauseListener : public vorda::PauseListener {
  public:
    explicit LoggingPauseListener(CallLog& log) : log(log) {}
    void pauseBegins(unsigned int milliseconds) override {
        log.add("pauseBegins " + integerText(milliseconds));
    }

  private:
    CallLog& log;
};

// The listener hears of the pause when its frame is on the screen, before the wait; the
// facade's own listener, not the event manager's.
TEST_F(FacadeTest, ThePauseListenerIsToldOnceTheFrameIsShownAndBeforeTheWait) {
    LoggingGraphicInfo info(log, "openGL");
    LoggingPauseListener listener(log);
    info.setPauseListener(&listener);
    info.msleep(40);
    EXPECT_EQ((Lines{"lock", "5 repaint", "unlock", "pauseBegins 40", "msleep 40", "lock",
                     "5 repaint", "unlock"}),
              log.lines);

    log.lines.clear();
    info.setPauseListener(nullptr);
    info.msleep(5);
    EXPECT_EQ((Lines{"lock", "5 repaint", "unlock", "msleep 5", "lock", "5 repaint", "unlock"}),
              log.lines);

    GraphicInfo other("openGL", 128, 128, 0, 0);
    EXPECT_EQ(nullptr, other.pauseListener) << "a new facade has no pause listener";
}

class NullListener : public vorda::KeyboardListener {
  public:
    void keyPressed(char, int) override {}
};

class NullPointerListener : public vorda::PointerListener {
  public:
    void pointerPressed(int, int) override {}
};

TEST_F(FacadeTest, EventCallsGoToTheRegisteredEventManager) {
    LoggingGraphicInfo info(log, "openGL");
    NullListener listener;
    info.setKeyboardListener(&listener);
    EXPECT_EQ(&listener, events.keyboardListener);
    EXPECT_EQ(nullptr, info.keyboardListener);

    // Reached through the EventManager base as well, and not bracketed by lock.
    vorda::EventManager& asEvents = info;
    log.lines.clear();
    asEvents.setKeyboardListener(nullptr);
    asEvents.doEventLoop();
    asEvents.msleep(3);
    EXPECT_EQ(nullptr, events.keyboardListener);
    EXPECT_EQ(nullptr, info.keyboardListener);
    EXPECT_EQ((Lines{"setKeyboardListener " + pointerText(nullptr), "doEventLoop", "lock",
                     "5 repaint", "unlock", "msleep 3", "lock", "5 repaint", "unlock"}),
              log.lines);
}

TEST_F(FacadeTest, ThePointerListenerGoesToTheRegisteredEventManager) {
    GraphicInfo info("openGL", 128, 128, 0, 0);
    NullPointerListener listener;
    info.setPointerListener(&listener);
    EXPECT_EQ(&listener, events.pointerListener);
    EXPECT_EQ(nullptr, info.pointerListener);
    info.setPointerListener(nullptr);
    EXPECT_EQ(nullptr, events.pointerListener);
}

TEST_F(FacadeTest, AReplacedEventManagerServesEveryLaterEventCall) {
    GraphicInfo info("openGL", 128, 128, 0, 0);
    CallLog otherLog;
    LoggingEventManager other(otherLog);
    GraphicInfo::setEventManager(&other);
    info.doEventLoop();
    info.msleep(7);
    EXPECT_EQ((Lines{"doEventLoop", "msleep 7"}), otherLog.lines);
    EXPECT_EQ((Lines{"5 repaint", "5 repaint"}), log.lines);
}

}  // namespace
