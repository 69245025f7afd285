#pragma once

#include <cstdint>

#include "OpenGLEventManager.h"
#include "vglFrameBufferDevice.h"

namespace vorda {

// The frame buffer shown in a single-buffered GLUT window of the display's size, one
// window pixel per display pixel, row 0 at the top. A repaint draws the whole frame at
// once as one OpenGL point per pixel. A window made larger by the user (or opened
// larger with GLUT's -geometry option) shows the display scaled up by the largest whole
// factor that fits, centred on black (WindowScale.h). A window made larger than the GL driver can
// draw into is given back the largest size it can draw, and shows the display at the largest factor
// that fits in that. Closing the window ends the program with status 0.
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
    // The GLUT reshape callback: keeps the window's new size for the repaints.
    static void reshape(int width, int height);

    // The display pixel the window shows at window pixel (windowX, windowY), through the
    // enlargement and centring the repaints draw with; false on the black around the picture.
    bool displayPixelAt(int windowX, int windowY, int& x, int& y) const;

    int32_t windowId;
    // The window's size as GLUT last reported it; the display's size until then.
    int windowWidth;
    int windowHeight;
    // The largest viewport the GL driver draws into.
    int viewportLimitWidth;
    int viewportLimitHeight;

    static vglOpenGLDevice* theDevice;
    static OpenGLEventManager theOpenGLEventManager;
};

}  // namespace vorda
