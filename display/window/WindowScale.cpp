#include "WindowScale.h"

#include <algorithm>

namespace vorda {

WindowScale scaleToFit(int windowWidth, int windowHeight, int displayWidth, int displayHeight) {
    const int factor =
        std::max(1, std::min(windowWidth / displayWidth, windowHeight / displayHeight));
    return WindowScale{factor, std::max(0, (windowWidth - factor * displayWidth) / 2),
                       std::max(0, (windowHeight - factor * displayHeight) / 2)};
}

bool displayPixelAt(const WindowScale& scale, int displayWidth, int displayHeight, int windowX,
                    int windowY, int& x, int& y) {
    // Left of or above the picture first: the division would round those toward it.
    if (windowX < scale.left || windowY < scale.top) return false;
    const int column = (windowX - scale.left) / scale.factor;
    const int row = (windowY - scale.top) / scale.factor;
    if (column >= displayWidth || row >= displayHeight) return false;
    x = column;
    y = row;
    return true;
}

}  // namespace vorda
