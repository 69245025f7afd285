#pragma once

#include <map>
#include <random>
#include <string>
#include <vector>

// A player who knows the board only from its words: it reads every line said, keeps what the
// lines told it (its dice, its marks, the cursor, the offers, its open categories and its
// total) and chooses each key from that alone, never from the record or the pixels. It notes a
// fault whenever the words contradict themselves or refuse one of its keys: every key it
// presses must be allowed, and every entry must be scored as the offer said.
class WordPlayer {
  public:
    explicit WordPlayer(unsigned int seed);

    // The lines said since its last key.
    void hear(const std::vector<std::string>& lines);
    // The key it presses next.
    char nextKey();

    bool gameOver() const { return over; }
    // What the words got wrong, with the line that showed it.
    std::vector<std::string> faults;

    // An entry the words announced: the category (by its words) and its points (0 crossed out).
    struct Entry {
        std::string category;
        int points;
    };
    std::vector<Entry> entries;  // of the game in play, in order
    int total = 0;               // the sum of its entries
    bool dormidaHeard = false;   // a Dormida ended the game in play
    std::string result;          // the result line of the game, once heard

    // How often it met the roads worth meeting.
    struct Counts {
        int questions = 0, answeredYes = 0, turned = 0, crossedOut = 0, secondThrows = 0;
        int automaticEntries = 0, refusalsHeard = 0;
    } counts;

  private:
    enum class Phase { NONE, FIRST, MARKED, THROWN_AGAIN, SECOND, CHOSEN };

    void hearLine(const std::string& line);
    bool hearTurnAndThrow(const std::string& line);
    bool hearDice(const std::string& line);
    bool hearOffers(const std::string& line);
    bool hearEntry(const std::string& line);
    bool hearEnd(const std::string& line);
    void hearOwnEntry(const std::string& category, int points, const std::string& line);
    void fault(const std::string& what, const std::string& line);

    char chooseAfterFirstThrow();
    char chooseAfterSecondThrow();
    char choose(const std::string& category);
    void planMarks(const std::vector<int>& dice);
    void planCursorTo(int die);
    int mostCommonFace(int* count) const;

    std::mt19937 random;
    bool started = false, over = false, myTurn = false, asked = false;
    Phase phase = Phase::NONE;
    int round = 0, cursor = 0, turnedCount = 0;
    int dice[6] = {};
    bool marked[6] = {};
    std::map<std::string, int> offers;  // category words -> points
    bool crossing = false;
    std::vector<std::string> open;
    std::string chosen;            // the category it chose and waits to hear entered
    std::vector<char> plan;        // keys still to press for what it decided
    bool answeredSinceKey = true;  // its last key was answered by some line
};
