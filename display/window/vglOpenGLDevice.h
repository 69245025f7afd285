#pragma once

#include <cstdint>

#include "LargestWindow.h"
#include "OpenGLEventManager.h"
#include "vglFrameBufferDevice.h"

namespace vorda {

// The frame buffer shown in a single-buffered GLUT window of the display's size, one
// window pixel per display pixel, row 0 at the top. A repaint draws the whole frame at
// once as one OpenGL point per pixel. A window made larger by the user (or opened
// larger with GLUT's -geometry option) shows the display scaled up by the largest whole
// factor that fits, centred on black (WindowScale.h). Nothing is ever drawn into a window larger
// than LARGEST_WINDOW_SIDE on a side, or than the GL driver draws into: such a window, whether
// opened so or made so later, is given back the largest size drawn, and shows the display
// at the largest factor that fits in that.
// Closing the window ends the program with status 0.
class vglOpenGLDevice : public vglFrameBufferDevice {
  public:
    // Opens the window, titled with the device's name, of the display's size unless
    // GLUT's -geometry option asks for another. GLUT may take its own options out of
    // the command line, hence the reference to argc.
    vglOpenGLDevice(const char* name, int width, int height, int& argc, char** argv);

    void repaint() override;
    // The window has no backlight: nothing happens.
    void backlight(bool on) override;

    // The GLUT display callback: draws the frame buffer of theDevice.
    static void display();
    // The GLUT reshape callback: keeps the window's new size for the repaints and the clicks.
    static void reshape(int width, int height);

    // The display pixel the window showed at window pixel (windowX, windowY) when it had the
    // size GLUT last reported, through the enlargement and centring drawn at that size; false
    // on the black around the picture.
    bool displayPixelAt(int windowX, int windowY, int& x, int& y) const;

    int32_t windowId;
    // The window's size as GLUT last reported it, or as it was made: the size in force at the
    // event GLUT hands on, since GLUT reports a resize once it reaches it in the window's
    // queue. A click is mapped with it. A repaint draws at the newest size, which may be that
    // of a resize still waiting in the queue (the program is in a pause), without keeping it.
    int windowWidth;
    int windowHeight;
    // The largest window drawn into: LARGEST_WINDOW_SIDE, or the GL driver's largest
    // viewport where that is smaller; never less than the display.
    int largestWindowWidth;
    int largestWindowHeight;

    static vglOpenGLDevice* theDevice;
    static OpenGLEventManager theOpenGLEventManager;
};

}  // namespace vorda
