#pragma once

#include <string>
#include <vector>

#include "BoardNarrator.h"
#include "KeyboardRig.h"

// The keyboard rig with the board's words heard: every line the narrator hands to a front end
// is kept, in order, with whether it is urgent.
class WordsRig : public KeyboardRig {
  public:
    WordsRig();
    ~WordsRig();

    // The lines said since the last call, and forgets them.
    std::vector<std::string> heard();
    // The same, as urgent (u) or not (p) for each line: "ppu".
    std::string urgencyOfHeard() const;
    void sayWholeBoard() { tell_whole_board(); }
    // After a test has set the record by hand: the words start from the board as it is.
    void startWordsFromTheBoardAsItIs() { board_narrator().watch(&cw); }

    static std::vector<SpokenLine> lines;
};
