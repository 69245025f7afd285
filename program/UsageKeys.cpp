#include "UsageKeys.h"

#include <algorithm>

namespace {

// The keys take the first columns of a line; what they do begins at this one.
constexpr std::size_t MEANING_COLUMN = 24;
constexpr std::string_view KEY_INDENT = "  ";

constexpr std::string_view PLAY_KEYS =
    "  Enter                 throw: first all five dice, then the marked ones\n"
    "  Space                 mark the die under the cursor, or turn it over after the\n"
    "                        second throw\n"
    "  J, L, Left, Right     move the cursor one die left or right\n"
    "  1 to 6                enter the throw as ones ... sixes\n"
    "  E, F, P, G            enter it as Escalera, Ful, Poca, Grande\n"
    "  0                     abandon the game and start a new one\n";

}  // namespace

std::string keys_paragraph(std::string_view quitKeys) {
    std::string quit = std::string(KEY_INDENT) + std::string(quitKeys);
    // At least one space between the keys and their meaning, however long the keys.
    quit.resize(std::max(MEANING_COLUMN, quit.size() + 1), ' ');
    return "Keys:\n" + std::string(PLAY_KEYS) + quit + "quit\n";
}
