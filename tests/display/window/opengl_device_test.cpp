// The window device and its event manager, linked against a recording GLUT and OpenGL:
// the calls the constructor makes, what a repaint sends for each pixel (and for a
// window the user has made larger), and how typed keys reach the listener.
#include <GL/freeglut.h>
#include <gtest/gtest.h>
#include <sys/time.h>

#include <chrono>
#include <csignal>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FakeGlut.h"
#include "vglOpenGLDevice.h"

using vorda::OpenGLEventManager;
using vorda::vglOpenGLDevice;

namespace {

using Calls = std::vector<GlCall>;

constexpr double kRedUnit = 1 << 26;    // 5-bit red and blue values land in bits 30-26
constexpr double kGreenUnit = 1 << 25;  // the 6-bit green value in bits 30-25

GlCall colour(double r, double g, double b) {
    return {"glColor3i", {r * kRedUnit, g * kGreenUnit, b * kRedUnit}};
}
GlCall vertex(int x, int y) {
    return {"glVertex2i", {double(x), double(y)}};
}

class WindowDevice : public ::testing::Test {
  protected:
    WindowDevice() { fake_glut::reset(); }
    ~WindowDevice() override {
        vglOpenGLDevice::theOpenGLEventManager.setKeyboardListener(nullptr);
        vglOpenGLDevice::theOpenGLEventManager.setPointerListener(nullptr);
    }

    // A device built as the program builds it, with its construction calls forgotten.
    vglOpenGLDevice& openWindow() {
        device = std::make_unique<vglOpenGLDevice>("openGL", 128, 128, argc, argv);
        fake_glut::calls.clear();
        return *device;
    }

