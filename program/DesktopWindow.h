#pragma once

// What the desktop learns about the game's window, set on it once it exists: its class
// ("dadex", "Dadex") for docks and the menu entry's StartupWMClass, the process id and
// the icon, so that task switchers show Dadex with its picture.
void introduce_window_to_desktop();

// Until the window exists: an X error, or GLUT giving up (on an option the X server or
// its GL cannot honour, such as -indirect where no indirect GL is offered), ends the
// program with status 1 and one plain line on stderr in place of the reports of Xlib and
// GLUT. Called before the window device is built.
void end_plainly_when_the_window_cannot_be_made();

// The window destroyed by another program, or the connection to the X server lost, end
// the program with status 1 and one plain line on stderr in place of Xlib's report.
// Called once the window exists.
void end_plainly_when_the_window_is_lost();

// Drops the keys typed and the clicks made so far that are still waiting in the window's
// queue, and those that arrive meanwhile; Escape or the close message among them still ends
// the program with status 0.
void drop_typed_keys();
