#pragma once

#include <initializer_list>
#include <string>

#include "KeyStream.h"
#include "SoakRig.h"

// A game played by a purposeful human with scripted dice where a rare road needs them, and
// random keys elsewhere. Every key goes through the rig, so the record and the board are
// checked after each; the first fault stops the play and stays in `fault`.
class TargetedPlay {
  public:
    // Starts the program afresh; the dice not scripted come from seed's sequence.
    TargetedPlay(SoakRig& rig, unsigned int seed);

    bool failed() const { return !fault.empty(); }
    void press(char key);

    bool humanToThrow() const;
    bool humanToChoose() const;
    // The first category the human may choose now, 0 if none.
    short firstOffered() const;
    // Ends the human's turn with the first category offered (throwing die 1 again first
    // if nothing is).
    void takeFirstOffered();
    void moveCursorTo(short die);
    // Marks the dice for the second throw (Space under each).
    void mark(std::initializer_list<short> dice);
    // The human's first throw, landing on these faces: the start key in mode 1, else Enter.
    void throwFirst(std::initializer_list<int> faces);
    // Random keys until the game ends.
    void finishWithRandomKeys(long maxKeys);

    SoakRig& rig;
    unsigned int seed;
    KeyStream stream;
    std::string fault;
};

// The key that chooses category k (1 to 11).
char categoryKey(short k);

// The plays, each from the program's start, up to the road it is after.
// A Dormida on the start key's own throw, then the key that starts the next game.
void dormidaOnTheStartKey(TargetedPlay& p);
// The human's Dormida on the first throw of round 2.
void humanDormidaInRoundTwo(TargetedPlay& p);
// The computer's Dormida on its first throw.
void computerDormida(TargetedPlay& p);
// The human's three Grandes, the third a joker on face 6.
void humanJoker(TargetedPlay& p);
// The computer's three Grandes, the third a joker.
void computerJoker(TargetedPlay& p);
// The human's hands de mano again: asked about, answered Enter, another key and '0'.
void humanAskedToThrowAgain(TargetedPlay& p);
// The computer takes an Escalera de mano and throws the next one again; with thenDormida
// the hand thrown again is a Dormida, whose display stays on the board until the next key.
void computerThrowsAgain(TargetedPlay& p, bool thenDormida);
