#pragma once

#include <cstddef>
#include <deque>
#include <string>

namespace vorda {

// One thing typed or clicked in the terminal.
struct TerminalInput {
    enum Kind { KEY, PRESS };
    Kind kind;
    // KEY: the character code as the window gives it (Enter 13, Escape 27, Ctrl+C 3) and the
    // modifier word (1 Shift, 2 Control, 4 Alt).
    char key;
    int modifiers;
    // PRESS: the character cell of a press of the left mouse button, 0-based. The event
    // manager turns it into a display pixel.
    int column;
    int row;

    static TerminalInput keyOf(char key, int modifiers) { return {KEY, key, modifiers, 0, 0}; }
    static TerminalInput pressAt(int column, int row) { return {PRESS, 0, 0, column, row}; }
};

// Turns the bytes a terminal sends in raw mode into keys and presses:
// - a character is its own code; an upper-case letter comes with Shift;
// - the arrows Right and Left, ESC [ C and ESC [ D or ESC O C and ESC O D (with a modifier:
//   ESC [ 1 ; m C), are 'l' and 'j', as in the window; every other key sequence is dropped;
// - Escape followed by a character is that character with Alt (what terminals send for Alt);
// - a mouse report of xterm's SGR form (ESC [ < b ; x ; y M) or the older X10 form
//   (ESC [ M b x y) is a press when it tells of the left button going down; releases, other
//   buttons, the wheel and motion are dropped;
// - bytes of characters beyond ASCII are dropped.
// A control character (Escape, Ctrl+C) inside a sequence breaks it off and counts as itself.
// A sequence may come in several reads. An Escape with nothing after it stays undecided until
// expire() says that no further byte came in time: then it is Escape.
class TerminalKeyDecoder {
  public:
    TerminalKeyDecoder();

    // Decodes the bytes read; what they complete is appended to `out`.
    void feed(const char* bytes, size_t count, std::deque<TerminalInput>& out);
    // True while the bytes so far may still begin a longer sequence.
    bool waiting() const { return state != GROUND; }
    // No further byte came: a lone Escape is Escape, Escape and '[' or 'O' are those
    // characters with Alt, and what is left of a longer sequence is dropped.
    void expire(std::deque<TerminalInput>& out);

  private:
    enum State { GROUND, ESCAPE, CSI, CSI_DROPPED, SS3, X10_MOUSE };

    void ground(unsigned char byte, std::deque<TerminalInput>& out);
    void afterEscape(unsigned char byte, std::deque<TerminalInput>& out);
    void inCsi(unsigned char byte, std::deque<TerminalInput>& out);
    void csiEnded(char final, std::deque<TerminalInput>& out);
    void afterSs3(unsigned char byte, std::deque<TerminalInput>& out);
    void inX10Mouse(unsigned char byte, std::deque<TerminalInput>& out);

    State state;
    std::string parameters;  // of the sequence being read
};

}  // namespace vorda
