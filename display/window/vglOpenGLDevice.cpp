#include "vglOpenGLDevice.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cstdlib>

#include "PendingEvents.h"
#include "WindowScale.h"

namespace vorda {

vglOpenGLDevice* vglOpenGLDevice::theDevice = nullptr;
OpenGLEventManager vglOpenGLDevice::theOpenGLEventManager;

namespace {

// Each channel is widened to 8 bits by appending zero bits and placed in bits 30-23,
// so white is drawn at 31/32, 63/64, 31/32 of full intensity.
void sendColour(uint16_t word) {
    const GLint red = static_cast<GLint>(((word & 0xF800u) >> 8) << 23);
    const GLint green = static_cast<GLint>(((word & 0x07E0u) >> 3) << 23);
    const GLint blue = static_cast<GLint>(((word & 0x001Fu) << 3) << 23);
    glColor3i(red, green, blue);
}

// The window as the constructor set it up: one point per pixel, one window pixel each.
void drawOnePixelPerPixel(const vglOpenGLDevice& device) {
    const uint16_t* frame = device.buffer;
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_POINTS);
    for (int i = 0; i < device.height; ++i) {
        for (int j = 0; j < device.width; ++j) {
            sendColour(frame[i * device.width + j]);
            glVertex2i(j, i);
        }
    }
    glEnd();
    glFlush();
}

// The size a repaint draws at: the window's newest.
struct DrawnSize {
    int width;
    int height;
};

// A resize GLUT has not read yet (the program is in a pause) is seen in the queue, without a
// round trip to the server: the window already has that size.
DrawnSize newestSize(const vglOpenGLDevice& device) {
    DrawnSize size{device.windowWidth, device.windowHeight};
    pendingWindowSize(size.width, size.height);
    return size;
}

// A window of unknown size is taken to be the display's size.
bool windowIsDisplaySize(const DrawnSize& size, const vglOpenGLDevice& device) {
    return size.width <= 0 || size.height <= 0 ||
           (size.width == device.width && size.height == device.height);
}

// Window coordinates for the scaled picture: one unit per window pixel, y down from
// the top. The constructor's viewport and matrices are put back afterwards.
void beginWindowCoordinates(int windowWidth, int windowHeight) {
    glViewport(0, 0, windowWidth, windowHeight);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glOrtho(0.0, windowWidth, windowHeight, 0.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void endWindowCoordinates(const vglOpenGLDevice& device) {
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glViewport(0, 0, device.width, device.height);
}

// Each display pixel as a filled square with whole-pixel corners, so it covers
// exactly factor x factor window pixels.
void drawScaled(const vglOpenGLDevice& device, const DrawnSize& size) {
    const WindowScale scale = scaleToFit(size.width, size.height, device.width, device.height);
    const uint16_t* frame = device.buffer;
    beginWindowCoordinates(size.width, size.height);
    glClear(GL_COLOR_BUFFER_BIT);
    glBegin(GL_QUADS);
    for (int i = 0; i < device.height; ++i) {
        const int top = scale.top + i * scale.factor;
        for (int j = 0; j < device.width; ++j) {
            const int left = scale.left + j * scale.factor;
            sendColour(frame[i * device.width + j]);
            glVertex2i(left, top);
            glVertex2i(left + scale.factor, top);
            glVertex2i(left + scale.factor, top + scale.factor);
            glVertex2i(left, top + scale.factor);
        }
    }
    glEnd();
    endWindowCoordinates(device);
    glFlush();
}

void endProgramOnClose() {
    std::exit(0);
}

// A window larger than the largest drawn (Mesa crashes drawing into one larger than its
// largest viewport, and a huge one costs gigabytes) is given back the largest size drawn,
// and nothing is drawn until it has it.
bool windowWithinLargest(const vglOpenGLDevice& device, const DrawnSize& size) {
    if (size.width <= device.largestWindowWidth && size.height <= device.largestWindowHeight)
        return true;
    vorda::resizeWindow(std::min(size.width, device.largestWindowWidth),
                        std::min(size.height, device.largestWindowHeight));
    return false;
}

// The GL driver sizes its buffer for the window as it is made, and Mesa crashes on one
// much larger than its largest viewport: a size asked for with -geometry is kept within
// the largest drawn before the window exists.
void keepAskedSizeWithinLargest() {
    const int width = glutGet(GLUT_INIT_WINDOW_WIDTH);
    const int height = glutGet(GLUT_INIT_WINDOW_HEIGHT);
    if (width > LARGEST_WINDOW_SIDE || height > LARGEST_WINDOW_SIDE)
        glutInitWindowSize(std::min(width, LARGEST_WINDOW_SIDE),
                           std::min(height, LARGEST_WINDOW_SIDE));
}

int largestDrawn(GLint driverLimit, int displaySide) {
    return std::max(displaySide, std::min<int>(driverLimit, LARGEST_WINDOW_SIDE));
}

}  // namespace

vglOpenGLDevice::vglOpenGLDevice(const char* name, int width, int height, int& argc, char** argv)
    : vglFrameBufferDevice(name, 0, 0, 19, 0, width, height, 0, 0, height, height,
                           GraphicFunction::RGB565, nullptr),
      windowId(0),
      windowWidth(width),
      windowHeight(height),
      largestWindowWidth(width),
      largestWindowHeight(height) {
    // The display's size is set before GLUT reads its options, so that a size given
    // with -geometry replaces it.
    glutInitWindowSize(width, height);
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_SINGLE);
    keepAskedSizeWithinLargest();
    windowId = glutCreateWindow(name);
    GLint limits[2] = {width, height};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, limits);
    largestWindowWidth = largestDrawn(limits[0], width);
    largestWindowHeight = largestDrawn(limits[1], height);
    // The window as it was made, which -geometry may have made of any size: the first
    // repaint must not draw into one larger than the largest drawn.
    windowWidth = glutGet(GLUT_WINDOW_WIDTH);
    windowHeight = glutGet(GLUT_WINDOW_HEIGHT);
    glViewport(0, 0, width, height);
    glLoadIdentity();
    glOrtho(-1.0, width, -height, 1.0, -1.0, 1.0);
    glClearColor(0, 0, 0, 0);
    // Two half turns, about z and then about y: a mirror of the y axis, so that row 0
    // of the frame buffer is the top row of the window.
    glRotated(180, 0, 0, 1);
    glRotated(180, 0, 1, 0);
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutSetOption(GLUT_ACTION_ON_WINDOW_CLOSE, GLUT_ACTION_EXIT);
    glutCloseFunc(endProgramOnClose);
    theDevice = this;
}

// The size a resize waiting in the queue gives is drawn at, but not kept: clicks made before
// the resize wait in front of it, and are mapped with the size GLUT last reported.
void vglOpenGLDevice::display() {
    const vglOpenGLDevice& device = *theDevice;
    const DrawnSize size = newestSize(device);
    if (!windowWithinLargest(device, size)) return;
    if (windowIsDisplaySize(size, device))
        drawOnePixelPerPixel(device);
    else
        drawScaled(device, size);
}

// GLUT redraws the window after every reshape. GLUT reports each resize when it reaches it in
// the window's queue, after the events in front of it and before those behind.
void vglOpenGLDevice::reshape(int width, int height) {
    theDevice->windowWidth = width;
    theDevice->windowHeight = height;
}

void vglOpenGLDevice::repaint() {
    display();
}

void vglOpenGLDevice::backlight(bool) {}

bool vglOpenGLDevice::displayPixelAt(int windowX, int windowY, int& x, int& y) const {
    return vorda::displayPixelAt(scaleToFit(windowWidth, windowHeight, width, height), width,
                                 height, windowX, windowY, x, y);
}

}  // namespace vorda
