#include "FakeGlut.h"

#include <GL/freeglut.h>

#include <chrono>
#include <thread>

#include "PendingEvents.h"

std::ostream& operator<<(std::ostream& out, const GlCall& call) {
    out << call.name << "(";
    for (size_t i = 0; i < call.args.size(); ++i) out << (i ? ", " : "") << call.args[i];
    return out << ")";
}

namespace fake_glut {

std::vector<GlCall> calls;
std::string windowTitle;
int windowIdToReturn = 1;
int argcAfterInit = -1;
int modifiers = 0;
int modifierQueries = 0;
int maxViewportWidth = 16384;
int maxViewportHeight = 16384;
int quitChecks = 0;
int quitPendingAtCheck = 0;
int quitCheckMs = 0;
int inputDrops = 0;
int pendingWindowWidth = -1;
int pendingWindowHeight = -1;
int askedWindowWidth = -1;
int askedWindowHeight = -1;
int madeWindowWidth = -1;
int madeWindowHeight = -1;
int windowChecks = 0;
bool windowOpen = true;
bool destructionNoticed = false;
std::vector<std::pair<unsigned int, void (*)(int)>> timers;
void (*displayCallback)() = nullptr;
void (*reshapeCallback)(int, int) = nullptr;
void (*keyboardCallback)(unsigned char, int, int) = nullptr;
void (*specialCallback)(int, int, int) = nullptr;
void (*mouseCallback)(int, int, int, int) = nullptr;
void (*closeCallback)() = nullptr;

void reset() {
    calls.clear();
    windowTitle.clear();
    windowIdToReturn = 1;
    argcAfterInit = -1;
    modifiers = 0;
    modifierQueries = 0;
    maxViewportWidth = 16384;
    maxViewportHeight = 16384;
    quitChecks = 0;
    quitPendingAtCheck = 0;
    quitCheckMs = 0;
    inputDrops = 0;
    pendingWindowWidth = -1;
    pendingWindowHeight = -1;
    askedWindowWidth = -1;
    askedWindowHeight = -1;
    madeWindowWidth = -1;
    madeWindowHeight = -1;
    windowChecks = 0;
    windowOpen = true;
    destructionNoticed = false;
    timers.clear();
    displayCallback = nullptr;
    reshapeCallback = nullptr;
    keyboardCallback = nullptr;
    specialCallback = nullptr;
    mouseCallback = nullptr;
    closeCallback = nullptr;
}

}  // namespace fake_glut

namespace {
void record(const char* name, std::vector<double> args = {}) {
    fake_glut::calls.push_back(GlCall{name, std::move(args)});
}
}  // namespace

namespace {
int initialWidth = 0;
int initialHeight = 0;
}  // namespace

