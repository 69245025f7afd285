// Clicks the left button COUNT times as fast as the X server takes them, for the window
// tests: in turn at each of the points given (window pixels of WINDOW), the pointer moved
// there before each click when there are several. Through the XTest extension, as a player's
// mouse would: xdotool waits a tenth of a second after each move of the pointer, too long
// for thousands of clicks. Returns once the server has had every one of them.
//   click_flood WINDOW_ID COUNT X Y [X Y]...
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

namespace {

constexpr unsigned int LEFT_BUTTON = 1;

std::vector<std::pair<int, int>> onScreen(Display* display, Window window, int argc, char** argv) {
    std::vector<std::pair<int, int>> points;
    for (int i = 3; i + 1 < argc; i += 2) {
        int x = 0;
        int y = 0;
        Window child = 0;
        XTranslateCoordinates(display, window, DefaultRootWindow(display), std::atoi(argv[i]),
                              std::atoi(argv[i + 1]), &x, &y, &child);
        points.emplace_back(x, y);
    }
    return points;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: click_flood WINDOW_ID COUNT X Y [X Y]...\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "click_flood: cannot open the display\n");
        return 1;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fprintf(stderr, "click_flood: the X server has no XTest extension\n");
        return 1;
    }
    const Window window = static_cast<Window>(std::strtoul(argv[1], nullptr, 0));
    const long count = std::strtol(argv[2], nullptr, 10);
    const std::vector<std::pair<int, int>> points = onScreen(display, window, argc, argv);
    const int screen = DefaultScreen(display);
    for (long i = 0; i < count; ++i) {
        if (i == 0 || points.size() > 1) {
            const std::pair<int, int>& at = points[static_cast<size_t>(i) % points.size()];
            XTestFakeMotionEvent(display, screen, at.first, at.second, CurrentTime);
        }
        XTestFakeButtonEvent(display, LEFT_BUTTON, True, CurrentTime);
        XTestFakeButtonEvent(display, LEFT_BUTTON, False, CurrentTime);
    }
    XSync(display, False);
    XCloseDisplay(display);
    return 0;
}