    char program[8] = "dadex";
    char* argv[2] = {program, nullptr};
    int argc = 1;
    std::unique_ptr<vglOpenGLDevice> device;
};

TEST_F(WindowDevice, ConstructorMakesTheWindowCallsInOrder) {
    fake_glut::windowIdToReturn = 7;
    vglOpenGLDevice window("openGL", 128, 128, argc, argv);
    // The window's size comes before GLUT reads the command line, so that -geometry
    // can replace it.
    const Calls expected = {
        {"glutInitWindowSize", {128, 128}},
        {"glutInit", {1}},
        {"glutInitDisplayMode", {0}},
        {"glutCreateWindow", {}},
        {"glViewport", {0, 0, 128, 128}},
        {"glLoadIdentity", {}},
        {"glOrtho", {-1, 128, -128, 1, -1, 1}},
        {"glClearColor", {0, 0, 0, 0}},
        {"glRotated", {180, 0, 0, 1}},
        {"glRotated", {180, 0, 1, 0}},
        {"glutDisplayFunc", {}},
        {"glutReshapeFunc", {}},
        {"glutSetOption", {GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT}},
        {"glutCloseFunc", {}},
    };
    EXPECT_EQ(expected, fake_glut::calls);
    EXPECT_EQ("openGL", fake_glut::windowTitle);
    EXPECT_EQ(&vglOpenGLDevice::display, fake_glut::displayCallback);
    EXPECT_EQ(&vglOpenGLDevice::reshape, fake_glut::reshapeCallback);
    EXPECT_NE(nullptr, fake_glut::closeCallback);
    EXPECT_EQ(7, window.windowId);
    EXPECT_EQ(&window, vglOpenGLDevice::theDevice);
}

TEST_F(WindowDevice, FrameBufferPartIsBuiltAsTheDisplayDevice) {
    vglOpenGLDevice window("panel", 64, 32, argc, argv);
    EXPECT_STREQ("panel", window.name);
    EXPECT_EQ(0x100u, window.packedWord);
    EXPECT_EQ(64, window.width);
    EXPECT_EQ(32, window.height);
    EXPECT_EQ((std::vector<int32_t>{0, 0, 32, 32}),
              std::vector<int32_t>(window.extra, window.extra + 4));
    EXPECT_EQ(vorda::GraphicFunction::RGB565, window.colorType);
    EXPECT_EQ(std::vector<uint16_t>(64 * 32, 0),
              std::vector<uint16_t>(window.buffer, window.buffer + 64 * 32));
    EXPECT_EQ((GlCall{"glutInitWindowSize", {64, 32}}), fake_glut::calls[0]);
    EXPECT_EQ((GlCall{"glOrtho", {-1, 64, -32, 1, -1, 1}}), fake_glut::calls[6]);
}

TEST_F(WindowDevice, GlutMayTakeItsOptionsOutOfTheCommandLine) {
    fake_glut::argcAfterInit = 0;
    argc = 3;
    vglOpenGLDevice window("openGL", 128, 128, argc, argv);
    EXPECT_EQ((GlCall{"glutInit", {3}}), fake_glut::calls[1]);
    EXPECT_EQ(0, argc);
}

TEST_F(WindowDevice, EachNewDeviceBecomesTheOneDrawn) {
    vglOpenGLDevice first("first", 8, 8, argc, argv);
    EXPECT_EQ(&first, vglOpenGLDevice::theDevice);
    vglOpenGLDevice second("second", 8, 8, argc, argv);
    EXPECT_EQ(&second, vglOpenGLDevice::theDevice);
}

TEST_F(WindowDevice, RepaintSendsEveryPixelAsAPointRowByRow) {
    vglOpenGLDevice& window = openWindow();
    window.repaint();
    const Calls& calls = fake_glut::calls;
    ASSERT_EQ(2u + 2u * 128u * 128u + 2u, calls.size());
    EXPECT_EQ((GlCall{"glClear", {GL_COLOR_BUFFER_BIT}}), calls[0]);
    EXPECT_EQ((GlCall{"glBegin", {GL_POINTS}}), calls[1]);
    for (int i = 0, k = 2; i < 128; ++i)
        for (int j = 0; j < 128; ++j, k += 2) {
            ASSERT_EQ(colour(0, 0, 0), calls[k]) << "black right after construction";
            ASSERT_EQ(vertex(j, i), calls[k + 1]);
        }
    EXPECT_EQ((GlCall{"glEnd", {}}), calls[calls.size() - 2]);
    EXPECT_EQ((GlCall{"glFlush", {}}), calls.back());
}

TEST_F(WindowDevice, ColourWordsAreWidenedIntoTheTopBitsOfEachChannel) {
    struct Case {
        int x, y;
        unsigned int word;
        GlCall sent;
    };
    const Case cases[] = {
        {0, 0, 0xFFFF, colour(31, 63, 31)}, {1, 0, 0xF800, colour(31, 0, 0)},
        {2, 0, 0x001F, colour(0, 0, 31)},   {3, 0, 0x0000, colour(0, 0, 0)},
        {5, 3, 0x07E0, colour(0, 63, 0)},   {127, 127, 0x8410, colour(16, 32, 16)},
        {64, 9, 0x0821, colour(1, 1, 1)},
    };
    vglOpenGLDevice& window = openWindow();
    for (const Case& c : cases) window.dot(c.x, c.y, c.word);
    vglOpenGLDevice::display();
    for (const Case& c : cases) {
        const size_t k = 2 + 2 * static_cast<size_t>(c.y * 128 + c.x);
        EXPECT_EQ(c.sent, fake_glut::calls[k]) << "pixel " << c.x << "," << c.y;
        EXPECT_EQ(vertex(c.x, c.y), fake_glut::calls[k + 1]);
    }
}

TEST_F(WindowDevice, BacklightChangesNothing) {
    vglOpenGLDevice& window = openWindow();
    window.fillRectangle(0, 0, 4, 4, 0x1234);
    const std::vector<uint16_t> before(window.buffer, window.buffer + 128 * 128);
    window.backlight(true);
    window.backlight(false);
    EXPECT_TRUE(fake_glut::calls.empty());
    EXPECT_EQ(before, std::vector<uint16_t>(window.buffer, window.buffer + 128 * 128));
}

// A window of another size than the display shows it scaled by the largest whole factor
// that fits, centred on black; a window too small for that shows the top-left part.
struct ScaleCase {
    int windowWidth, windowHeight;
    int factor, left, top;
};

void PrintTo(const ScaleCase& c, std::ostream* out) {
    *out << c.windowWidth << " x " << c.windowHeight << " window";
}

class ScaledWindow : public WindowDevice, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaledWindow, EachPixelBecomesAWholeSquare) {
    const ScaleCase c = GetParam();
    vglOpenGLDevice& window = openWindow();
    window.dot(0, 0, 0xFFFF);
    window.dot(5, 3, 0xF800);
    window.dot(127, 127, 0x001F);
    fake_glut::reshapeCallback(c.windowWidth, c.windowHeight);
    fake_glut::calls.clear();
    window.repaint();

    const Calls& calls = fake_glut::calls;
    const Calls prologue = {
        {"glViewport", {0, 0, double(c.windowWidth), double(c.windowHeight)}},
        {"glMatrixMode", {GL_PROJECTION}},
        {"glPushMatrix", {}},
        {"glLoadIdentity", {}},
        {"glOrtho", {0, double(c.windowWidth), double(c.windowHeight), 0, -1, 1}},
        {"glMatrixMode", {GL_MODELVIEW}},
        {"glPushMatrix", {}},
        {"glLoadIdentity", {}},
        {"glClear", {GL_COLOR_BUFFER_BIT}},
        {"glBegin", {GL_QUADS}},
    };
    // The constructor's matrices and viewport are back in place afterwards.
    const Calls epilogue = {
        {"glEnd", {}},
        {"glPopMatrix", {}},
        {"glMatrixMode", {GL_PROJECTION}},
        {"glPopMatrix", {}},
        {"glMatrixMode", {GL_MODELVIEW}},
        {"glViewport", {0, 0, 128, 128}},
        {"glFlush", {}},
    };
    ASSERT_EQ(prologue.size() + 5u * 128u * 128u + epilogue.size(), calls.size());
    EXPECT_EQ(prologue, Calls(calls.begin(), calls.begin() + prologue.size()));
    EXPECT_EQ(epilogue, Calls(calls.end() - epilogue.size(), calls.end()));

