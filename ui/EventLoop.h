#pragma once

#include "DadexWork.h"
#include "EventManager.h"

// What one key sets off. Everything runs on the one thread, inside the front end's key
// handling (the window's keyboard and mouse callbacks, or the page's event loop in the browser),
// one key after the other; a tap or a click on the board is first turned into the keys it stands
// for (DadexPointerListener, PointerKeys.h), which go this same way; the computer has no thread of
// its own, so its whole turn runs inside the call that ends the human's turn.
//
//   keyPressed(key)                                   ui/EventLoop.cpp
//   |- Enter: throw0                                  game/Dice.cpp: roll, pause, draw
//   |         `- judge_dadex                          game/Judge.cpp
//   |            `- judge_player: judge1 / judge2     offers the categories; returns
//   |- Space: push_dice -> change / turn -> judge_dadex (the hand judged again)
//   `- 1-6, E, F, P, G: select_                       game/Scoring.cpp: points, cell, total
//      `- change_player                               game/SideChange.cpp: the computer to move
//         `- throw0                                   the computer's first throw
//            `- judge_dadex -> judge_com              game/ComputerTurn.cpp: keeps dice,
//               |                                     takes or pursues a hand de mano
//               `- throw_com2 -> judge2 -> select_com / select_X
//                  `- select_                         the computer's choice
//                     `- change_player                the human to move again, or the end
//                                                     of the game after round 11
//   then keyPressed repaints once; each pause on the way (msleep) has shown the frame.
//   The board's words (ui/words/BoardNarrator.h) are made at each of those pauses and once
//   the key's work is done, from what the board showed before and what it shows now.
//   If the game ended during the key, it asks the front end to drop the keys typed
//   meanwhile (discard_typed_keys), so that the result stays on the board.
//
// So the key that ends the human's turn returns only after the computer's whole turn, or
// after the game has ended (winner, game_end: mode MODE_WAIT_FOR_START). A result of 1 along
// the chain (judge_dormida, judge1, judge_dadex, throw0, change_player, select_) means a
// Dormida ended the game; the listener then sets out a new board. A hand de mano thrown again
// by the human stops the chain at the question "    Throw again?     " (the MODE_ASK_ modes): the
// next key answers it through loopDemano.

// The human's only way into the game: every key typed in the window or on the page comes here, and
// so do the keys a tap or a click stands for. What a key means depends on the record's mode: 1
// waits for a key to start a game, 3, 4 and 5 wait for the answer to "    Throw again?     ",
// anything else is play.
class DadexKeyboardListener : public vorda::KeyboardListener {
  public:
    explicit DadexKeyboardListener(DadexWork* w);

    // Escape ends the program in every mode; modifiers are ignored.
    void keyPressed(char key, int modifiers) override;
    // The answer to the de mano question about category k (7, 8 or 9): Enter throws
    // again, any other key plays on without that category.
    void loopDemano(char key, short k);

  private:
    // What the key means in the present mode, carried out.
    void actOn(char key);
    // The first key of a game: the title goes, a new game starts and the first throw
    // is made at once.
    void startGame();
    // One key of the command table.
    void playKey(char key);
    void moveCursor(short step);

    DadexWork* w;
};
