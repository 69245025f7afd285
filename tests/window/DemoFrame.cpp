#include "DemoFrame.h"

#include "Mirelo.h"

namespace demo_frame {

namespace {

void drawText(vorda::GraphicFunction& screen, int x, int y, const char* text, unsigned int ink,
              unsigned int paper) {
    const vorda::FontTable& font = vorda::MireloFontTable;
    const unsigned char* glyphs = static_cast<const unsigned char*>(font.patterns);
    for (const char* c = text; *c != '\0'; ++c) {
        const unsigned int code = static_cast<unsigned int>(*c);
        const unsigned int width = font.getCodeWidth(code);
        screen.putBitPattern(x, y, width, font.height,
                             glyphs + font.codeToNo(code) * font.patternSize, ink, paper);
        x += static_cast<int>(width);
    }
}

}  // namespace

void draw(vorda::GraphicFunction& screen) {
    screen.fillRectangle(0, 0, kSize, kSize, 0x0018);
    screen.fillRectangle(0, 0, 64, 1, 0xFFFF);
    screen.fillRectangle(8, 8, 32, 32, 0xFFFF);
    screen.fillRectangle(48, 8, 32, 32, 0xF800);
    screen.fillRectangle(88, 8, 32, 32, 0x001F);
    screen.fillRectangle(8, 48, 32, 32, 0x07E0);
    screen.dot(5, 3, 0xFFE0);
    drawText(screen, 48, 56, "Ok-1", 0x0000, 0x07FF);
    for (int x = 0; x < kSize; ++x) {
        const unsigned int red = static_cast<unsigned int>(x / 4) << 11;
        const unsigned int green = static_cast<unsigned int>(x / 2) << 5;
        const unsigned int blue = static_cast<unsigned int>(x / 4);
        screen.fillRectangle(x, 100, 1, 4, red);
        screen.fillRectangle(x, 104, 1, 4, green);
        screen.fillRectangle(x, 108, 1, 4, blue);
    }
    screen.dot(kSize - 1, kSize - 1, 0xF81F);
}

}  // namespace demo_frame
