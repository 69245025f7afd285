#include "WindowOptions.h"

#include <deque>
#include <string>
#include <string_view>

#include "UsageKeys.h"
#include "WindowGeometry.h"

namespace {

constexpr std::string_view DISPLAY_OPTION = "-display";
constexpr std::string_view GEOMETRY_OPTION = "-geometry";

const std::string USAGE =
    std::string(
        "Usage: dadex [GLUT options]\n"
        "       dadex --help | --version\n"
        "\n"
        "Dadex, the dice game with five dice: you against the computer, on a display of\n"
        "128 x 128 pixels shown enlarged in its window, played by mouse or keyboard.\n"
        "\n") +
    keys_paragraph("Escape") +
    "\n"
    "Options:\n"
    "  --help                print this help\n"
    "  --version             print the version\n"
    "Every other option goes to GLUT, for instance:\n"
    "  -display NAME         open the window on the X display NAME\n"
    "  -geometry WxH+X+Y     make the window W by H pixels, at most 4096 x 4096, X and Y\n"
    "                        from the screen's left and top (-X, -Y: from its right and\n"
    "                        bottom); the size or the place may be left out\n"
    "  -iconic               start with the window iconified\n"
    "Any other word beginning with -- is refused.\n"
    "\n"
    "The rules are in the manual page: man 6 dadex\n";

// The window's requested geometries live as long as the command line GLUT reads.
std::deque<std::string> settled_geometries;

bool settle(char*& value, int displayWidth, int displayHeight, int largestSide, std::FILE* err) {
    const GeometryReading reading = read_geometry(value);
    if (reading.fault) {
        std::fprintf(err, "dadex: bad -geometry %s: %s\n", named_word(value).c_str(),
                     reading.fault);
        return false;
    }
    settled_geometries.push_back(
        complete_geometry(reading.geometry, displayWidth, displayHeight, largestSide));
    if (larger_than(reading.geometry, largestSide))
        std::fprintf(err,
                     "dadex: -geometry %s is larger than the game draws its window; making it "
                     "%s\n",
                     named_word(value).c_str(), settled_geometries.back().c_str());
    value = settled_geometries.back().data();
    return true;
}

}  // namespace

const ProgramDescription WINDOW_PROGRAM{"dadex", USAGE, {DISPLAY_OPTION, GEOMETRY_OPTION}};

bool settle_window_geometry(int argc, char** argv, int displayWidth, int displayHeight,
                            int largestSide, std::FILE* err) {
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == GEOMETRY_OPTION &&
            !settle(argv[i + 1], displayWidth, displayHeight, largestSide, err))
            return false;
        if (word == GEOMETRY_OPTION || word == DISPLAY_OPTION) ++i;
    }
    return true;
}
