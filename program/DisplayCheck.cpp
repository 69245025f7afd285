#include "DisplayCheck.h"

#include <cstdlib>
#include <string_view>

const char* chosen_display(int argc, char** argv) {
    const char* chosen = nullptr;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "-display") chosen = argv[++i];
    }
    if (chosen) return chosen;
    const char* name = std::getenv("DISPLAY");
    return name && *name ? name : nullptr;
}

Display* open_display_check(const char* name) {
    return XOpenDisplay(name);
}

void close_display_check(Display* check) {
    if (check) XCloseDisplay(check);
}
