#pragma once

#include <ostream>
#include <string>
#include <utility>
#include <vector>

// A stand-in for GLUT and OpenGL that the window device's sources are linked against in
// the headless tests: every call that changes something is recorded with its arguments;
// the queries (glutGetModifiers, glutGet, glGetIntegerv) and the look at the window's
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
extern int quitCheckMs;         // how long each call takes (a long queue), in milliseconds
extern int inputDrops;          // calls of dropPendingInput()
// The newest size among the resizes waiting in the window's queue (pendingWindowSize); none
// waits when negative.
extern int pendingWindowWidth;
extern int pendingWindowHeight;
// The size glutInit reads from the command line (-geometry) when not negative.
extern int askedWindowWidth;
extern int askedWindowHeight;
// The size glutGet reports for the window made: the initial window size unless set.
extern int madeWindowWidth;
extern int madeWindowHeight;
extern int windowChecks;         // calls of windowStillOpen()
extern bool windowOpen;          // what it answers
extern bool destructionNoticed;  // what windowDestroyedNoticePending() answers
// The timers registered with glutTimerFunc, in order: their delay and callback.
extern std::vector<std::pair<unsigned int, void (*)(int)>> timers;
extern void (*displayCallback)();
extern void (*reshapeCallback)(int, int);
extern void (*keyboardCallback)(unsigned char, int, int);
extern void (*specialCallback)(int, int, int);
extern void (*mouseCallback)(int, int, int, int);
extern void (*closeCallback)();

// Forgets the calls and timers and answers with no modifier held, a driver that
// draws up to 16384 x 16384, an event queue with nothing asking to quit and no resize
// waiting, and a window that still exists.
void reset();

}  // namespace fake_glut
