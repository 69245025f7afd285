#include "DesktopWindow.h"

#include <GL/freeglut.h>
#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "PendingEvents.h"
#include "WindowIcon.h"

namespace {

// The window's class: the instance name is the program's, the class the game's name.
char CLASS_NAME[] = "dadex";
char CLASS_CLASS[] = "Dadex";

// The window is GLUT's current drawable; GLUT has made its context current by now.
struct GameWindow {
    Display* display;
    Window window;
};

GameWindow game_window() {
    return GameWindow{glXGetCurrentDisplay(), static_cast<Window>(glXGetCurrentDrawable())};
}

void set_cardinals(const GameWindow& w, const char* property, const std::vector<long>& values) {
    const Atom atom = XInternAtom(w.display, property, False);
    // Xlib takes 32-bit properties as an array of long.
    XChangeProperty(w.display, w.window, atom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(values.data()),
                    static_cast<int>(values.size()));
}

// Ends the program at once: exit handlers could talk to the lost connection again.
[[noreturn]] void end_with(const std::string& line) {
    std::fprintf(stderr, "dadex: %s\n", line.c_str());
    std::_Exit(1);
}

// Until the window exists, an X error or GLUT's complaint means it cannot be made; GLUT's
// last warning meanwhile says best why.
bool window_made = false;
std::string warning_while_making;

std::string one_line(const char* format, va_list arguments) {
    char text[256];
    std::vsnprintf(text, sizeof text, format, arguments);
    std::string line = text;
    std::replace(line.begin(), line.end(), '\n', ' ');
    return line;
}

void on_glut_error(const char* format, va_list arguments) {
    end_with((window_made ? "GLUT: " : "cannot make the window: ") + one_line(format, arguments));
}

void on_glut_warning(const char* format, va_list arguments) {
    const std::string line = one_line(format, arguments);
    if (window_made)
        std::fprintf(stderr, "dadex: %s\n", line.c_str());
    else
        warning_while_making = line;
}

int on_x_error_while_making(Display* display, XErrorEvent* error) {
    if (!warning_while_making.empty()) end_with("cannot make the window: " + warning_while_making);
    char text[128];
    XGetErrorText(display, error->error_code, text, sizeof text);
    end_with(std::string("the X server refused to make the window: ") + text);
}

int on_x_error(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        end_with("the window was closed by another program");
    char line[96];
    std::snprintf(line, sizeof line, "the X server refused a request of the window (error %d)",
                  error->error_code);
    end_with(line);
}

int on_x_connection_lost(Display*) {
    end_with("the connection to the X display was lost");
}

}  // namespace

void introduce_window_to_desktop() {
    const GameWindow w = game_window();
    if (w.display == nullptr || w.window == 0) return;
    XClassHint hint{CLASS_NAME, CLASS_CLASS};
    XSetClassHint(w.display, w.window, &hint);
    set_cardinals(w, "_NET_WM_PID", {static_cast<long>(getpid())});
    set_cardinals(w, "_NET_WM_ICON",
                  std::vector<long>(window_icon, window_icon + window_icon_words));
    XFlush(w.display);
}

void end_plainly_when_the_window_cannot_be_made() {
    glutInitErrorFunc(on_glut_error);
    glutInitWarningFunc(on_glut_warning);
    XSetErrorHandler(on_x_error_while_making);
    XSetIOErrorHandler(on_x_connection_lost);
}

void end_plainly_when_the_window_is_lost() {
    window_made = true;
    if (!warning_while_making.empty())
        std::fprintf(stderr, "dadex: %s\n", warning_while_making.c_str());
    XSetErrorHandler(on_x_error);
    XSetIOErrorHandler(on_x_connection_lost);
}

void drop_typed_keys() {
    if (vorda::dropPendingInput()) std::exit(0);
}
