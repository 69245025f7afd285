#pragma once

#include <cstdint>
#include <random>
#include <vector>

// Random keys as a player might type them, from every key the game knows and many it does
// not: Enter, Space, the cursor keys, the category keys in both cases, '0', and others
// (Tab, Backspace, unused letters and digits, punctuation, control and high characters).
// Escape is never typed: it ends the program.
//
// Each game gets one of a few moods, which weigh the kinds of keys differently; every mood
// types mostly Enter, Space and category keys so that games reach their end, and '0' only
// rarely. The stream has its own generator: the game's dice stay with rand().
class KeyStream {
  public:
    explicit KeyStream(uint64_t seed);

    // Chooses the mood of the next game.
    void nextGame();
    char next();
    int mood() const { return mood_; }

    static constexpr int MOODS = 4;

  private:
    std::mt19937_64 rng;
    std::vector<std::vector<char>> kinds;
    std::discrete_distribution<int> kind;
    int mood_ = 0;
};
