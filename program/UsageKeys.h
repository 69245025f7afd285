// The keys of the game as every program's --help lists them, written once so that the
// programs' usage texts cannot come to differ.
#pragma once

#include <string>
#include <string_view>

// The paragraph "Keys:": what each key does in play, then `quitKeys` (the program's own keys
// that quit, "Escape" in the window), each key's meaning in one column.
std::string keys_paragraph(std::string_view quitKeys);
