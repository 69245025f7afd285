#pragma once

#include <ostream>
#include <string>
#include <vector>

// A stand-in for GLUT and OpenGL that the window device's sources are linked against in
// the headless tests: every call that changes something is recorded with its arguments;
// the queries (glutGetModifiers, glGetIntegerv) and the look at the window's
// event queue during a pause answer from the fields below.
struct GlCall {
    std::string name;
    std::vector<double> args;
    bool operator==(const GlCall& other) const { return name == other.name && args == other.args; }
};

std::ostream& operator<<(std::ostream& out, const GlCall& call);

namespace fake_glut {

extern std::vector<GlCall> calls;
extern std::string windowTitle;
extern int windowIdToReturn;
extern int argcAfterInit;  // glutInit leaves this in argc when not negative
extern int modifiers;      // glutGetModifiers()
extern int modifierQueries;
extern int maxViewportWidth;  // glGetIntegerv(GL_MAX_VIEWPORT_DIMS)
extern int maxViewportHeight;
extern int quitChecks;          // calls of quitRequestPending()
extern int quitPendingAtCheck;  // it answers true from this call on (0: never)
extern int inputDrops;          // calls of dropPendingInput()
extern void (*displayCallback)();
extern void (*reshapeCallback)(int, int);
extern void (*keyboardCallback)(unsigned char, int, int);
extern void (*specialCallback)(int, int, int);
extern void (*mouseCallback)(int, int, int, int);
extern void (*closeCallback)();

// Forgets the calls and answers with no modifier held, a driver that
// draws up to 16384 x 16384 and an event queue with nothing asking to quit.
void reset();

}  // namespace fake_glut
