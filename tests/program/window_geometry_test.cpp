// The -geometry values are read as X reads geometry strings and checked before any window
// exists: GLUT is given a complete geometry it can make, or the program ends with one line.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "WindowGeometry.h"
#include "WindowOptions.h"

namespace {

constexpr int DISPLAY_SIDE = 128;
constexpr int LARGEST = 4096;

struct GoodCase {
    const char* text;
    // What GLUT is given: both sides, at most LARGEST each, the position as written.
    const char* settled;
};

TEST(WindowGeometry, EveryFormXReadsIsCompletedWithTheDisplaysSize) {
    const GoodCase cases[] = {
        {"512x512", "512x512"},
        {"384X200", "384x200"},
        {"=300x400", "300x400"},
        {"+10+10", "128x128+10+10"},
        {"-0-0", "128x128-0-0"},
        {"200x300-5+7", "200x300-5+7"},
        {"640x480+0-20", "640x480+0-20"},
        {"512", "512x128"},
        {"x256", "128x256"},
        {"+15", "128x128+15"},
        {"1x1", "1x1"},
        {"4096x4096", "4096x4096"},
        {"+32767+32767", "128x128+32767+32767"},
        {"16384x16384", "4096x4096"},
        {"32767x32767+3+4", "4096x4096+3+4"},
        {"65535x300", "4096x300"},
    };
    for (const GoodCase& c : cases) {
        const GeometryReading reading = read_geometry(c.text);
        EXPECT_EQ(nullptr, reading.fault) << c.text;
        EXPECT_EQ(c.settled,
                  complete_geometry(reading.geometry, DISPLAY_SIDE, DISPLAY_SIDE, LARGEST))
            << c.text;
    }
}

TEST(WindowGeometry, TheSidesAndPlaceAreReadAsWritten) {
    const WindowGeometry g = read_geometry("200x300-5+7").geometry;
    EXPECT_TRUE(g.hasWidth && g.hasHeight && g.hasX && g.hasY);
    EXPECT_EQ(200, g.width);
    EXPECT_EQ(300, g.height);
    EXPECT_EQ(5, g.x);
    EXPECT_TRUE(g.xFromRight);
    EXPECT_EQ(7, g.y);
    EXPECT_FALSE(g.yFromBottom);
    EXPECT_FALSE(larger_than(g, LARGEST));
    EXPECT_TRUE(larger_than(read_geometry("300x4097").geometry, LARGEST));
    EXPECT_FALSE(larger_than(read_geometry("+9000+9000").geometry, LARGEST));
}

TEST(WindowGeometry, WhatXCannotMakeAWindowWithIsRefusedWithItsReason) {
    const std::string syntax = "not a window geometry";
    const std::string side = "width and height are 1 to 65535";
    const std::string place = "at most 32767 pixels";
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"", syntax},
        {"=", syntax},
        {"garbage", syntax},
        {"-5x-5", syntax},
        {"512x", syntax},
        {"x", syntax},
        {"512x512+", syntax},
        {"512x512+10+", syntax},
        {"512x512+1+2+3", syntax},
        {"+-5+5", syntax},
        {"512 x 512", syntax},
        {"0x0", side},
        {"100x0", side},
        {"0", side},
        {"65536x65536", side},
        {"2147483648x200", side},
        {"99999999999999999999x1", side},
        {"+99999+99999", place},
        {"100x100+32768+0", place},
        {"100x100-0-40000", place},
    };
    for (const auto& [text, reason] : cases) {
        const GeometryReading reading = read_geometry(text);
        ASSERT_NE(nullptr, reading.fault) << '"' << text << '"';
        EXPECT_NE(std::string(reading.fault).find(reason), std::string::npos)
            << '"' << text << "\": " << reading.fault;
    }
}

struct Settled {
    bool ok;
    std::vector<std::string> words;
    std::string complained;
};

Settled settle(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (auto& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    std::FILE* err = std::tmpfile();
    const bool ok = settle_window_geometry(static_cast<int>(words.size()), argv.data(),
                                           DISPLAY_SIDE, DISPLAY_SIDE, LARGEST, err);
    std::rewind(err);
    std::string complained;
    for (int c; (c = std::fgetc(err)) != EOF;) complained += static_cast<char>(c);
    std::fclose(err);
    return {ok, std::vector<std::string>(argv.begin(), argv.end() - 1), complained};
}

TEST(WindowGeometry, EveryGeometryOnTheCommandLineIsGivenToGlutComplete) {
    const Settled s = settle({"dadex", "-geometry", "+10+10", "-iconic", "-geometry", "512x512"});
    EXPECT_TRUE(s.ok);
    EXPECT_EQ((std::vector<std::string>{"dadex", "-geometry", "128x128+10+10", "-iconic",
                                        "-geometry", "512x512"}),
              s.words);
    EXPECT_EQ("", s.complained);

    // The value of -display is not read as an option.
    const Settled display = settle({"dadex", "-display", "-geometry", "-geometry", "x200"});
    EXPECT_EQ((std::vector<std::string>{"dadex", "-display", "-geometry", "-geometry", "128x200"}),
              display.words);
}

TEST(WindowGeometry, AGeometryLargerThanTheGameDrawsIsMadeAsLargeAsItDrawsWithOneLine) {
    const Settled s = settle({"dadex", "-geometry", "32767x32767"});
    EXPECT_TRUE(s.ok);
    EXPECT_EQ("4096x4096", s.words[2]);
    EXPECT_EQ(
        "dadex: -geometry \"32767x32767\" is larger than the game draws its window; making "
        "it 4096x4096\n",
        s.complained);
}

TEST(WindowGeometry, ABadGeometryEndsWithOneLineNamingIt) {
    const Settled s = settle({"dadex", "-geometry", "512x512", "-geometry", "0x0"});
    EXPECT_FALSE(s.ok);
    EXPECT_EQ("dadex: bad -geometry \"0x0\": a window's width and height are 1 to 65535 pixels\n",
              s.complained);
}

// However long the value, the line names its first 40 characters, marked as cut.
TEST(WindowGeometry, AnOversizedGeometryIsNamedCutShort) {
    const std::string digits(100000, '7');
    const Settled bad = settle({"dadex", "-geometry", digits});
    EXPECT_FALSE(bad.ok);
    EXPECT_EQ("dadex: bad -geometry \"" + std::string(40, '7') +
                  "\"... (cut): a window's width and height are 1 to 65535 pixels\n",
              bad.complained);

    // Zeros in front make a size X can carry, larger than the game draws: the line that says
    // so names the value cut too.
    const std::string padded = std::string(100000, '0') + "5000x300";
    const Settled large = settle({"dadex", "-geometry", padded});
    EXPECT_TRUE(large.ok);
    EXPECT_EQ("4096x300", large.words[2]);
    EXPECT_EQ("dadex: -geometry \"" + std::string(40, '0') +
                  "\"... (cut) is larger than the game draws its window; making it 4096x300\n",
              large.complained);
}

}  // namespace
