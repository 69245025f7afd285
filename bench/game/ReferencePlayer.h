#pragma once

#include "DadexWork.h"
#include "EventLoop.h"

// A simple human for measuring the computer: it plays through the keyboard listener with
// the keys a person would type. After its first throw it enters the category that scores
// most; when nothing fits it throws all five dice again and enters the best category of
// the second throw, or crosses out the lowest one offered. It answers "Throw again?" with
// a key other than Enter (plays on).
class ReferencePlayer {
  public:
    explicit ReferencePlayer(DadexKeyboardListener& listener) : listener(listener) {}

    // The next key of the game on the board (any key starts a game in mode 1).
    char nextKey() const;
    // Plays one game from the board to its end; returns the keys typed.
    long playGame();

  private:
    char chooseOrThrowAgain() const;
    char markForTheSecondThrow() const;

    DadexKeyboardListener& listener;
};

// What choosing category k (1 to 11) would score for the side to move now, as the rules
// count it: de mano on a first throw, with turning and the joker on a second.
short pointsIfChosen(const DadexWork& w, short k);
