#pragma once

namespace vorda {

// The largest window the window device draws into, on each side: the 128 x 128 display at
// 32 times, larger both ways than a 4K screen (3840 x 2160). Its pixels cost 64 MB in the
// GL driver's buffer; a window of the 16384 x 16384 the driver would take costs over 1 GB,
// and a larger one crashes it.
constexpr int LARGEST_WINDOW_SIDE = 4096;

}  // namespace vorda
