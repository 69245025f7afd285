#include "vglTerminalDevice.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

namespace vorda {

namespace {

constexpr int TERMINAL_LOST = 1;

// All of it, in one write unless the terminal takes less at a time; a terminal that has gone
// ends the program with status 1.
void writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = write(fd, bytes.data() + done, bytes.size() - done);
        if (written > 0) {
            done += static_cast<size_t>(written);
        } else if (written < 0 && errno == EAGAIN) {
            pollfd out{fd, POLLOUT, 0};
            poll(&out, 1, -1);
        } else if (!(written < 0 && errno == EINTR)) {
            std::exit(TERMINAL_LOST);
        }
    }
}

}  // namespace

vglTerminalDevice* vglTerminalDevice::theDevice = nullptr;
TerminalEventManager vglTerminalDevice::theTerminalEventManager;

// The same geometry words as the window device's frame buffer.
vglTerminalDevice::vglTerminalDevice(const char* name, int width, int height, int output,
                                     TerminalColours colours)
    : vglFrameBufferDevice(name, 0, 0, 19, 0, width, height, 0, 0, height, height,
                           GraphicFunction::RGB565, nullptr),
      output(output),
      cells(width, height, colours),
      sizeKnown(false) {
    theDevice = this;
}

void vglTerminalDevice::repaint() {
    if (!sizeKnown) askTerminalSize();
    bytes.clear();
    cells.paint(buffer, bytes);
    if (!bytes.empty()) writeAll(output, bytes);
}

void vglTerminalDevice::backlight(bool) {}

// Whatever the terminal did to its screen meanwhile (a resize may reflow it, a stop shows the
// shell's), the whole board is drawn again.
void vglTerminalDevice::terminalResized() {
    sizeKnown = false;
    cells.forget();
    repaint();
}

bool vglTerminalDevice::boardPoint(int column, int row, int& x, int& y) const {
    return cells.boardPoint(column, row, x, y);
}

// A descriptor that is not a terminal keeps the size given to the cells.
void vglTerminalDevice::askTerminalSize() {
    winsize size{};
    if (ioctl(output, TIOCGWINSZ, &size) == 0) cells.setTerminalSize(size.ws_col, size.ws_row);
    sizeKnown = true;
}

}  // namespace vorda