    struct Pixel {
        int x, y;
        GlCall colour;
    };
    const Pixel pixels[] = {{0, 0, colour(31, 63, 31)},
                            {5, 3, colour(31, 0, 0)},
                            {6, 3, colour(0, 0, 0)},
                            {127, 127, colour(0, 0, 31)}};
    for (const Pixel& p : pixels) {
        const size_t k = prologue.size() + 5 * static_cast<size_t>(p.y * 128 + p.x);
        const int left = c.left + p.x * c.factor;
        const int top = c.top + p.y * c.factor;
        const int f = c.factor;
        EXPECT_EQ((Calls{p.colour, vertex(left, top), vertex(left + f, top),
                         vertex(left + f, top + f), vertex(left, top + f)}),
                  Calls(calls.begin() + k, calls.begin() + k + 5))
            << "display pixel " << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScaledWindow,
    ::testing::Values(ScaleCase{256, 256, 2, 0, 0}, ScaleCase{256, 300, 2, 0, 22},
                      ScaleCase{300, 400, 2, 22, 72}, ScaleCase{384, 384, 3, 0, 0},
                      ScaleCase{639, 520, 4, 63, 4}, ScaleCase{129, 128, 1, 0, 0},
                      ScaleCase{200, 100, 1, 36, 0}, ScaleCase{100, 60, 1, 0, 0}),
    [](const ::testing::TestParamInfo<ScaleCase>& info) {
        return std::to_string(info.param.windowWidth) + "x" +
               std::to_string(info.param.windowHeight);
    });

TEST_F(WindowDevice, AWindowOfUnknownSizeIsDrawnOnePixelPerPixel) {
    vglOpenGLDevice& window = openWindow();
    fake_glut::reshapeCallback(0, 0);
    fake_glut::calls.clear();
    window.repaint();
    ASSERT_EQ(2u + 2u * 128u * 128u + 2u, fake_glut::calls.size());
    EXPECT_EQ((GlCall{"glBegin", {GL_POINTS}}), fake_glut::calls[1]);
}

TEST_F(WindowDevice, AResizeShowsFromTheNextRepaintWithoutAskingGlutTheSize) {
    vglOpenGLDevice& window = openWindow();
    fake_glut::reshapeCallback(256, 256);
    EXPECT_TRUE(fake_glut::calls.empty()) << "the new size is kept, nothing drawn yet";
    window.repaint();
    ASSERT_FALSE(fake_glut::calls.empty());
    EXPECT_EQ((GlCall{"glViewport", {0, 0, 256, 256}}), fake_glut::calls[0]);
    fake_glut::calls.clear();
    fake_glut::reshapeCallback(128, 128);
    window.repaint();
    EXPECT_EQ((GlCall{"glBegin", {GL_POINTS}}), fake_glut::calls[1]) << "back to one to one";
}

// Nothing is drawn into a window larger than the largest drawn (4096 x 4096, or the
// driver's largest viewport where that is smaller): such a window is given back the
// largest size drawn, nothing is drawn until GLUT reports that size, and then the picture
// fits in it.
TEST_F(WindowDevice, AWindowLargerThanTheLargestDrawnIsGivenBackThatSize) {
    struct Case {
        int limitWidth, limitHeight, windowWidth, windowHeight;
        int givenWidth, givenHeight, factor, left, top;
    };
    const Case cases[] = {
        {16384, 16384, 32767, 32767, 4096, 4096, 32, 0, 0},
        {16384, 16384, 16384, 16384, 4096, 4096, 32, 0, 0},
        {16384, 16384, 4097, 300, 4096, 300, 2, 1920, 22},
        {1000, 1000, 2000, 600, 1000, 600, 4, 244, 44},
    };
    for (const Case& c : cases) {
        fake_glut::reset();
        fake_glut::maxViewportWidth = c.limitWidth;
        fake_glut::maxViewportHeight = c.limitHeight;
        vglOpenGLDevice& window = openWindow();
        window.dot(0, 0, 0xFFFF);
        const std::string where = std::to_string(c.windowWidth) + " x " +
                                  std::to_string(c.windowHeight) + " window, driver limit " +
                                  std::to_string(c.limitWidth);
        fake_glut::reshapeCallback(c.windowWidth, c.windowHeight);
        window.repaint();
        EXPECT_EQ((Calls{{"resizeWindow", {double(c.givenWidth), double(c.givenHeight)}}}),
                  fake_glut::calls)
            << where << ": nothing drawn";

        fake_glut::calls.clear();
        fake_glut::reshapeCallback(c.givenWidth, c.givenHeight);
        window.repaint();
        const Calls& calls = fake_glut::calls;
        ASSERT_LT(15u, calls.size()) << where;
        EXPECT_EQ((GlCall{"glViewport", {0, 0, double(c.givenWidth), double(c.givenHeight)}}),
                  calls[0])
            << where;
        EXPECT_EQ(
            (Calls{colour(31, 63, 31), vertex(c.left, c.top), vertex(c.left + c.factor, c.top),
                   vertex(c.left + c.factor, c.top + c.factor), vertex(c.left, c.top + c.factor)}),
            Calls(calls.begin() + 10, calls.begin() + 15))
            << where << ": display pixel 0,0";
    }
}

// The driver sizes its buffer for the window as it is made: a size asked for on the
// command line larger than the largest drawn is made that large.
TEST_F(WindowDevice, AWindowAskedLargerThanTheLargestDrawnIsMadeThatLarge) {
    struct Case {
        int askedWidth, askedHeight, madeWidth, madeHeight;
    };
    for (const Case& c : {Case{32767, 32767, 4096, 4096}, Case{65535, 300, 4096, 300},
                          Case{200, 4097, 200, 4096}}) {
        fake_glut::reset();
        fake_glut::askedWindowWidth = c.askedWidth;
        fake_glut::askedWindowHeight = c.askedHeight;
        vglOpenGLDevice window("openGL", 128, 128, argc, argv);
        const Calls& calls = fake_glut::calls;
        ASSERT_LT(4u, calls.size());
        EXPECT_EQ((Calls{{"glutInit", {1}},
                         {"glutInitDisplayMode", {0}},
                         {"glutInitWindowSize", {double(c.madeWidth), double(c.madeHeight)}},
                         {"glutCreateWindow", {}}}),
                  Calls(calls.begin() + 1, calls.begin() + 5))
            << c.askedWidth << " x " << c.askedHeight;
        EXPECT_EQ(c.madeWidth, window.windowWidth);
        EXPECT_EQ(c.madeHeight, window.windowHeight);
    }
}

// A window larger than the largest drawn (say, resized so by another program before the
// first repaint) is given back that size before anything is drawn.
TEST_F(WindowDevice, AWindowMadeLargerThanTheLargestDrawnIsGivenBackThatSizeAtTheFirstRepaint) {
    fake_glut::madeWindowWidth = 32767;
    fake_glut::madeWindowHeight = 32767;
    vglOpenGLDevice& window = openWindow();
    EXPECT_EQ(32767, window.windowWidth);
    window.repaint();
    EXPECT_EQ((Calls{{"resizeWindow", {4096, 4096}}}), fake_glut::calls) << "nothing drawn";

    fake_glut::calls.clear();
    fake_glut::reshapeCallback(4096, 4096);
    window.repaint();
    ASSERT_FALSE(fake_glut::calls.empty());
    EXPECT_EQ((GlCall{"glViewport", {0, 0, 4096, 4096}}), fake_glut::calls[0]);
}

TEST_F(WindowDevice, AWindowMadeLargerThanTheDisplayIsDrawnScaledFromTheFirstRepaint) {
    fake_glut::madeWindowWidth = 384;
    fake_glut::madeWindowHeight = 384;
    vglOpenGLDevice& window = openWindow();
    window.repaint();
    ASSERT_FALSE(fake_glut::calls.empty());
    EXPECT_EQ((GlCall{"glViewport", {0, 0, 384, 384}}), fake_glut::calls[0]);
}

TEST_F(WindowDevice, AWindowAsLargeAsTheDriverDrawsIsDrawnAsItIs) {
    fake_glut::maxViewportWidth = 1000;
    fake_glut::maxViewportHeight = 1000;
    vglOpenGLDevice& window = openWindow();
    fake_glut::reshapeCallback(1000, 1000);
    window.repaint();
    ASSERT_FALSE(fake_glut::calls.empty());
    EXPECT_EQ((GlCall{"glViewport", {0, 0, 1000, 1000}}), fake_glut::calls[0]);
}

class KeyRecorder : public vorda::KeyboardListener {
  public:
    void keyPressed(char key, int modifiers) override { keys.push_back({key, modifiers}); }
    struct Key {
        char key;
        int modifiers;
        bool operator==(const Key& o) const { return key == o.key && modifiers == o.modifiers; }
    };
    std::vector<Key> keys;
};

TEST_F(WindowDevice, SetKeyboardListenerStoresItAndRegistersTheCallback) {
    OpenGLEventManager& events = vglOpenGLDevice::theOpenGLEventManager;
    KeyRecorder listener;
    for (vorda::KeyboardListener* l : {static_cast<vorda::KeyboardListener*>(&listener),
                                       static_cast<vorda::KeyboardListener*>(nullptr)}) {
        fake_glut::reset();
        events.setKeyboardListener(l);
        EXPECT_EQ(l, events.keyboardListener);
        EXPECT_EQ((Calls{{"glutKeyboardFunc", {}}, {"glutSpecialFunc", {}}}), fake_glut::calls);
        EXPECT_EQ(&OpenGLEventManager::openGL_KeyFunc, fake_glut::keyboardCallback);
        EXPECT_EQ(&OpenGLEventManager::openGL_SpecialFunc, fake_glut::specialCallback);
    }
}

TEST_F(WindowDevice, KeysReachTheListenerWithTheModifierWord) {
    struct Case {
        int glutModifiers;
        int word;
    };
    const Case cases[] = {
        {0, 0},
        {GLUT_ACTIVE_SHIFT, 1},
        {GLUT_ACTIVE_CTRL, 2},
        {GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL, 3},
        {GLUT_ACTIVE_ALT, 4},
        {GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT, 6},
        {GLUT_ACTIVE_SHIFT | GLUT_ACTIVE_CTRL | GLUT_ACTIVE_ALT, 7},
        {0x08 | GLUT_ACTIVE_SHIFT, 1},  // a state GLUT does not name is not passed on
    };
    KeyRecorder listener;
    vglOpenGLDevice::theOpenGLEventManager.setKeyboardListener(&listener);
    for (const Case& c : cases) {
        listener.keys.clear();
        fake_glut::modifiers = c.glutModifiers;
        OpenGLEventManager::openGL_KeyFunc('a', 17, 99);
        EXPECT_EQ((std::vector<KeyRecorder::Key>{{'a', c.word}}), listener.keys)
            << "GLUT modifiers " << c.glutModifiers;
    }
    listener.keys.clear();
    fake_glut::modifiers = 0;
    OpenGLEventManager::openGL_KeyFunc(13, 0, 0);
    OpenGLEventManager::openGL_KeyFunc(200, 0, 0);
    EXPECT_EQ((std::vector<KeyRecorder::Key>{{'\r', 0}, {static_cast<char>(200), 0}}),
              listener.keys);
}

TEST_F(WindowDevice, LeftAndRightReachTheListenerAsTheCursorKeys) {
    KeyRecorder listener;
    vglOpenGLDevice::theOpenGLEventManager.setKeyboardListener(&listener);
    fake_glut::modifiers = GLUT_ACTIVE_SHIFT;
    OpenGLEventManager::openGL_SpecialFunc(GLUT_KEY_LEFT, 3, 4);
    fake_glut::modifiers = 0;
    OpenGLEventManager::openGL_SpecialFunc(GLUT_KEY_RIGHT, 0, 0);
    for (int other : {GLUT_KEY_UP, GLUT_KEY_DOWN, GLUT_KEY_F1, GLUT_KEY_HOME, GLUT_KEY_PAGE_UP})
        OpenGLEventManager::openGL_SpecialFunc(other, 0, 0);
    EXPECT_EQ((std::vector<KeyRecorder::Key>{{'j', 1}, {'l', 0}}), listener.keys);

    vglOpenGLDevice::theOpenGLEventManager.setKeyboardListener(nullptr);
    fake_glut::modifierQueries = 0;
    OpenGLEventManager::openGL_SpecialFunc(GLUT_KEY_LEFT, 0, 0);
    EXPECT_EQ(0, fake_glut::modifierQueries) << "without a listener the key is dropped unread";
}

class PressRecorder : public vorda::PointerListener {
  public:
    void pointerPressed(int x, int y) override { presses.push_back({x, y}); }
    std::vector<std::pair<int, int>> presses;
};

TEST_F(WindowDevice, SetPointerListenerStoresItAndRegistersTheMouseCallback) {
    OpenGLEventManager& events = vglOpenGLDevice::theOpenGLEventManager;
    PressRecorder listener;
    for (vorda::PointerListener* l : {static_cast<vorda::PointerListener*>(&listener),
                                      static_cast<vorda::PointerListener*>(nullptr)}) {
        fake_glut::reset();
        events.setPointerListener(l);
        EXPECT_EQ(l, events.pointerListener);
        EXPECT_EQ((Calls{{"glutMouseFunc", {}}}), fake_glut::calls);
        EXPECT_EQ(&OpenGLEventManager::openGL_MouseFunc, fake_glut::mouseCallback);
    }
}

// A left press in the window reaches the listener as the display pixel under it: the window's
// enlargement and centring (as the repaints draw them) are undone; the black around the
// picture is no display pixel.
struct ClickCase {
    int windowWidth, windowHeight;
    int clickX, clickY;
    bool reaches;
    int x, y;  // the display pixel, when it reaches the listener
};

TEST_F(WindowDevice, ALeftPressReachesThePointerListenerAsTheDisplayPixelUnderIt) {
    const ClickCase cases[] = {
        // One window pixel per display pixel.
        {128, 128, 0, 0, true, 0, 0},
        {128, 128, 127, 127, true, 127, 127},
        {128, 128, 65, 98, true, 65, 98},
        {128, 128, 128, 5, false, 0, 0},
        {128, 128, 5, 128, false, 0, 0},
        {128, 128, -1, 5, false, 0, 0},
        // Three times: each display pixel is 3 x 3 window pixels.
        {384, 384, 0, 0, true, 0, 0},
        {384, 384, 2, 2, true, 0, 0},
        {384, 384, 3, 5, true, 1, 1},
        {384, 384, 197, 296, true, 65, 98},
        {384, 384, 383, 383, true, 127, 127},
        // Twice, centred at (122, 22) on black in a window wider than tall.
        {500, 300, 121, 100, false, 0, 0},
        {500, 300, 200, 21, false, 0, 0},
        {500, 300, 122, 22, true, 0, 0},
        {500, 300, 123, 23, true, 0, 0},
        {500, 300, 377, 277, true, 127, 127},
        {500, 300, 378, 100, false, 0, 0},
        {500, 300, 200, 278, false, 0, 0},
        // A window too small for the display shows its top-left part, one to one.
        {100, 60, 99, 59, true, 99, 59},
    };
    openWindow();
    PressRecorder listener;
    vglOpenGLDevice::theOpenGLEventManager.setPointerListener(&listener);
    for (const ClickCase& c : cases) {
        fake_glut::reshapeCallback(c.windowWidth, c.windowHeight);
        listener.presses.clear();
        fake_glut::mouseCallback(GLUT_LEFT_BUTTON, GLUT_DOWN, c.clickX, c.clickY);
        const std::vector<std::pair<int, int>> want =
            c.reaches ? std::vector<std::pair<int, int>>{{c.x, c.y}}
                      : std::vector<std::pair<int, int>>{};
        EXPECT_EQ(want, listener.presses)
            << "a click at " << c.clickX << "," << c.clickY << " in a " << c.windowWidth << " x "
            << c.windowHeight << " window";
    }
}

// During a pause GLUT reads nothing: a repaint draws at the newest size waiting in the queue,
// but a click made before that resize waits in front of it and was made in the window as it
// was. It is mapped with the size GLUT last reported, the size in force at its place in the
// queue, which the resize replaces only once GLUT reaches it.
TEST_F(WindowDevice, AClickIsMappedWithTheSizeTheWindowHadWhenItWasMade) {
    using Presses = std::vector<std::pair<int, int>>;
    struct Case {
        const char* what;
        int sizeAtClick, sizeWaiting;
        int clickX, clickY;
        Presses heard;       // what the listener hears of the click
        Presses heardAfter;  // of the same click once GLUT has reported the resize
    };
    const Case cases[] = {
        {"Throw at 3 times, then 2 times", 384, 256, 196, 295, {{65, 98}}, {}},
        {"at 2 times, then 3 times", 256, 384, 130, 130, {{65, 65}}, {{43, 43}}},
        {"the black margin at 3 times, then the picture", 420, 384, 8, 200, {}, {{2, 66}}},
    };
    openWindow();
    PressRecorder listener;
    vglOpenGLDevice::theOpenGLEventManager.setPointerListener(&listener);
    for (const Case& c : cases) {
        fake_glut::reshapeCallback(c.sizeAtClick, c.sizeAtClick);
        fake_glut::pendingWindowWidth = c.sizeWaiting;
        fake_glut::pendingWindowHeight = c.sizeWaiting;
        fake_glut::calls.clear();
        device->repaint();
        ASSERT_FALSE(fake_glut::calls.empty()) << c.what;
        EXPECT_EQ((GlCall{"glViewport", {0, 0, double(c.sizeWaiting), double(c.sizeWaiting)}}),
                  fake_glut::calls[0])
            << c.what << ": the repaint draws at the size waiting";

        listener.presses.clear();
        OpenGLEventManager::openGL_MouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, c.clickX, c.clickY);
        EXPECT_EQ(c.heard, listener.presses) << c.what;

        // GLUT reaches the resize: from then on clicks are mapped with the new size.
        fake_glut::pendingWindowWidth = fake_glut::pendingWindowHeight = -1;
        fake_glut::reshapeCallback(c.sizeWaiting, c.sizeWaiting);
        listener.presses.clear();
        OpenGLEventManager::openGL_MouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, c.clickX, c.clickY);
        EXPECT_EQ(c.heardAfter, listener.presses) << c.what << ", after the resize";
    }
}

