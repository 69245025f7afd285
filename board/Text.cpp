#include "FontTable.h"
#include "Screen.h"

// One glyph per character, each filling its whole cell in ink and paper; the pen
// advances by the width the font gives the character.
void DispText(DadexWork* w, int x, int y, const char* text, unsigned int ink, unsigned int paper) {
    const vorda::FontTable* font = w->info->fontTable;
    const unsigned char* glyphs = static_cast<const unsigned char*>(font->patterns);
    for (const char* p = text; *p != '\0'; p++) {
        // A char is widened as it stands, so a negative one becomes a code outside the font.
        unsigned int code = static_cast<unsigned int>(*p);
        unsigned int width = font->getCodeWidth(code);
        unsigned int glyph = font->codeToNo(code);
        w->info->putBitPattern(x, y, width, font->height, glyphs + glyph * font->patternSize, ink,
                               paper);
        x += static_cast<int>(width);
    }
}

int text_width(const DadexWork* w, const char* text) {
    const vorda::FontTable* font = w->info->fontTable;
    int width = 0;
    for (const char* p = text; *p != '\0'; p++)
        width += static_cast<int>(font->getCodeWidth(static_cast<unsigned int>(*p)));
    return width;
}

int text_height(const DadexWork* w) {
    return static_cast<int>(w->info->fontTable->height);
}
