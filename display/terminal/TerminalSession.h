#pragma once

namespace vorda {

// The terminal made ready for the game and put back as it was on every way out.

// What beginTerminalSession writes: any sequence cut short cancelled (a continue may come in
// the middle of one), the alternate screen, the cursor hidden, mouse reports of the left button
// (xterm's 1000) in the SGR form (1006).
extern const char TERMINAL_ENTER[];
// What endTerminalSession writes: any sequence cut short cancelled, the colours reset, mouse
// reports off, the cursor shown, the main screen back.
extern const char TERMINAL_LEAVE[];

// Takes the terminal on these descriptors for the game: keys come raw (no echo, no line
// editing, Ctrl+C and Ctrl+S reach the program as keys) and TERMINAL_ENTER is written. From then
// on endTerminalSession runs at exit() and on each signal whose default is to end the program
// (hang-up, termination, interrupt, quit, the crashes, the user's and the timers' signals, a
// broken pipe, the limits of processor time and file size, the real-time signals, ...), after
// which the signal ends it as it would have. A stop asked for (SIGTSTP) gives the terminal back
// while the program is stopped. On every continue (SIGCONT), whatever stopped the program, a
// SIGSTOP too, the terminal is taken again (raw keys, TERMINAL_ENTER) and SIGWINCH raised for
// the screen to be drawn anew. A signal the program was started to ignore, or that has a
// handler already (a sanitizer's), is left as it is. False, changing nothing, when `input` is not
// a terminal.
bool beginTerminalSession(int input, int output);

// Puts the terminal back as beginTerminalSession found it: TERMINAL_LEAVE is written, input not
// yet read is dropped and the terminal's settings are restored exactly. Does something only
// once; safe to call from a signal handler.
void endTerminalSession();

}  // namespace vorda
