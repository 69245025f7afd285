#pragma once

namespace vorda {

// A look at the window's event queue between GLUT's own reads of it, for a program that
// is busy in a pause: every event stays queued for GLUT unless said otherwise.

// True when the queue holds the window manager's close message or a press of a key that
// gives the Escape key symbol (any key bound to Escape, through the keyboard mapping as it
// is at that moment: a change of the mapping waiting in the queue is followed, and taken
// off it, on the way). The close message that answers is taken off the queue; the program
// is about to end anyway.
bool quitRequestPending();

// Takes every key press and release and every press and release of a mouse button (core or
// XInput 2 events) off the queue, so that keys typed and clicks made so far are never
// delivered; those that arrive meanwhile too. Other events (exposure, resizing, the pointer's
// moves) stay queued, in their order. A quit request is never taken: a press of a key that
// gives Escape (through the keyboard mapping as it is then, a change of it in the queue
// followed on the way) or the close message stops the drop there, stays queued with what
// is behind it, and the answer is true: the program is to end. Each event queued is looked
// at once, however many there are.
bool dropPendingInput();

// The window's newest size among the resizes waiting in the queue, left there for GLUT;
// false when none waits.
bool pendingWindowSize(int& width, int& height);

// True when the queue holds the notice that the window has been destroyed: by another
// program, since this one never destroys it. The notice stays queued.
bool windowDestroyedNoticePending();

// Asks the X server whether the window still exists (one round trip, nothing drawn).
// A window destroyed meanwhile reaches the X error handler first; false when the handler
// returns.
bool windowStillOpen();

// Asks the X server at once to give the window this size.
void resizeWindow(int width, int height);

}  // namespace vorda
