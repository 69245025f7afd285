#include "TerminalSession.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace vorda {

const char TERMINAL_ENTER[] = "\x18\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1006h";
const char TERMINAL_LEAVE[] = "\x18\x1b[0m\x1b[?1006l\x1b[?1000l\x1b[?25h\x1b[?1049l";

namespace {

// The signals whose default action ends the program, Linux's and POSIX's, but SIGKILL, which
// nothing can catch; the real-time signals (SIGRTMIN to SIGRTMAX, a range the C library sets at
// run time) end it too and are added to these.
constexpr int ENDING_SIGNALS[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,  SIGUSR1, SIGSEGV,
    SIGUSR2,   SIGPIPE, SIGALRM, SIGTERM, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGIO
    SIGIO,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
#ifdef SIGEMT
    SIGEMT,
#endif
#ifdef SIGLOST
    SIGLOST,
#endif
};

// What the handlers need, kept where they can reach it. sessionWanted: begun and not yet ended,
// so that each continue takes the terminal again; sessionOpen: the terminal is the game's now.
termios savedSettings;
int inputFd = -1;
int outputFd = -1;
volatile sig_atomic_t sessionWanted = 0;
volatile sig_atomic_t sessionOpen = 0;
// The ending signals, and with them those of a stop and a continue: blocked while the terminal
// is given back or taken, so that one arriving meanwhile finds it whole either way.
sigset_t endingSignals;
sigset_t sessionSignals;

// Blocks the session's signals for as long as it lives.
class SessionSignalsHeld {
  public:
    SessionSignalsHeld() { sigprocmask(SIG_BLOCK, &sessionSignals, &before); }
    ~SessionSignalsHeld() { sigprocmask(SIG_SETMASK, &before, nullptr); }
    SessionSignalsHeld(const SessionSignalsHeld&) = delete;
    SessionSignalsHeld& operator=(const SessionSignalsHeld&) = delete;

  private:
    sigset_t before;
};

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

void collectSessionSignals() {
    sigemptyset(&endingSignals);
    for (int signal : ENDING_SIGNALS) sigaddset(&endingSignals, signal);
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) sigaddset(&endingSignals, signal);
    sessionSignals = endingSignals;
    sigaddset(&sessionSignals, SIGTSTP);
    sigaddset(&sessionSignals, SIGCONT);
}

// A handler of the program's own (a sanitizer's), or an ignored signal (nohup's SIGHUP), stays.
bool hasDefaultAction(int signal) {
    struct sigaction now {};
    return sigaction(signal, nullptr, &now) == 0 && !(now.sa_flags & SA_SIGINFO) &&
           now.sa_handler == SIG_DFL;
}

void install(int signal, void (*handler)(int), int flags) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);  // each handler holds the session's signals where it must
    action.sa_flags = flags;
    sigaction(signal, &action, nullptr);
}

termios rawSettings(termios settings) {
    settings.c_iflag &=
        ~static_cast<tcflag_t>(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | PARMRK);
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    return settings;
}

// Makes the keys raw, from the settings saved, and writes TERMINAL_ENTER. Async-signal-safe.
bool enterGameScreen() {
    const termios raw = rawSettings(savedSettings);
    if (tcsetattr(inputFd, TCSANOW, &raw) != 0) return false;
    sessionOpen = 1;
    writeAll(outputFd, TERMINAL_ENTER, sizeof TERMINAL_ENTER - 1);
    return true;
}

// Saves the terminal's settings as they are, to be given back, and enters the game's screen.
bool takeTerminal() {
    termios settings{};
    if (tcgetattr(inputFd, &settings) != 0) return false;
    savedSettings = settings;
    return enterGameScreen();
}

// TERMINAL_LEAVE written, input not yet read dropped, the settings saved restored.
// Async-signal-safe; with the session's signals held.
void giveTerminalBack() {
    if (!sessionOpen) return;
    sessionOpen = 0;
    const int savedErrno = errno;
    writeAll(outputFd, TERMINAL_LEAVE, sizeof TERMINAL_LEAVE - 1);
    tcflush(inputFd, TCIFLUSH);
    tcsetattr(inputFd, TCSANOW, &savedSettings);
    errno = savedErrno;
}

// Going on after a stop, whatever stopped the program: the shell may have set the terminal
// back to its own ways meanwhile, and shown its own screen. The keys are made raw again and the
// game's screen entered, and a SIGWINCH has the board drawn anew, whole. Given back by a stop
// asked for, the terminal's settings are saved anew (the shell's, as they are now); never given
// back (SIGSTOP), those saved at the start stay.
void takeTerminalAgain() {
    SessionSignalsHeld held;
    if (!sessionWanted) return;
    const bool taken = sessionOpen ? enterGameScreen() : takeTerminal();
    if (taken) raise(SIGWINCH);
}

void takeAgainOnContinue(int) {
    const int savedErrno = errno;
    takeTerminalAgain();
    errno = savedErrno;
}

void endOnSignal(int signal) {
    endTerminalSession();
    // SA_RESETHAND has given the signal its default again: it ends the program once this
    // handler returns.
    raise(signal);
}

void endOnEndingSignals() {
    for (int signal = 1; signal < NSIG; ++signal) {
        if (sigismember(&endingSignals, signal) == 1 && hasDefaultAction(signal))
            install(signal, endOnSignal, SA_RESETHAND);
    }
}

void stopOnSignal(int);

void stopOnStopSignal() {
    install(SIGTSTP, stopOnSignal, 0);
}

// A stop asked for (SIGTSTP): the terminal is given back for the shell while the program is
// stopped; the continue takes it again (takeTerminalAgain, here too should SIGCONT have a
// handler of the program's own).
void stopOnSignal(int) {
    const int savedErrno = errno;
    {
        SessionSignalsHeld held;
        giveTerminalBack();
    }
    signal(SIGTSTP, SIG_DFL);
    sigset_t stop, before;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTSTP);
    raise(SIGTSTP);
    sigprocmask(SIG_UNBLOCK, &stop, &before);  // the program stops here until SIGCONT
    sigprocmask(SIG_SETMASK, &before, nullptr);
    stopOnStopSignal();
    if (!sessionOpen) takeTerminalAgain();
    errno = savedErrno;
}

}  // namespace

bool beginTerminalSession(int input, int output) {
    if (sessionWanted || !isatty(input)) return false;
    collectSessionSignals();
    inputFd = input;
    outputFd = output;
    if (!takeTerminal()) return false;
    sessionWanted = 1;
    static bool atExitRegistered = false;
    if (!atExitRegistered) std::atexit(endTerminalSession);
    atExitRegistered = true;
    endOnEndingSignals();
    if (hasDefaultAction(SIGTSTP)) stopOnStopSignal();
    if (hasDefaultAction(SIGCONT)) install(SIGCONT, takeAgainOnContinue, SA_RESTART);
    return true;
}

void endTerminalSession() {
    SessionSignalsHeld held;
    sessionWanted = 0;
    giveTerminalBack();
}

}  // namespace vorda
