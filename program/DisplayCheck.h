#pragma once

#include <X11/Xlib.h>

// The X display the window will open on: the last of GLUT's -display options (the one
// GLUT uses), else DISPLAY; null when there is neither.
const char* chosen_display(int argc, char** argv);

// Opens a connection to the display to tell the player plainly when it cannot be reached,
// before GLUT gives up with a terse message. The connection must stay open until GLUT has
// its own: an X server started without -noreset resets when its last client leaves, and a
// connection made during the reset fails.
Display* open_display_check(const char* name);
void close_display_check(Display* check);
