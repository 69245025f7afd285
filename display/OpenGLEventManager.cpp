#include "OpenGLEventManager.h"

#include <GL/glut.h>

#include <cerrno>
#include <ctime>

#include "vglOpenGLDevice.h"

namespace vorda {

namespace {

int modifierWord(int glutModifiers) {
    int word = 0;
    if (glutModifiers & GLUT_ACTIVE_SHIFT) word |= 1;
    if (glutModifiers & GLUT_ACTIVE_CTRL) word |= 2;
    if (glutModifiers & GLUT_ACTIVE_ALT) word |= 4;
    return word;
}

}  // namespace

OpenGLEventManager::OpenGLEventManager() : EventManager() {}

void OpenGLEventManager::setKeyboardListener(KeyboardListener* listener) {
    EventManager::setKeyboardListener(listener);
    glutKeyboardFunc(openGL_KeyFunc);
}

void OpenGLEventManager::doEventLoop() {
    glutMainLoop();
}

// A signal cuts nanosleep short; the rest of the pause is slept after it.
void OpenGLEventManager::msleep(unsigned int milliseconds) {
    timespec remaining{};
    remaining.tv_sec = static_cast<time_t>(milliseconds / 1000u);
    remaining.tv_nsec = static_cast<long>(milliseconds % 1000u) * 1000000L;
    while (nanosleep(&remaining, &remaining) == -1 && errno == EINTR) {
    }
}

void OpenGLEventManager::openGL_KeyFunc(unsigned char key, int, int) {
    KeyboardListener* listener = vglOpenGLDevice::theOpenGLEventManager.keyboardListener;
    if (listener == nullptr) return;
    const int modifiers = modifierWord(glutGetModifiers());
    listener->keyPressed(static_cast<char>(key), modifiers);
}

}  // namespace vorda
