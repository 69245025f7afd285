#include "BoardNarrator.h"

#include "GraphicInfo.h"

namespace {

void (*line_speaker)(const char* line, bool urgent) = nullptr;

}  // namespace

void BoardNarrator::watch(DadexWork* record) {
    w = record;
    spoken = view_of(w, BoardView());
    if (w->info) w->info->setPauseListener(this);
}

void BoardNarrator::keyDone(char key) {
    if (!w) return;
    const BoardView now = view_of(w, spoken);
    SpokenLines lines = words_for_change(spoken, now, Moment::AFTER_KEY);
    if (lines.empty()) {
        const std::string refusal = words_for_refusal(key, now);
        if (!refusal.empty()) lines.push_back({refusal, false});
    }
    spoken = now;
    tell(lines);
}

void BoardNarrator::pauseBegins(unsigned int) {
    if (!w) return;
    const BoardView now = view_of(w, spoken);
    const SpokenLines lines = words_for_change(spoken, now, Moment::AT_PAUSE);
    spoken = now;
    tell(lines);
}

void BoardNarrator::tellWholeBoard() {
    if (w) tell(words_for_whole_board(view_of(w, spoken)));
}

void BoardNarrator::tell(const SpokenLines& lines) {
    if (!line_speaker) return;
    for (const SpokenLine& line : lines) line_speaker(line.text.c_str(), line.urgent);
}

BoardNarrator& board_narrator() {
    static BoardNarrator narrator;
    return narrator;
}

void set_line_speaker(void (*speaker)(const char* line, bool urgent)) {
    line_speaker = speaker;
}

void tell_whole_board() {
    board_narrator().tellWholeBoard();
}
