// The font tables: the general table's sizes and identity mapping, the Mirelo font's
// code mapping and glyph data, and text drawn with it through the facade.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeadlessDevice.h"
#include "Mirelo.h"
#include "vgl.h"

namespace {

const vorda::FontTable& mirelo() {
    return vorda::MireloFontTable;
}

TEST(FontTable, PatternSizeIsHeightTimesWholeBytesARow) {
    struct Case {
        unsigned int width, height, patternSize;
    };
    const Case cases[] = {{12, 10, 20}, {6, 8, 8}, {8, 8, 8}, {9, 1, 2}, {16, 16, 32}, {1, 3, 3}};
    for (const Case& c : cases) {
        vorda::FontTable table("t", c.width, c.height, nullptr);
        EXPECT_EQ(c.patternSize, table.patternSize) << c.width << " x " << c.height;
    }
}

TEST(FontTable, StoresItsValuesAndMapsEveryCodeToItself) {
    static const char name[] = "plain";
    static const unsigned char glyphs[20] = {};
    vorda::FontTable table(name, 12, 10, glyphs);
    EXPECT_EQ(name, table.name);
    EXPECT_EQ(12u, table.width);
    EXPECT_EQ(10u, table.height);
    EXPECT_EQ(glyphs, table.patterns);
    for (unsigned int code : {0u, 65u, 0x2Du, 300u, 0xFFFFFFFFu}) {
        EXPECT_EQ(code, table.codeToNo(code));
        EXPECT_EQ(12u, table.getCodeWidth(code));
    }
}

TEST(MireloFontTable, Values) {
    EXPECT_STREQ("mirelo_6x8", mirelo().name);
    EXPECT_EQ(6u, mirelo().width);
    EXPECT_EQ(8u, mirelo().height);
    EXPECT_EQ(static_cast<const void*>(vorda::MireloFont), mirelo().patterns);
    EXPECT_EQ(8u, mirelo().patternSize);
}

TEST(MireloFontTable, CodeToGlyphNumber) {
    struct Case {
        unsigned int code;
        unsigned int glyph;
    };
    const unsigned int negativeChar = static_cast<unsigned int>(static_cast<char>(-61));
    const unsigned int highByte = static_cast<unsigned int>(static_cast<char>('\xB0'));
    const Case cases[] = {
        {'0', 1},   {'5', 6},   {'9', 10},         {'A', 11},     {'O', 25},        {'Z', 36},
        {'a', 37},  {'k', 47},  {'z', 62},         {'-', 63},     {' ', 0},         {'/', 0},
        {':', 0},   {0x40, 0},  {'[', 0},          {'`', 0},      {'{', 0},         {0, 0},
        {'!', 0},   {'?', 0},   {'.', 0},          {0x2C, 0},     {0x2E, 0},        {0x7F, 0},
        {0x130, 0}, {0x141, 0}, {negativeChar, 0}, {highByte, 0}, {0xFFFFFFFFu, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(c.glyph, mirelo().codeToNo(c.code)) << "code " << c.code;
    // Each of the 63 glyph characters has its own glyph, in table order.
    const std::string order = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-";
    for (size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(i + 1, mirelo().codeToNo(static_cast<unsigned char>(order[i]))) << order[i];
}

TEST(MireloFontTable, EveryCodeIsSixWide) {
    for (unsigned int code = 0; code < 0x200; ++code)
        ASSERT_EQ(6u, mirelo().getCodeWidth(code)) << code;
    EXPECT_EQ(6u, mirelo().getCodeWidth(0xFFFFFFFFu));
}

const unsigned char* glyph(unsigned int n) {
    return static_cast<const unsigned char*>(mirelo().patterns) + n * mirelo().patternSize;
}

TEST(MireloFontTable, GlyphBytes) {
    struct Case {
        char character;
        std::vector<unsigned char> rows;
    };
    const Case cases[] = {
        {' ', {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {'0', {0x70, 0x88, 0x98, 0xA8, 0xC8, 0x88, 0x70, 0x00}},
        {'1', {0x20, 0x60, 0x20, 0x20, 0x20, 0x20, 0x70, 0x00}},
        {'A', {0x20, 0x50, 0x88, 0x88, 0xF8, 0x88, 0x88, 0x00}},
        {'O', {0x70, 0x88, 0x88, 0x88, 0x88, 0x88, 0x70, 0x00}},
        {'Q', {0x70, 0x88, 0x88, 0x88, 0xA8, 0x90, 0x68, 0x00}},
        {'g', {0x00, 0x00, 0x38, 0x48, 0x38, 0x08, 0x30, 0x00}},
        {'k', {0x80, 0x80, 0x90, 0xA0, 0xC0, 0xA0, 0x90, 0x00}},
        {'x', {0x00, 0x00, 0xE8, 0x30, 0x20, 0x60, 0xB8, 0x00}},
        {'z', {0x00, 0x00, 0xF0, 0x10, 0x20, 0x40, 0xF0, 0x00}},
        {'-', {0x00, 0x00, 0x00, 0xF8, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const Case& c : cases) {
        const unsigned char* g = glyph(mirelo().codeToNo(static_cast<unsigned char>(c.character)));
        EXPECT_EQ(c.rows, std::vector<unsigned char>(g, g + 8)) << "'" << c.character << "'";
    }
}

// The sixth column and the bottom row are the gaps between cells; the bits past the
// width of 6 are zero.
TEST(MireloFontTable, EveryGlyphKeepsItsGaps) {
    for (unsigned int n = 0; n < 64; ++n) {
        for (int row = 0; row < 8; ++row)
            EXPECT_EQ(0, glyph(n)[row] & 0x07) << "glyph " << n << " row " << row;
        EXPECT_EQ(0, glyph(n)[7]) << "glyph " << n;
    }
}

// The game's way of writing text: a whole 6 x 8 cell per character, background included.
void drawText(vorda::GraphicInfo& info, int x, int y, const char* text, unsigned int ink,
              unsigned int paper) {
    const vorda::FontTable& font = *info.fontTable;
    const unsigned char* patterns = static_cast<const unsigned char*>(font.patterns);
    for (const char* c = text; *c; ++c) {
        const unsigned int code = static_cast<unsigned int>(*c);
        const unsigned int width = font.getCodeWidth(code);
        info.putBitPattern(x, y, width, font.height,
                           patterns + font.codeToNo(code) * font.patternSize, ink, paper);
        x += static_cast<int>(width);
    }
}

class TextThroughTheFacade : public ::testing::Test {
  protected:
    TextThroughTheFacade() {
        devices.setDevice(&screen);
        fonts.setFontTable(&vorda::MireloFontTable);
        vorda::GraphicInfo::setGraphicDeviceManager(&devices);
        vorda::GraphicInfo::setFontManager(&fonts);
    }
    ~TextThroughTheFacade() override {
        vorda::GraphicInfo::setGraphicDeviceManager(nullptr);
        vorda::GraphicInfo::setFontManager(nullptr);
    }

    // The cell at (x, y) shows glyph n: ink on its 1 bits, paper on the rest.
    void expectCell(int x, int y, unsigned int n, uint16_t ink, uint16_t paper) {
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 6; ++col) {
                const bool on = glyph(n)[row] & (0x80 >> col);
                ASSERT_EQ(on ? ink : paper, screen.pixel(x + col, y + row))
                    << "glyph " << n << " column " << col << " row " << row;
            }
    }

    HeadlessDevice screen;
    vorda::DefaultGraphicDeviceManager devices;
    vorda::DefaultFontManager fonts;
};

TEST_F(TextThroughTheFacade, GlyphsSideBySideSixPixelsApart) {
    screen.fillRectangle(0, 0, 128, 128, 0x001F);
    vorda::GraphicInfo info("openGL", 128, 128, 0, 0);
    ASSERT_EQ(&vorda::MireloFontTable, info.fontTable);
    drawText(info, 10, 20, "Ok-1", 0x0000, 0x07E0);
    const unsigned int glyphs[] = {25, 47, 63, 2};
    for (int i = 0; i < 4; ++i) expectCell(10 + 6 * i, 20, glyphs[i], 0x0000, 0x07E0);
    EXPECT_EQ(0x001F, screen.pixel(34, 20)) << "past the fourth cell";
    EXPECT_EQ(0x001F, screen.pixel(9, 20)) << "before the first cell";
    EXPECT_EQ(0x001F, screen.pixel(10, 28)) << "below the cells";
}

TEST_F(TextThroughTheFacade, PunctuationAndSpaceAreBlankCellsOfFullWidth) {
    vorda::GraphicInfo info("openGL", 128, 128, 0, 0);
    drawText(info, 0, 0, "a !?.:b", 0xFFFF, 0x07E0);
    expectCell(0, 0, 37, 0xFFFF, 0x07E0);
    for (int i = 1; i <= 5; ++i) expectCell(6 * i, 0, 0, 0xFFFF, 0x07E0);
    expectCell(36, 0, 38, 0xFFFF, 0x07E0);
}

}  // namespace
