#pragma once

#include "BoardView.h"
#include "BoardWords.h"
#include "DadexWork.h"
#include "EventManager.h"

// Says in words what the board shows as it changes: once each key's work is done, and at each
// pause of the game (the computer's steps, the result). Each time it compares the board with
// the one it last spoke of, so no change is said twice and none is left out, in the order the
// board showed them. The lines go to the speaker a front end installs; without one they are
// dropped.
class BoardNarrator : public vorda::PauseListener {
  public:
    // From now on speaks of w's board, starting from the board as it is now, and hears of
    // every pause of w's facade.
    void watch(DadexWork* w);
    // A key's work is done: what it changed, or why it changed nothing.
    void keyDone(char key);
    void pauseBegins(unsigned int milliseconds) override;
    // The whole board at once: the round, whose turn, the dice, the marks, the cursor, the
    // offers and both sheets.
    void tellWholeBoard();

  private:
    void tell(const SpokenLines& lines);

    DadexWork* w = nullptr;
    BoardView spoken;  // the board as last spoken of
};

// The one narrator, which the keyboard listener keeps informed.
BoardNarrator& board_narrator();

// Where the lines go: a front end's call that says each line (urgent lines, a result or the
// question, at once). Null says nothing.
void set_line_speaker(void (*speaker)(const char* line, bool urgent));
// The whole board, through the speaker (for a front end's button or key).
void tell_whole_board();
