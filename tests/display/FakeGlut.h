#pragma once

#include <ostream>
#include <string>
#include <vector>

// A stand-in for GLUT and OpenGL that the window device's sources are linked against in
// the headless tests: every call that changes something is recorded with its arguments;
// the queries (glutGet, glutGetModifiers) answer from the fields below.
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
extern int windowWidth;    // glutGet(GLUT_WINDOW_WIDTH)
extern int windowHeight;   // glutGet(GLUT_WINDOW_HEIGHT)
extern int modifiers;      // glutGetModifiers()
extern int modifierQueries;
extern void (*displayCallback)();
extern void (*keyboardCallback)(unsigned char, int, int);

// Forgets the calls and answers a 128 x 128 window with no modifier held.
void reset();

}  // namespace fake_glut
