#include "TerminalSession.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace vorda {

const char TERMINAL_ENTER[] = "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1006h";
const char TERMINAL_LEAVE[] = "\x18\x1b[0m\x1b[?1006l\x1b[?1000l\x1b[?25h\x1b[?1049l";

namespace {

// The signals whose default is to end the program.
constexpr int ENDING_SIGNALS[] = {SIGHUP,  SIGINT, SIGQUIT, SIGTERM, SIGABRT,
                                  SIGSEGV, SIGBUS, SIGFPE,  SIGILL};

// What endTerminalSession needs, kept where a signal handler can reach it.
termios savedSettings;
int inputFd = -1;
int outputFd = -1;
volatile sig_atomic_t sessionOpen = 0;

// Async-signal-safe: write() only; gives up on an error other than an interruption (a lost
// terminal).
void writeAll(int fd, const char* bytes, size_t count) {
    while (count > 0) {
        const ssize_t written = write(fd, bytes, count);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes += written;
        count -= static_cast<size_t>(written);
    }
}

void endOnSignal(int signal) {
    endTerminalSession();
    // SA_RESETHAND has given the signal its default again: it ends the program once this
    // handler returns.
    raise(signal);
}

sigset_t endingSignals() {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : ENDING_SIGNALS) sigaddset(&set, signal);
    return set;
}

void endOnEndingSignals() {
    for (int signal : ENDING_SIGNALS) {
        struct sigaction now {};
        if (sigaction(signal, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
        struct sigaction ending {};
        ending.sa_handler = endOnSignal;
        sigemptyset(&ending.sa_mask);
        ending.sa_flags = SA_RESETHAND;
        sigaction(signal, &ending, nullptr);
    }
}

termios rawSettings(termios settings) {
    settings.c_iflag &=
        ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | PARMRK);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

// Saves the terminal's settings, makes its keys raw and writes TERMINAL_ENTER. Async-signal-safe.
bool takeTerminal() {
    termios settings{};
    if (tcgetattr(inputFd, &settings) != 0) return false;
    savedSettings = settings;
    const termios raw = rawSettings(settings);
    if (tcsetattr(inputFd, TCSANOW, &raw) != 0) return false;
    sessionOpen = 1;
    writeAll(outputFd, TERMINAL_ENTER, sizeof TERMINAL_ENTER - 1);
    return true;
}

void stopOnSignal(int);

void stopOnStopSignal() {
    struct sigaction stopping {};
    stopping.sa_handler = stopOnSignal;
    sigemptyset(&stopping.sa_mask);
    sigaction(SIGTSTP, &stopping, nullptr);
}

// A stop asked for (SIGTSTP): the terminal is given back for the shell while the program is
// stopped, and taken again when it goes on, with a SIGWINCH so that the screen is drawn anew
// (at the terminal's size then).
void stopOnSignal(int) {
    const int savedErrno = errno;
    const bool wasOpen = sessionOpen;
    endTerminalSession();
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop, before;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, &before);  // the program stops here until SIGCONT
    sigprocmask(SIG_SETMASK, &before, nullptr);
    stopOnStopSignal();
    if (wasOpen && takeTerminal()) raise(SIGWINCH);
    errno = savedErrno;
}

}  // namespace

bool beginTerminalSession(int input, int output) {
    if (sessionOpen || !isatty(input)) return false;
    inputFd = input;
    outputFd = output;
    if (!takeTerminal()) return false;
    static bool atExitRegistered = false;
    if (!atExitRegistered) std::atexit(endTerminalSession);
    atExitRegistered = true;
    endOnEndingSignals();
    struct sigaction now {};
    if (sigaction(SIGTSTP, nullptr, &now) == 0 && now.sa_handler == SIG_DFL) stopOnStopSignal();
    return true;
}

void endTerminalSession() {
    // A signal arriving meanwhile waits, then finds the terminal put back.
    const sigset_t ending = endingSignals();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &ending, &before);
    if (sessionOpen) {
        sessionOpen = 0;
        const int savedErrno = errno;
        writeAll(outputFd, TERMINAL_LEAVE, sizeof TERMINAL_LEAVE - 1);
        tcflush(inputFd, TCIFLUSH);
        tcsetattr(inputFd, TCSANOW, &savedSettings);
        errno = savedErrno;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
}

}  // namespace vorda
