#pragma once

#include "GraphicFunction.h"

// The known picture the window tests look for, on a 128 x 128 display:
//   background          0x0018 (blue 24), so the black around a scaled picture stands out
//   row 0, columns 0-63 white: row 0 must be the window's top row
//   white  0xFFFF       32 x 32 at (8, 8)
//   red    0xF800       32 x 32 at (48, 8)
//   blue   0x001F       32 x 32 at (88, 8)
//   green  0x07E0       32 x 32 at (8, 48)
//   yellow 0xFFE0       the single pixel at column 5, row 3
//   "Ok-1"              black on cyan 0x07FF at (48, 56), in the Mirelo font
//   ramps               rows 100-103 red r = x / 4, rows 104-107 green g = x / 2,
//                       rows 108-111 blue b = x / 4 (every channel value once)
//   magenta 0xF81F      the bottom-right pixel (127, 127)
namespace demo_frame {

constexpr int kSize = 128;

void draw(vorda::GraphicFunction& screen);

}  // namespace demo_frame
