#pragma once

#include "EventManager.h"

namespace vorda {

// Key and mouse events from the GLUT window, GLUT's main loop and a pause that blocks the
// whole program: while it sleeps no window event is handled (keys and clicks wait in the
// window's queue, in order), but Escape or the window manager's close message typed during
// it ends the program at once.
class OpenGLEventManager : public EventManager {
  public:
    OpenGLEventManager();

    // Stores the listener, then has GLUT deliver character keys to openGL_KeyFunc and
    // the arrow keys to openGL_SpecialFunc; the callbacks are registered also for a null
    // listener.
    void setKeyboardListener(KeyboardListener* listener) override;
    // Stores the listener, then has GLUT deliver presses of the mouse's buttons to
    // openGL_MouseFunc; the callback is registered also for a null listener.
    void setPointerListener(PointerListener* listener) override;
    // GLUT's main loop: never returns. Every half second the loop asks the X
    // server whether the window still exists; a window destroyed by another program ends
    // the program with status 1 (through the X error handler, which reports it), in
    // every phase, also while the game sleeps until the next key.
    void doEventLoop() override;
    // Sleeps in short slices; before each, a press of Escape or the close message
    // waiting in the window's queue ends the program with status 0. Every other event
    // stays queued and is handled after the pause, in order. The slices grow with the time
    // a look takes (a long queue), up to a tenth of a second.
    void msleep(unsigned int milliseconds) override;

    // The GLUT keyboard callback. Hands the key and the modifier word (1 Shift,
    // 2 Control, 4 Alt) to the listener of vglOpenGLDevice::theOpenGLEventManager;
    // without a listener the key is dropped. The mouse position is not used. Escape or
    // the close message already waiting in the window's queue behind the key ends the
    // program with status 0 first, so that keys typed ahead never hold up a quit.
    static void openGL_KeyFunc(unsigned char key, int x, int y);
    // The GLUT callback of the keys without a character: Left and Right reach the
    // listener as 'j' and 'l' with the modifier word; other such keys are dropped.
    static void openGL_SpecialFunc(int key, int x, int y);
    // The GLUT mouse callback. A press of the left button on the display's picture reaches
    // the pointer listener of vglOpenGLDevice::theOpenGLEventManager as the display pixel
    // under it, the window's enlargement and centring undone; a press on the black around
    // the picture, of another button, a release, or one without a listener is dropped.
    // Escape or the close message already waiting in the window's queue behind a left press
    // ends the program with status 0 first, as behind a key.
    static void openGL_MouseFunc(int button, int state, int x, int y);
};

}  // namespace vorda
