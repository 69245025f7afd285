#pragma once

#include <string>

#include "DadexWork.h"
#include "EventManager.h"

// A tap or a click on the board stands for the keys a player would type for it. The window and
// the page hand over board pixels (0 at the top left), their own enlargement undone; what the point
// means is decided here, when the press's turn comes, against the record as it is then:
//
//   waiting for a key to start (the title, or a game's result after the blink): any point starts
//       the game, as any key does
//   the question "    Throw again?     ": "Throw" answers yes (Enter), any other point answers no
//   play, the human to move:
//     a die (its square and the mark and cursor rows under it)  J or L until the cursor is under
//                                                               it, then Space
//     a cell of the Player's sheet                              its category's key (1 to 6, E, F,
//                                                               P; G for both Grande cells)
//     "Throw" on the status row                                 Enter
//     anything else (the computer's sheet, the names, the message line, the totals, the round
//     counter, the black band, the lines between cells and dice)          nothing
//   play with the computer to move: nothing
std::string keys_for_press(const DadexWork* w, int x, int y);

// The game's pointer listener: hands each key a press stands for to the keyboard listener, one
// after the other, so that a tap does exactly what those keys do.
class DadexPointerListener : public vorda::PointerListener {
  public:
    DadexPointerListener(DadexWork* w, vorda::KeyboardListener* keys);

    void pointerPressed(int x, int y) override;

  private:
    DadexWork* w;
    vorda::KeyboardListener* keys;
};
