#include "WordPlayer.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr char ENTER = 13;
constexpr char SPACE = ' ';

// The categories as the words name them, with the key that enters each (from the keys of the
// game, as its README lists them).
const std::vector<std::pair<std::string, char>> CATEGORY_KEYS = {
    {"ones", '1'},  {"twos", '2'},   {"threes", '3'},       {"fours", '4'},
    {"fives", '5'}, {"sixes", '6'},  {"Escalera", 'e'},     {"Ful", 'f'},
    {"Poca", 'p'},  {"Grande", 'g'}, {"second Grande", 'g'}};

const char* const REFUSALS[] = {"Nothing is marked to throw again.",
                                "cannot be entered",
                                "is entered already.",
                                "Dice are marked:",
                                "The cursor is on die",
                                "There is no third throw",
                                "Two dice are turned over already.",
                                "Nothing is thrown yet"};

bool starts(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

// Every number in the text, in order.
std::vector<int> numbers(const std::string& text) {
    std::vector<int> found;
    for (size_t i = 0; i < text.size();) {
        if (!std::isdigit(static_cast<unsigned char>(text[i]))) {
            i++;
            continue;
        }
        size_t end = i;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) end++;
        found.push_back(std::stoi(text.substr(i, end - i)));
        i = end;
    }
    return found;
}

// "threes 9, sixes 6, second Grande 50" -> the names and the trailing numbers.
std::vector<std::string> comma_parts(const std::string& text) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ',')) {
        if (!part.empty() && part[0] == ' ') part.erase(0, 1);
        parts.push_back(part);
    }
    return parts;
}

std::string without_full_stop(std::string text) {
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

char key_of(const std::string& category) {
    for (const auto& c : CATEGORY_KEYS)
        if (c.first == category) return c.second;
    return 0;
}

}  // namespace

WordPlayer::WordPlayer(unsigned int seed) : random(seed) {}

void WordPlayer::fault(const std::string& what, const std::string& line) {
    faults.push_back(what + " (heard \"" + line + "\")");
}

void WordPlayer::hear(const std::vector<std::string>& lines) {
    if (!lines.empty()) answeredSinceKey = true;
    for (const std::string& line : lines) hearLine(line);
}

void WordPlayer::hearLine(const std::string& line) {
    for (const char* refusal : REFUSALS) {
        if (line.find(refusal) != std::string::npos) {
            counts.refusalsHeard++;
            fault("one of its keys was refused", line);
            return;
        }
    }
    if (hearTurnAndThrow(line) || hearDice(line) || hearOffers(line) || hearEntry(line)) return;
    hearEnd(line);
}

bool WordPlayer::hearTurnAndThrow(const std::string& line) {
    if (line == "New game.") {
        started = true;
        over = false;
        open.clear();
        for (const auto& c : CATEGORY_KEYS) open.push_back(c.first);
        entries.clear();
        total = 0;
        dormidaHeard = false;
        result.clear();
        return true;
    }
    if (starts(line, "Round ")) {
        round = numbers(line).at(0);
        myTurn = line.find("Your turn.") != std::string::npos;
        phase = Phase::NONE;
        offers.clear();
        return true;
    }
    if (starts(line, "You threw ") || starts(line, "Second throw: ")) {
        const std::vector<int> faces = numbers(line);
        if (faces.size() != 5) fault("not five dice", line);
        for (size_t i = 0; i < faces.size() && i < 5; i++) {
            if (phase == Phase::MARKED && !marked[i + 1] && dice[i + 1] != faces[i])
                fault("a die it did not mark changed", line);
            dice[i + 1] = faces[i];
        }
        const bool second = starts(line, "Second");
        if (second) counts.secondThrows++;
        phase = second ? Phase::SECOND : Phase::FIRST;
        std::fill(std::begin(marked), std::end(marked), false);
        turnedCount = 0;
        offers.clear();
        return true;
    }
    if (line == "Enter throws all five dice again.") {
        asked = false;
        phase = Phase::THROWN_AGAIN;
        counts.answeredYes++;
        return true;
    }
    if (starts(line, "You play on without ")) {
        asked = false;
        return true;
    }
    if (starts(line, "Throw again? ")) {
        asked = true;
        counts.questions++;
        return true;
    }
    return false;
}

