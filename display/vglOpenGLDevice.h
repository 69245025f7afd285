#pragma once

#include <cstdint>

#include "OpenGLEventManager.h"
#include "vglFrameBufferDevice.h"

namespace vorda {

// The frame buffer shown in a single-buffered GLUT window of the display's size, one
// window pixel per display pixel, row 0 at the top. A repaint draws the whole frame at
// once as one OpenGL point per pixel. A window made larger by the user shows the
// display scaled up by the largest whole factor that fits, centred on black.
class vglOpenGLDevice : public vglFrameBufferDevice {
  public:
    // Opens the window, titled with the device's name. GLUT may take its own options
    // out of the command line, hence the reference to argc.
    vglOpenGLDevice(const char* name, int width, int height, int& argc, char** argv);

    void repaint() override;
    // The window has no backlight: nothing happens.
    void backlight(bool on) override;

    // The GLUT display callback: draws the frame buffer of theDevice.
    static void display();

    int32_t windowId;

    static vglOpenGLDevice* theDevice;
    static OpenGLEventManager theOpenGLEventManager;
};

}  // namespace vorda