TEST_F(WindowDevice, OnlyAPressOfTheLeftButtonWithAListenerReachesIt) {
    openWindow();
    PressRecorder listener;
    vglOpenGLDevice::theOpenGLEventManager.setPointerListener(&listener);
    OpenGLEventManager::openGL_MouseFunc(GLUT_LEFT_BUTTON, GLUT_UP, 10, 10);
    OpenGLEventManager::openGL_MouseFunc(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 10);
    OpenGLEventManager::openGL_MouseFunc(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 10, 10);
    OpenGLEventManager::openGL_MouseFunc(3, GLUT_DOWN, 10, 10);  // the wheel turned
    EXPECT_TRUE(listener.presses.empty());
    OpenGLEventManager::openGL_MouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 11);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{10, 11}}), listener.presses);

    // Without a listener the press is dropped.
    vglOpenGLDevice::theOpenGLEventManager.setPointerListener(nullptr);
    OpenGLEventManager::openGL_MouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 10);
    EXPECT_EQ(1u, listener.presses.size());
}

using WindowDeviceDeathTest = WindowDevice;

TEST_F(WindowDeviceDeathTest, ClosingTheWindowEndsTheProgramWithStatusZero) {
    openWindow();
    ASSERT_NE(nullptr, fake_glut::closeCallback);
    EXPECT_EXIT(fake_glut::closeCallback(), ::testing::ExitedWithCode(0), "");
}