bool WordPlayer::hearDice(const std::string& line) {
    const bool marks = line.find(" marked to throw again.") != std::string::npos;
    const bool takenBack = line.find(" taken back.") != std::string::npos;
    if ((starts(line, "Die ") || starts(line, "Dice ") || starts(line, "Mark")) &&
        (marks || takenBack)) {
        for (int die : numbers(line)) {
            if (marked[die] == marks) fault("a mark it did not make or take back", line);
            marked[die] = marks;
        }
        if (marks) phase = Phase::MARKED;
        return true;
    }
    if (starts(line, "Die ") && line.find(" turned ") != std::string::npos) {
        const std::vector<int> n = numbers(line);  // die, face before, face after
        const bool over = line.find(" turned over: ") != std::string::npos;
        if (n.size() != 3 || dice[n[0]] != n[1] || n[2] != 7 - n[1])
            fault("a die turned to what is not its opposite face", line);
        dice[n[0]] = n[2];
        turnedCount += over ? 1 : -1;
        if (over) counts.turned++;
        return true;
    }
    if (starts(line, "Cursor on die ")) {
        const std::vector<int> n = numbers(line);
        cursor = n.at(0);
        if (n.size() > 1 && n[1] != dice[cursor])
            fault("the cursor's die shows another face", line);
        return true;
    }
    return false;
}

bool WordPlayer::hearOffers(const std::string& line) {
    if (starts(line, "Offered: ")) {
        offers.clear();
        crossing = false;
        for (const std::string& part : comma_parts(without_full_stop(line.substr(9)))) {
            const size_t space = part.rfind(' ');
            offers[part.substr(0, space)] = std::stoi(part.substr(space + 1));
        }
        return true;
    }
    if (starts(line, "Nothing fits: cross out ")) {
        std::string list = without_full_stop(line.substr(24));
        if (starts(list, "one of ")) list = list.substr(7);
        offers.clear();
        crossing = true;
        for (const std::string& category : comma_parts(list)) offers[category] = 0;
        return true;
    }
    if (line == "Nothing can be entered: mark dice to throw again.") {
        offers.clear();
        crossing = false;
        return true;
    }
    return false;
}

void WordPlayer::hearOwnEntry(const std::string& category, int points, const std::string& line) {
    if (chosen.empty()) {
        // In the last round the one open category fills itself after the second throw.
        counts.automaticEntries++;
        if (round != 11) fault("an entry it did not choose", line);
    } else if (category != chosen) {
        fault("entered " + category + ", not the " + chosen + " it chose", line);
    }
    const auto offered = offers.find(category);
    if (offered == offers.end())
        fault(category + " was not offered", line);
    else if (offered->second != points)
        fault("scored " + std::to_string(points) + ", not the " + std::to_string(offered->second) +
                  " offered",
              line);
    const auto place = std::find(open.begin(), open.end(), category);
    if (place == open.end())
        fault(category + " was not open", line);
    else
        open.erase(place);
    entries.push_back({category, points});
    total += points;
    if (points == 0) counts.crossedOut++;
    chosen.clear();
    phase = Phase::CHOSEN;
    offers.clear();
}

bool WordPlayer::hearEntry(const std::string& line) {
    if (starts(line, "You entered ")) {
        const size_t colon = line.find(':');
        const std::string category = line.substr(12, colon - 12);
        const std::vector<int> n = numbers(line.substr(colon));
        hearOwnEntry(category, n.at(0), line);
        if (n.at(1) != total) fault("the total is not the sum of its entries", line);
        return true;
    }
    if (starts(line, "You crossed out ")) {
        hearOwnEntry(without_full_stop(line.substr(16)), 0, line);
        return true;
    }
    return false;
}

bool WordPlayer::hearEnd(const std::string& line) {
    const bool win = starts(line, "You win, "), lost = starts(line, "You lost, ");
    if (win || lost || starts(line, "Draw, ")) {
        const std::vector<int> n = numbers(line);
        const int mine = n.at(0), its = n.size() > 1 ? n[1] : n[0];
        if (mine != total) fault("its total is " + std::to_string(total), line);
        if ((win && mine <= its) || (lost && mine >= its) || (!win && !lost && mine != its))
            fault("the result does not follow from the totals", line);
        result = line;
        return true;
    }
    if (starts(line, "Dormida! ")) {
        dormidaHeard = true;
        result = line;
        return true;
    }
    if (line == "Press any key to start a new game.") {
        over = true;
        myTurn = false;
        asked = false;
        plan.clear();
        return true;
    }
    return false;
}

