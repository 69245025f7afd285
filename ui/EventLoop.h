#pragma once

#include "DadexWork.h"
#include "EventManager.h"

// The human's only way into the game: every key typed in the window comes here. What a
// key means depends on the record's mode: 1 waits for a key to start a game, 3, 4 and 5
// wait for the answer to "    Throw again?     ", anything else is play.
class DadexKeyboardListener : public vorda::KeyboardListener {
  public:
    explicit DadexKeyboardListener(DadexWork* w);

    // Escape ends the program in every mode; modifiers are ignored.
    void keyPressed(char key, int modifiers) override;
    // The answer to the de mano question about category k (7, 8 or 9): Enter throws
    // again, any other key plays on without that category.
    void loopDemano(char key, short k);

  private:
    // The first key of a game: the title goes, a new game starts and the first throw
    // is made at once.
    void startGame();
    // One key of the command table.
    void playKey(char key);
    void moveCursor(short step);

    DadexWork* w;
};
