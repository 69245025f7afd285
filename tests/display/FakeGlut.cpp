#include "FakeGlut.h"

#include <GL/glut.h>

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
int windowWidth = 128;
int windowHeight = 128;
int modifiers = 0;
int modifierQueries = 0;
void (*displayCallback)() = nullptr;
void (*keyboardCallback)(unsigned char, int, int) = nullptr;

void reset() {
    calls.clear();
    windowTitle.clear();
    windowIdToReturn = 1;
    argcAfterInit = -1;
    windowWidth = 128;
    windowHeight = 128;
    modifiers = 0;
    modifierQueries = 0;
    displayCallback = nullptr;
    keyboardCallback = nullptr;
}

}  // namespace fake_glut

namespace {
void record(const char* name, std::vector<double> args = {}) {
    fake_glut::calls.push_back(GlCall{name, std::move(args)});
}
}  // namespace

void glutInit(int* pargc, char**) {
    record("glutInit", {static_cast<double>(*pargc)});
    if (fake_glut::argcAfterInit >= 0) *pargc = fake_glut::argcAfterInit;
}
void glutInitDisplayMode(unsigned int mode) {
    record("glutInitDisplayMode", {double(mode)});
}
void glutInitWindowSize(int width, int height) {
    record("glutInitWindowSize", {double(width), double(height)});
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
void glutMainLoop() {
    record("glutMainLoop");
}
int glutGetModifiers() {
    ++fake_glut::modifierQueries;
    return fake_glut::modifiers;
}
int glutGet(GLenum what) {
    if (what == GLUT_WINDOW_WIDTH) return fake_glut::windowWidth;
    if (what == GLUT_WINDOW_HEIGHT) return fake_glut::windowHeight;
    return 0;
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
