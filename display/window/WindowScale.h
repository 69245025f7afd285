#pragma once

namespace vorda {

// Where the display lands in a window of another size: each display pixel becomes a square of
// factor x factor window pixels, the picture centred on black. A window too small for even
// factor 1 shows the display's top-left part. The window draws with it, and a press of the
// mouse is taken back through it to the display pixel under it.
struct WindowScale {
    int factor;
    int left;
    int top;
};

WindowScale scaleToFit(int windowWidth, int windowHeight, int displayWidth, int displayHeight);

// The display pixel shown at window pixel (windowX, windowY), 0 at the top left of both; false
// where the window shows no display pixel (the black around the picture).
bool displayPixelAt(const WindowScale& scale, int displayWidth, int displayHeight, int windowX,
                    int windowY, int& x, int& y);

}  // namespace vorda
