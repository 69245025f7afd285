#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "DadexWork.h"

// How often a run of games went down the game's rare roads.
struct PathCounts {
    long games = 0;  // games started (by the start key or by '0')
    long keys = 0;
    long humanWins = 0, computerWins = 0, draws = 0;
    long abandoned = 0;            // '0' in the middle of a game
    long dormida[3] = {};          // by side
    long dormidaOnStartKey = 0;    // the first throw of a game, made by the start key
    long dormidaAfterRethrow = 0;  // the computer's, after throwing a hand again: board kept
    long joker[3] = {};            // a third or later Grande entered in another category
    long question[10] = {};        // "Throw again?" by category 7, 8, 9
    long answerThrowAgain = 0, answerPlayOn = 0;
    long computerTakes = 0;     // a hand de mano entered on the computer's first throw
    long computerRethrows = 0;  // a hand de mano thrown again by the computer
    long crossedOut[3] = {};    // by side
    long autoFill[3] = {};      // round 11: the last category entered without a key

    PathCounts& operator+=(const PathCounts& o);
    // A table of the counts, one road a line.
    std::string report() const;
    // The roads never reached, empty when every one was.
    std::vector<std::string> unreached() const;
};

// Counts the rare roads from outside the game: it compares the record from one moment to
// the next and reads the board, at every pause of the game (each one a picture the window
// shows) and after every key. It never touches the game.
//
// - A Dormida: the first pause at which a first throw counts five alike (the judgement
//   only pauses there inside the Dormida's display); the board must then show
//   "       Dormida!      " and "Infinity" in place of that side's total.
// - A joker: a category 1 to 9 used while the side's Grande count rises.
// - The de mano question: the key leaves mode 3, 4 or 5; its answer is the next key.
// - The computer's hands de mano: its de mano count of a hand rises; when the same moment
//   shows the category newly used, the hand was taken, otherwise it was thrown again.
// - Crossing out: a category newly used with " 0" (score -2).
// - Round 11 auto-fill: a category used in round 11 by the human during a key that is no
//   category key, or by the computer other than by taking a hand de mano.
class RarePaths {
  public:
    RarePaths();

    // A fresh program: the record as it now stands is the starting point.
    void restart(const DadexWork& w);
    void beforeKey(const DadexWork& w, char key);
    void atPause(const DadexWork& w, const uint16_t* frame);
    void afterKey(const DadexWork& w, const uint16_t* frame);

    PathCounts counts;
    // Faults of the rare roads' displays, seen at the moment they happened.
    std::vector<std::string> problems;

  private:
    void compare(const DadexWork& w);

    DadexWork last;
    bool inDormida = false;
    short dormidaSide = 0;
    char key = 0;
    short modeBefore = 0;
};

// True for the keys that choose a category: 1 to 6, E F P G in both cases.
bool isCategoryKey(char key);
