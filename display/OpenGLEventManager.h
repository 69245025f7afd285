#pragma once

#include "EventManager.h"

namespace vorda {

// Key events from the GLUT window, GLUT's main loop and a pause that blocks the whole
// program: while it sleeps no window event is handled.
class OpenGLEventManager : public EventManager {
  public:
    OpenGLEventManager();

    // Stores the listener, then has GLUT deliver character keys to openGL_KeyFunc;
    // the callback is registered also for a null listener.
    void setKeyboardListener(KeyboardListener* listener) override;
    // GLUT's main loop: never returns.
    void doEventLoop() override;
    void msleep(unsigned int milliseconds) override;

    // The GLUT keyboard callback. Hands the key and the modifier word (1 Shift,
    // 2 Control, 4 Alt) to the listener of vglOpenGLDevice::theOpenGLEventManager;
    // without a listener the key is dropped. The mouse position is not used.
    static void openGL_KeyFunc(unsigned char key, int x, int y);
};

}  // namespace vorda