void glutInit(int* pargc, char**) {
    record("glutInit", {static_cast<double>(*pargc)});
    if (fake_glut::argcAfterInit >= 0) *pargc = fake_glut::argcAfterInit;
    if (fake_glut::askedWindowWidth >= 0) initialWidth = fake_glut::askedWindowWidth;
    if (fake_glut::askedWindowHeight >= 0) initialHeight = fake_glut::askedWindowHeight;
}
void glutInitDisplayMode(unsigned int mode) {
    record("glutInitDisplayMode", {double(mode)});
}
void glutInitWindowSize(int width, int height) {
    record("glutInitWindowSize", {double(width), double(height)});
    initialWidth = width;
    initialHeight = height;
}
int glutGet(GLenum what) {
    if (what == GLUT_INIT_WINDOW_WIDTH) return initialWidth;
    if (what == GLUT_INIT_WINDOW_HEIGHT) return initialHeight;
    if (what == GLUT_WINDOW_WIDTH)
        return fake_glut::madeWindowWidth >= 0 ? fake_glut::madeWindowWidth : initialWidth;
    if (what == GLUT_WINDOW_HEIGHT)
        return fake_glut::madeWindowHeight >= 0 ? fake_glut::madeWindowHeight : initialHeight;
    return 0;
}
int glutCreateWindow(const char* title) {
    record("glutCreateWindow");
    fake_glut::windowTitle = title;
    return fake_glut::windowIdToReturn;
}
void glutDisplayFunc(void (*callback)()) {
    record("glutDisplayFunc");
    fake_glut::displayCallback = callback;
}
void glutKeyboardFunc(void (*callback)(unsigned char, int, int)) {
    record("glutKeyboardFunc");
    fake_glut::keyboardCallback = callback;
}
void glutReshapeFunc(void (*callback)(int, int)) {
    record("glutReshapeFunc");
    fake_glut::reshapeCallback = callback;
}
void glutSpecialFunc(void (*callback)(int, int, int)) {
    record("glutSpecialFunc");
    fake_glut::specialCallback = callback;
}
void glutMouseFunc(void (*callback)(int, int, int, int)) {
    record("glutMouseFunc");
    fake_glut::mouseCallback = callback;
}
void glutCloseFunc(void (*callback)()) {
    record("glutCloseFunc");
    fake_glut::closeCallback = callback;
}
void glutSetOption(GLenum what, int value) {
    record("glutSetOption", {double(what), double(value)});
}
void glGetIntegerv(GLenum what, GLint* values) {
    if (what != GL_MAX_VIEWPORT_DIMS) return;
    values[0] = fake_glut::maxViewportWidth;
    values[1] = fake_glut::maxViewportHeight;
}
void glutTimerFunc(unsigned int milliseconds, void (*callback)(int), int value) {
    record("glutTimerFunc", {double(milliseconds), double(value)});
    fake_glut::timers.emplace_back(milliseconds, callback);
}
void glutMainLoop() {
    record("glutMainLoop");
}
int glutGetModifiers() {
    ++fake_glut::modifierQueries;
    return fake_glut::modifiers;
}

void glViewport(GLint x, GLint y, GLsizei width, GLsizei height) {
    record("glViewport", {double(x), double(y), double(width), double(height)});
}
void glLoadIdentity() {
    record("glLoadIdentity");
}
void glOrtho(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top, GLdouble zNear,
             GLdouble zFar) {
    record("glOrtho", {left, right, bottom, top, zNear, zFar});
}
void glClearColor(GLclampf red, GLclampf green, GLclampf blue, GLclampf alpha) {
    record("glClearColor", {red, green, blue, alpha});
}
void glRotated(GLdouble angle, GLdouble x, GLdouble y, GLdouble z) {
    record("glRotated", {angle, x, y, z});
}
void glClear(GLbitfield mask) {
    record("glClear", {double(mask)});
}
void glBegin(GLenum mode) {
    record("glBegin", {double(mode)});
}
void glEnd() {
    record("glEnd");
}
void glFlush() {
    record("glFlush");
}
void glColor3i(GLint red, GLint green, GLint blue) {
    record("glColor3i", {double(red), double(green), double(blue)});
}
void glVertex2i(GLint x, GLint y) {
    record("glVertex2i", {double(x), double(y)});
}
void glMatrixMode(GLenum mode) {
    record("glMatrixMode", {double(mode)});
}
void glPushMatrix() {
    record("glPushMatrix");
}
void glPopMatrix() {
    record("glPopMatrix");
}

namespace vorda {
bool quitRequestPending() {
    ++fake_glut::quitChecks;
    if (fake_glut::quitCheckMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fake_glut::quitCheckMs));
    return fake_glut::quitPendingAtCheck > 0 &&
           fake_glut::quitChecks >= fake_glut::quitPendingAtCheck;
}
bool dropPendingInput() {
    ++fake_glut::inputDrops;
    return false;
}
bool pendingWindowSize(int& width, int& height) {
    if (fake_glut::pendingWindowWidth < 0 || fake_glut::pendingWindowHeight < 0) return false;
    width = fake_glut::pendingWindowWidth;
    height = fake_glut::pendingWindowHeight;
    return true;
}
bool windowDestroyedNoticePending() {
    return fake_glut::destructionNoticed;
}
bool windowStillOpen() {
    ++fake_glut::windowChecks;
    return fake_glut::windowOpen;
}
void resizeWindow(int width, int height) {
    record("resizeWindow", {double(width), double(height)});
}
}  // namespace vorda
