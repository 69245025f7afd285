#include "WordsRig.h"

std::vector<SpokenLine> WordsRig::lines;

namespace {
void keep_line(const char* line, bool urgent) {
    WordsRig::lines.push_back({line, urgent});
}
}  // namespace

WordsRig::WordsRig() {
    lines.clear();
    set_line_speaker(keep_line);
    // The rig draws the board after the listener was made: the words start from it.
    board_narrator().watch(&cw);
}

WordsRig::~WordsRig() {
    set_line_speaker(nullptr);
}

std::vector<std::string> WordsRig::heard() {
    std::vector<std::string> texts;
    for (const SpokenLine& line : lines) texts.push_back(line.text);
    lines.clear();
    return texts;
}

std::string WordsRig::urgencyOfHeard() const {
    std::string marks;
    for (const SpokenLine& line : lines) marks += line.urgent ? 'u' : 'p';
    return marks;
}
