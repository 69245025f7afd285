#pragma once

#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <string>

// A pseudo terminal for the terminal device's tests: the program's side is `slave`, the
// terminal emulator's side `master`, where what the program writes is read back.
struct PseudoTerminal {
    // False when the system has no pseudo terminal to give.
    bool open() { return openpty(&master, &slave, nullptr, nullptr, nullptr) == 0; }
    void close() {
        ::close(master);
        ::close(slave);
    }
    // The size the terminal says it has, as a resized window would set it.
    bool resize(int columns, int rows) {
        winsize size{};
        size.ws_col = static_cast<unsigned short>(columns);
        size.ws_row = static_cast<unsigned short>(rows);
        return ioctl(master, TIOCSWINSZ, &size) == 0;
    }
    // Everything written to the terminal until nothing more comes for `quietMs` milliseconds.
    std::string written(int quietMs) const {
        std::string bytes;
        char buffer[4096];
        pollfd ready{master, POLLIN, 0};
        while (poll(&ready, 1, quietMs) > 0) {
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n <= 0) break;
            bytes.append(buffer, static_cast<size_t>(n));
        }
        return bytes;
    }

    int master = -1;
    int slave = -1;
};
