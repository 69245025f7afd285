#pragma once

// The keys the listener reads, as the front ends deliver them.
constexpr char KEY_ENTER = 13;
constexpr char KEY_ESCAPE = 27;
constexpr char KEY_SPACE = 32;
constexpr char KEY_CURSOR_LEFT = 'j';
constexpr char KEY_CURSOR_RIGHT = 'l';