// Ends the program with a status of its own: a key reached it.
class KeyEndsProgram : public vorda::KeyboardListener {
  public:
    void keyPressed(char, int) override { std::exit(3); }
};

// Keys typed ahead each cost a repaint: Escape or the close message behind them must not
// wait until they are worked off.
TEST_F(WindowDeviceDeathTest, AQuitWaitingBehindAKeyEndsTheProgramBeforeTheKeyIsHeard) {
    KeyEndsProgram listener;
    vglOpenGLDevice::theOpenGLEventManager.setKeyboardListener(&listener);
    fake_glut::quitPendingAtCheck = 1;
    EXPECT_EXIT(OpenGLEventManager::openGL_KeyFunc('x', 0, 0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(OpenGLEventManager::openGL_SpecialFunc(GLUT_KEY_LEFT, 0, 0),
                ::testing::ExitedWithCode(0), "");
}

TEST_F(WindowDevice, EachKeyLooksForAQuitOnceBeforeReachingTheListener) {
    KeyRecorder listener;
    vglOpenGLDevice::theOpenGLEventManager.setKeyboardListener(&listener);
    OpenGLEventManager::openGL_KeyFunc('x', 0, 0);
    OpenGLEventManager::openGL_SpecialFunc(GLUT_KEY_RIGHT, 0, 0);
    EXPECT_EQ(2, fake_glut::quitChecks);
    EXPECT_EQ(2u, listener.keys.size());
}

// Ends the program with a status of its own: a press reached it.
class PressEndsProgram : public vorda::PointerListener {
  public:
    void pointerPressed(int, int) override { std::exit(3); }
};

// Each click costs what its keys cost: Escape or the close message behind clicks made ahead
// must not wait until they are worked off, whether the click lands on the picture or not.
TEST_F(WindowDeviceDeathTest, AQuitWaitingBehindAClickEndsTheProgramBeforeTheClickIsHeard) {
    openWindow();
    PressEndsProgram listener;
    vglOpenGLDevice::theOpenGLEventManager.setPointerListener(&listener);
    fake_glut::quitPendingAtCheck = 1;
    for (const auto& [x, y] : {std::pair<int, int>{10, 10}, {127, 127}, {200, 5}})
        EXPECT_EXIT(OpenGLEventManager::openGL_MouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y),
                    ::testing::ExitedWithCode(0), "")
            << "a click at " << x << "," << y;
}

// Only a left press looks: a release or another button is dropped at once, for nothing.
TEST_F(WindowDevice, EachLeftPressLooksForAQuitOnceBeforeReachingTheListener) {
    openWindow();
    PressRecorder listener;
    vglOpenGLDevice::theOpenGLEventManager.setPointerListener(&listener);
    OpenGLEventManager::openGL_MouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, 10, 11);
    EXPECT_EQ(1, fake_glut::quitChecks);
    OpenGLEventManager::openGL_MouseFunc(GLUT_LEFT_BUTTON, GLUT_UP, 10, 11);
    OpenGLEventManager::openGL_MouseFunc(GLUT_RIGHT_BUTTON, GLUT_DOWN, 10, 11);
    EXPECT_EQ(1, fake_glut::quitChecks);
    OpenGLEventManager::openGL_MouseFunc(GLUT_LEFT_BUTTON, GLUT_DOWN, 20, 21);
    EXPECT_EQ(2, fake_glut::quitChecks);
    EXPECT_EQ((std::vector<std::pair<int, int>>{{10, 11}, {20, 21}}), listener.presses);
}

