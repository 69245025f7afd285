#include "RulesFixture.h"

#include <sys/stat.h>

#include <iostream>

#include "PngWriter.h"
#include "Screen.h"

RulesTest::RulesTest() {
    vorda::GraphicInfo::setEventManager(&events);
    scripted_rand::reset(1);
}

RulesTest::~RulesTest() {
    vorda::GraphicInfo::setEventManager(&h.events);
}

void RulesTest::TearDown() {
    if (!HasFailure()) return;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name) {
        if (c == '/') c = '_';
    }
    mkdir("game_tests_out", 0755);
    const std::string path = "game_tests_out/" + name + ".png";
    if (png::writeRgb565(path, h.device.buffer, 128, 128, 4)) {
        std::cout << "The last frame is in " << path << "\n";
    }
}

void RulesTest::startGame() {
    DispInit_dadex(&cw);
    cw.mode = MODE_PLAY;
    newgame(&cw);
}

void RulesTest::pushFirstThrow(const Faces& faces) {
    scripted_rand::pushFirstThrow(faces, cw.roll_frames);
}

void RulesTest::pushSecondThrow(std::initializer_list<int> faces) {
    scripted_rand::pushSecondThrow(faces, cw.roll_frames);
}

short RulesTest::throwFirst(const Faces& faces) {
    pushFirstThrow(faces);
    return throw0(&cw);
}

void RulesTest::lay(const Faces& faces) {
    layDice(cw, faces);
}

void RulesTest::judgeSecond(const Faces& faces) {
    lay(faces);
    cw.throw_no = 2;
    cw.can_throw = 0;
    cw.can_change = 0;
    cw.can_turn = 1;
    judge2(&cw);
}

short RulesTest::judgeFirst(const Faces& faces) {
    lay(faces);
    cw.throw_no = 1;
    cw.can_throw = 0;
    cw.can_change = 1;
    cw.can_turn = 0;
    return judge1(&cw);
}

int RulesTest::index(short k, short s) const {
    return sheet_index(k, s == 0 ? cw.side : s);
}
short& RulesTest::avail(short k, short s) {
    return cw.avail[index(k, s)];
}
short& RulesTest::filled(short k, short s) {
    return cw.filled[index(k, s)];
}
short& RulesTest::score(short k, short s) {
    return cw.score[index(k, s)];
}
short& RulesTest::demano(short k, short s) {
    return cw.demano[index(k, s)];
}

void RulesTest::fillCategory(short k, short s, short value) {
    useCategory(cw, k, s, value);
    cw.avail[sheet_index(k, s)] = 0;
    SetScore(&cw, k, s, value, 0);
}

std::vector<short> RulesTest::offered(short s) {
    std::vector<short> ks;
    for (short k = 1; k <= 11; k++) {
        if (avail(k, s) == 1) ks.push_back(k);
    }
    return ks;
}

std::string RulesTest::cellText(short k, short s) const {
    ScreenReader::Cell c = screen().cell(k, s);
    return c.plain ? "" : c.text;
}

unsigned int RulesTest::cellColour(short k, short s) const {
    ScreenReader::Cell c = screen().cell(k, s);
    return c.plain ? c.colour : NOT_PLAIN;
}

std::string RulesTest::throwButton() const {
    ScreenReader r = screen();
    if (r.throwButtonText() != "Throw") return "?";
    if (r.throwButtonPaper() == YELLOW) return "yellow";
    if (r.throwButtonPaper() == WHITE) return "white";
    return "?";
}

std::string RulesTest::shown(const std::string& text) {
    const vorda::FontTable* font = cw.info->fontTable;
    const unsigned int rowBytes = (font->width + 7) / 8;
    std::string out = text;
    for (char& c : out) {
        const unsigned char* bits =
            static_cast<const unsigned char*>(font->patterns) +
            font->codeToNo(static_cast<unsigned char>(c)) * font->patternSize;
        bool blank = true;
        for (unsigned int i = 0; i < font->height * rowBytes; i++) blank = blank && bits[i] == 0;
        if (blank) c = ' ';
    }
    return out;
}
