// The window device and its event manager, linked against a recording GLUT and OpenGL:
// the calls the constructor makes, what a repaint sends for each pixel (and for a
// window the user has made larger), and how typed keys reach the listener.
#include <GL/glut.h>
#include <gtest/gtest.h>
#include <sys/time.h>

#include <chrono>
#include <csignal>
#include <memory>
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
    const Calls expected = {
        {"glutInit", {1}},
        {"glutInitDisplayMode", {0}},
        {"glutInitWindowSize", {128, 128}},
        {"glutCreateWindow", {}},
        {"glViewport", {0, 0, 128, 128}},
        {"glLoadIdentity", {}},
        {"glOrtho", {-1, 128, -128, 1, -1, 1}},
        {"glClearColor", {0, 0, 0, 0}},
        {"glRotated", {180, 0, 0, 1}},
        {"glRotated", {180, 0, 1, 0}},
        {"glutDisplayFunc", {}},
    };
    EXPECT_EQ(expected, fake_glut::calls);
    EXPECT_EQ("openGL", fake_glut::windowTitle);
    EXPECT_EQ(&vglOpenGLDevice::display, fake_glut::displayCallback);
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
    EXPECT_EQ((GlCall{"glutInitWindowSize", {64, 32}}), fake_glut::calls[2]);
    EXPECT_EQ((GlCall{"glOrtho", {-1, 64, -32, 1, -1, 1}}), fake_glut::calls[6]);
}

TEST_F(WindowDevice, GlutMayTakeItsOptionsOutOfTheCommandLine) {
    fake_glut::argcAfterInit = 0;
    argc = 3;
    vglOpenGLDevice window("openGL", 128, 128, argc, argv);
    EXPECT_EQ((GlCall{"glutInit", {3}}), fake_glut::calls[0]);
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
    fake_glut::windowWidth = c.windowWidth;
    fake_glut::windowHeight = c.windowHeight;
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
                      ScaleCase{200, 100, 1, 36, 0}, ScaleCase{100, 60, 1, 0, 0}));

TEST_F(WindowDevice, AWindowOfUnknownSizeIsDrawnOnePixelPerPixel) {
    vglOpenGLDevice& window = openWindow();
    fake_glut::windowWidth = 0;
    fake_glut::windowHeight = 0;
    window.repaint();
    ASSERT_EQ(2u + 2u * 128u * 128u + 2u, fake_glut::calls.size());
    EXPECT_EQ((GlCall{"glBegin", {GL_POINTS}}), fake_glut::calls[1]);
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
        EXPECT_EQ((Calls{{"glutKeyboardFunc", {}}}), fake_glut::calls);
        EXPECT_EQ(&OpenGLEventManager::openGL_KeyFunc, fake_glut::keyboardCallback);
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

TEST_F(WindowDevice, DoEventLoopRunsGlutsMainLoop) {
    vglOpenGLDevice::theOpenGLEventManager.doEventLoop();
    EXPECT_EQ((Calls{{"glutMainLoop", {}}}), fake_glut::calls);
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