TEST_F(WindowDevice, WithoutAListenerKeysAreDroppedUnread) {
    OpenGLEventManager::openGL_KeyFunc('a', 0, 0);
    EXPECT_EQ(0, fake_glut::modifierQueries);

    // The callback serves the registered manager's listener only, whichever manager
    // registered the callback.
    OpenGLEventManager other;
    KeyRecorder listener;
    other.setKeyboardListener(&listener);
    OpenGLEventManager::openGL_KeyFunc('a', 0, 0);
    EXPECT_TRUE(listener.keys.empty());
    EXPECT_EQ(0, fake_glut::modifierQueries);
}

// GLUT's loop sleeps until the next event, and a window destroyed by another program
// sends none: the loop wakes every half second to ask after the window.
TEST_F(WindowDevice, DoEventLoopWatchesTheWindowAndRunsGlutsMainLoop) {
    vglOpenGLDevice::theOpenGLEventManager.doEventLoop();
    EXPECT_EQ((Calls{{"glutTimerFunc", {500, 0}}, {"glutMainLoop", {}}}), fake_glut::calls);
    ASSERT_EQ(1u, fake_glut::timers.size());

    // Each watch asks once and comes again a period later.
    for (int watch = 1; watch <= 3; ++watch) {
        const auto timer = fake_glut::timers.back();
        timer.second(0);
        EXPECT_EQ(watch, fake_glut::windowChecks);
        ASSERT_EQ(size_t(watch) + 1, fake_glut::timers.size());
        EXPECT_EQ(500u, fake_glut::timers.back().first);
    }
}