char WordPlayer::nextKey() {
    char key = 0;
    if (!answeredSinceKey) faults.push_back("its last key was not answered by any words");
    if (!plan.empty()) {
        key = plan.front();
        plan.erase(plan.begin());
    } else if (!started || over) {
        key = 'x';  // any key starts a game
    } else if (asked) {
        // Yes now and then, so that both answers are played.
        key = random() % 3 == 0 ? ENTER : 'n';
    } else if (phase == Phase::NONE || phase == Phase::MARKED) {
        key = ENTER;
    } else if (phase == Phase::THROWN_AGAIN) {
        key = offers.empty() || random() % 2 == 0 ? ENTER : chooseAfterFirstThrow();
    } else if (phase == Phase::FIRST) {
        key = chooseAfterFirstThrow();
    } else if (phase == Phase::SECOND) {
        key = chooseAfterSecondThrow();
    } else {
        faults.push_back("it was asked for a key while waiting for the computer");
        key = ENTER;
    }
    answeredSinceKey = false;
    return key;
}

int WordPlayer::mostCommonFace(int* count) const {
    int counts[7] = {};
    for (int i = 1; i <= 5; i++) counts[dice[i]]++;
    int face = 1;
    for (int f = 2; f <= 6; f++)
        if (counts[f] >= counts[face]) face = f;
    *count = counts[face];
    return face;
}

char WordPlayer::choose(const std::string& category) {
    chosen = category;
    return key_of(category);
}

char WordPlayer::chooseAfterFirstThrow() {
    for (const char* hand : {"Escalera", "Ful", "Poca"})
        if (offers.count(hand)) return choose(hand);
    int count = 0;
    const int face = mostCommonFace(&count);
    const char* faceNames[] = {"", "ones", "twos", "threes", "fours", "fives", "sixes"};
    if (count >= 3 && offers.count(faceNames[face])) return choose(faceNames[face]);
    if (!offers.empty() && (round == 11 || random() % 4 == 0)) {
        const auto best =
            std::max_element(offers.begin(), offers.end(),
                             [](const auto& a, const auto& b) { return a.second < b.second; });
        return choose(best->first);
    }
    // Keep the most common face (two or more of it), throw the rest again.
    std::vector<int> toMark;
    for (int i = 1; i <= 5; i++)
        if (count < 2 || dice[i] != face) toMark.push_back(i);
    planMarks(toMark);
    const char key = plan.front();
    plan.erase(plan.begin());
    return key;
}

char WordPlayer::chooseAfterSecondThrow() {
    // Now and then a die turned over, and now and then one turned back, from the words alone.
    if (turnedCount < 2 && random() % 3 == 0) {
        const int die = static_cast<int>(random() % 5) + 1;
        planCursorTo(die);
        plan.push_back(SPACE);
        const char key = plan.front();
        plan.erase(plan.begin());
        return key;
    }
    if (offers.empty()) {
        faults.push_back("a second throw with nothing offered and nothing to cross out");
        return ENTER;
    }
    std::vector<std::pair<std::string, int>> ranked(offers.begin(), offers.end());
    std::shuffle(ranked.begin(), ranked.end(), random);
    const auto best =
        std::max_element(ranked.begin(), ranked.end(),
                         [](const auto& a, const auto& b) { return a.second < b.second; });
    return choose(best->first);
}

void WordPlayer::planCursorTo(int die) {
    for (int at = cursor; at < die; at++) plan.push_back('l');
    for (int at = cursor; at > die; at--) plan.push_back('j');
}

void WordPlayer::planMarks(const std::vector<int>& toMark) {
    int at = cursor;
    for (int die : toMark) {
        for (; at < die; at++) plan.push_back('l');
        for (; at > die; at--) plan.push_back('j');
        plan.push_back(SPACE);
    }
}
