#include "DicePtr.h"

namespace {

// The facade takes patterns as plain pointers; it only reads them.
void* picture(const unsigned short* words) {
    return const_cast<unsigned short*>(words);
}

}  // namespace

void putDice(vorda::GraphicInfo* g, short f, short x, short y) {
    g->putPattern(x, y, 20, 20, picture(cdptrxx.data() + f * DIE_PICTURE_WORDS));
}

void putBar(vorda::GraphicInfo* g, short k, short x, short y) {
    g->putPattern(x, y, 20, 2, picture(Bar.data() + k * BAR_PICTURE_WORDS));
}

void putBar2(vorda::GraphicInfo* g, short k, short x, short y) {
    g->putPattern(x, y, 20, 2, picture(Bar2.data() + k * BAR_PICTURE_WORDS));
}
