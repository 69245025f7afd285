// The terminal taken for the game and given back: raw keys and the game's screen while it
// runs; on each way out (exit, the signals that end a program) the settings exactly as they
// were, the cursor, the main screen and mouse reports off. Each case runs in a child process
// on a pseudo terminal of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "PseudoTerminal.h"
#include "TerminalSession.h"

namespace {

bool sameSettings(const termios& a, const termios& b) {
    return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag &&
           a.c_lflag == b.c_lflag && std::memcmp(a.c_cc, b.c_cc, sizeof a.c_cc) == 0 &&
           cfgetispeed(&a) == cfgetispeed(&b) && cfgetospeed(&a) == cfgetospeed(&b);
}

struct Ending {
    bool exited;
    int code;  // the exit status, or the signal that ended the child
};

class TerminalSession : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(pty.open());
        ASSERT_EQ(tcgetattr(slave, &before), 0);
    }
    void TearDown() override { pty.close(); }

    // Runs `body` in a child that has begun the session on the pseudo terminal; the child
    // reports the settings it saw while the session was open through a pipe.
    // A signal given, ignored where the test was started (as a runner may leave SIGPIPE), has
    // its default again in the child, as in a program started from a shell.
    Ending inChild(const std::function<void()>& body, int defaultSignal = 0) {
        int report[2];
        EXPECT_EQ(pipe(report), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(report[0]);
            if (defaultSignal != 0) signal(defaultSignal, SIG_DFL);
            if (!vorda::beginTerminalSession(slave, slave)) _exit(90);
            termios during{};
            tcgetattr(slave, &during);
            if (write(report[1], &during, sizeof during) != sizeof during) _exit(91);
            body();
            _exit(92);
        }
        close(report[1]);
        EXPECT_EQ(read(report[0], &whileOpen, sizeof whileOpen),
                  static_cast<ssize_t>(sizeof whileOpen));
        close(report[0]);
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? Ending{true, WEXITSTATUS(status)}
                                 : Ending{false, WTERMSIG(status)};
    }

    // Everything the child wrote to the terminal.
    std::string written() { return pty.written(50); }

    void expectGivenBack(const char* how) {
        termios after{};
        ASSERT_EQ(tcgetattr(slave, &after), 0);
        EXPECT_TRUE(sameSettings(after, before)) << how << ": the settings are not as before";
        EXPECT_EQ(written(), std::string(vorda::TERMINAL_ENTER) + vorda::TERMINAL_LEAVE) << how;
    }

    PseudoTerminal pty;
    const int& master = pty.master;
    const int& slave = pty.slave;
    termios before{};
    termios whileOpen{};
};

TEST_F(TerminalSession, KeysComeRawWhileTheGameRuns) {
    const Ending end = inChild([] { std::exit(0); });
    EXPECT_TRUE(end.exited);
    EXPECT_EQ(end.code, 0);
    EXPECT_FALSE(whileOpen.c_lflag & (ICANON | ECHO | ISIG | IEXTEN));
    EXPECT_FALSE(whileOpen.c_iflag & (ICRNL | IXON));
    EXPECT_EQ(whileOpen.c_cc[VMIN], 1);
    EXPECT_EQ(whileOpen.c_cc[VTIME], 0);
    EXPECT_EQ(whileOpen.c_oflag, before.c_oflag) << "output is left as it was";
    expectGivenBack("exit(0)");
}

// Every signal whose default action ends a program, but SIGKILL, which none can catch.
std::vector<int> endingSignals() {
    std::vector<int> signals = {
        SIGHUP,    SIGINT,  SIGQUIT,   SIGILL,  SIGTRAP, SIGABRT, SIGBUS,
        SIGFPE,    SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM,
        SIGXCPU,   SIGXFSZ, SIGVTALRM, SIGPROF, SIGSYS,
#ifdef SIGSTKFLT
        SIGSTKFLT,
#endif
#ifdef SIGIO
        SIGIO,
#endif
#ifdef SIGPWR
        SIGPWR,
#endif
    };
    for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) signals.push_back(signal);
    return signals;
}

// A handler already there (a sanitizer's, for SIGSEGV, SIGBUS, SIGFPE) the session leaves alone.
bool hasAHandler(int signal) {
    struct sigaction now {};
    sigaction(signal, nullptr, &now);
    return (now.sa_flags & SA_SIGINFO) || (now.sa_handler != SIG_DFL && now.sa_handler != SIG_IGN);
}

TEST_F(TerminalSession, EveryEndingSignalGivesTheTerminalBackThenEndsTheProgram) {
    for (int signal : endingSignals()) {
        if (hasAHandler(signal)) continue;
        const Ending end = inChild(
            [signal] {
                rlimit none{0, 0};  // no core file
                setrlimit(RLIMIT_CORE, &none);
                raise(signal);
                std::exit(3);
            },
            signal);
        EXPECT_FALSE(end.exited) << strsignal(signal) << " (" << signal << ")";
        EXPECT_EQ(end.code, signal) << "ended by " << strsignal(signal) << " as by default";
        expectGivenBack(strsignal(signal));
    }
}