TEST_F(WindowDeviceDeathTest, AWindowFoundGoneEndsTheProgramWithStatusOne) {
    vglOpenGLDevice::theOpenGLEventManager.doEventLoop();
    ASSERT_EQ(1u, fake_glut::timers.size());
    fake_glut::windowOpen = false;
    EXPECT_EXIT(fake_glut::timers.back().second(0), ::testing::ExitedWithCode(1), "");
}

double millisecondsTaken(unsigned int pause) {
    const auto start = std::chrono::steady_clock::now();
    vglOpenGLDevice::theOpenGLEventManager.msleep(pause);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

TEST(OpenGLEventManagerPause, SleepsAtLeastThePause) {
    for (unsigned int pause : {0u, 1u, 25u, 1010u})
        EXPECT_GE(millisecondsTaken(pause), static_cast<double>(pause)) << pause << " ms";
}

// The pause looks at the window's queue every few milliseconds, all through it: a quit
// request that turns up at its third or its twentieth look ends the program long before the
// pause would, however slowly the machine runs (a pause that looked only at its start and
// end would last its two minutes).
TEST(OpenGLEventManagerPauseDeathTest, AQuitRequestEndsAPauseAndTheProgramWithStatusZero) {
    constexpr unsigned int LONG_PAUSE_MS = 120000;
    for (int look : {3, 20}) {
        fake_glut::reset();
        fake_glut::quitPendingAtCheck = look;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EXIT(vglOpenGLDevice::theOpenGLEventManager.msleep(LONG_PAUSE_MS),
                    ::testing::ExitedWithCode(0), "")
            << "the quit request at look " << look;
        EXPECT_LT(std::chrono::steady_clock::now() - start,
                  std::chrono::milliseconds(LONG_PAUSE_MS / 2))
            << "the quit request at look " << look;
    }
}

// Behind a long queue a look takes long: the pause looks less often, so that looking costs
// at most about a tenth of the processor, yet often enough that a quit still ends it at once.
TEST(OpenGLEventManagerPause, ALookThatTakesLongIsMadeLessOften) {
    constexpr unsigned int PAUSE_MS = 600;
    constexpr int LOOK_MS = 5;
    fake_glut::reset();
    fake_glut::quitCheckMs = LOOK_MS;
    EXPECT_GE(millisecondsTaken(PAUSE_MS), static_cast<double>(PAUSE_MS));
    // Each look and the sleep after it take ten times the look at least.
    EXPECT_LE(fake_glut::quitChecks, static_cast<int>(PAUSE_MS) / (10 * LOOK_MS) + 1);
    EXPECT_GE(fake_glut::quitChecks, 2);
}

// Another program destroys the window during a pause: the program ends with status 1 at
// the pause's next look, not when the pause is over. A notice of a destruction that the X
// server then denies (the window is still there) leaves the pause to run its course.
TEST(OpenGLEventManagerPauseDeathTest, AWindowDestroyedDuringAPauseEndsTheProgramAtOnce) {
    constexpr unsigned int LONG_PAUSE_MS = 120000;
    fake_glut::reset();
    fake_glut::destructionNoticed = true;
    fake_glut::windowOpen = false;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EXIT(vglOpenGLDevice::theOpenGLEventManager.msleep(LONG_PAUSE_MS),
                ::testing::ExitedWithCode(1), "");
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              std::chrono::milliseconds(LONG_PAUSE_MS / 2));

    fake_glut::reset();
    fake_glut::destructionNoticed = true;
    EXPECT_GE(millisecondsTaken(30), 30.0);
    EXPECT_GE(fake_glut::windowChecks, 1) << "the notice was not checked with the X server";
}

volatile std::sig_atomic_t alarms = 0;
void countAlarm(int) {
    alarms = alarms + 1;
}

// A signal cuts a sleep short; the pause must still last its whole length.
TEST(OpenGLEventManagerPause, SignalsDoNotShortenThePause) {
    struct sigaction action {};
    action.sa_handler = countAlarm;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no restart: nanosleep returns with EINTR
    struct sigaction previous {};
    ASSERT_EQ(0, sigaction(SIGALRM, &action, &previous));
    itimerval every2ms{{0, 2000}, {0, 2000}};
    ASSERT_EQ(0, setitimer(ITIMER_REAL, &every2ms, nullptr));
    alarms = 0;
    const double taken = millisecondsTaken(40);
    itimerval off{};
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous, nullptr);
    EXPECT_GT(alarms, 1) << "the pause was not interrupted, so this proves nothing";
    EXPECT_GE(taken, 40.0);
}

}  // namespace
