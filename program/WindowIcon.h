#pragma once

#include <cstddef>
#include <cstdint>

// The window's icon as the window manager reads it (_NET_WM_ICON): pictures one after the
// other, each its width, its height and its pixels as ARGB words row by row.
extern const uint32_t window_icon[];
extern const std::size_t window_icon_words;