TEST_F(TerminalSession, ASignalIgnoredAtTheStartStaysIgnored) {
    // As under nohup: the hang-up does not end the program; leaving later still gives back.
    const Ending end = inChild([] {
        raise(SIGHUP);
        std::exit(4);
    });
    EXPECT_FALSE(end.exited) << "a control case: SIGHUP ends it by default";
    written();
    signal(SIGHUP, SIG_IGN);
    const Ending ignored = inChild([] {
        raise(SIGHUP);
        std::exit(4);
    });
    signal(SIGHUP, SIG_DFL);
    EXPECT_TRUE(ignored.exited);
    EXPECT_EQ(ignored.code, 4);
    expectGivenBack("exit after an ignored SIGHUP");
}

TEST_F(TerminalSession, InputNotYetReadIsDroppedAndTheEndComesOnlyOnce) {
    const Ending end = inChild([this] {
        // Typed while the game ran and never read: it must not reach the shell.
        if (write(master, "lj", 2) != 2) _exit(93);
        usleep(20000);
        vorda::endTerminalSession();
        vorda::endTerminalSession();
        std::exit(0);  // and at exit, nothing more
    });
    EXPECT_TRUE(end.exited && end.code == 0);
    expectGivenBack("endTerminalSession twice, then exit");
    int pending = -1;
    ASSERT_EQ(ioctl(slave, FIONREAD, &pending), 0);
    EXPECT_EQ(pending, 0);
}

// How the program is held before it goes on (SIGCONT), and what the terminal shows meanwhile.
struct Stop {
    const char* how;
    int signal;      // 0: no stop, a continue alone
    bool givesBack;  // the session gives the terminal back while stopped
};

// Whatever held the program, going on takes the terminal again and has the screen drawn anew,
// even where the shell has set the terminal back to its own ways meanwhile (as a shell does
// when a job it runs stops).
TEST_F(TerminalSession, EveryContinueTakesTheTerminalAgainAndRedraws) {
    const Stop stops[] = {
        {"SIGTSTP", SIGTSTP, true}, {"SIGSTOP", SIGSTOP, false}, {"a continue alone", 0, false}};
    for (const Stop& stop : stops) {
        int report[2], go[2];
        ASSERT_EQ(pipe(report), 0);
        ASSERT_EQ(pipe(go), 0);
        const pid_t child = fork();
        if (child == 0) {
            setpgid(0, 0);  // a group of its own, which a stop does stop
            static volatile sig_atomic_t redraws = 0;
            signal(SIGWINCH, [](int) { redraws = redraws + 1; });
            if (!vorda::beginTerminalSession(slave, slave)) _exit(90);
            char byte = 0;
            if (write(report[1], &byte, 1) != 1) _exit(91);
            while (read(go[0], &byte, 1) < 0) {
            }
            termios again{};
            tcgetattr(slave, &again);
            const bool raw = !(again.c_lflag & ICANON) && !(again.c_lflag & ECHO) && redraws == 1;
            if (write(report[1], &raw, 1) != 1) _exit(92);
            std::exit(0);
        }
        close(report[1]);
        close(go[0]);
        char ready = 0;
        ASSERT_EQ(read(report[0], &ready, 1), 1) << stop.how;
        EXPECT_EQ(written(), vorda::TERMINAL_ENTER) << stop.how;
        if (stop.signal != 0) {
            int status = 0;
            kill(child, stop.signal);
            ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
            ASSERT_TRUE(WIFSTOPPED(status)) << stop.how;
            EXPECT_EQ(written(), stop.givesBack ? vorda::TERMINAL_LEAVE : "") << stop.how;
            tcsetattr(slave, TCSANOW, &before);  // the shell's ways, while it is stopped
        }
        kill(child, SIGCONT);
        const char byte = 1;
        ASSERT_EQ(write(go[1], &byte, 1), 1);
        bool rawAgain = false;
        EXPECT_EQ(read(report[0], &rawAgain, 1), 1) << stop.how;
        EXPECT_TRUE(rawAgain) << stop.how << ": going on, the keys are raw again and the screen "
                              << "is drawn anew, once";
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << stop.how;
        expectGivenBack(stop.how);  // the game's screen entered again, then left at the end
        close(report[0]);
        close(go[1]);
    }
}

TEST(TerminalSessionBegin, NotATerminalChangesNothing) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    EXPECT_FALSE(vorda::beginTerminalSession(ends[0], ends[1]));
    close(ends[1]);
    char byte;
    EXPECT_EQ(read(ends[0], &byte, 1), 0) << "nothing written";
    close(ends[0]);
}

}  // namespace
