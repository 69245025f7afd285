#include "TerminalEventManager.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace vorda {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char KEY_ESCAPE = 27;
constexpr char KEY_CONTROL_C = 3;
constexpr int TERMINAL_LOST = 1;
constexpr size_t READ_SIZE = 4096;

// The resize signal's handler tells the event loop through this pipe, which poll watches
// beside the terminal.
int resizePipe[2] = {-1, -1};

void onResize(int) {
    const int savedErrno = errno;
    const char note = 'r';
    [[maybe_unused]] const ssize_t written = write(resizePipe[1], &note, 1);
    errno = savedErrno;
}

void watchResizes() {
    if (resizePipe[0] >= 0 || pipe(resizePipe) != 0) return;
    for (int end : resizePipe) {
        fcntl(end, F_SETFL, fcntl(end, F_GETFL) | O_NONBLOCK);
        fcntl(end, F_SETFD, FD_CLOEXEC);
    }
    struct sigaction resized {};
    resized.sa_handler = onResize;
    sigemptyset(&resized.sa_mask);
    resized.sa_flags = SA_RESTART;
    sigaction(SIGWINCH, &resized, nullptr);
}

bool drainResizes() {
    char notes[64];
    bool any = false;
    while (read(resizePipe[0], notes, sizeof notes) > 0) any = true;
    return any;
}

bool asksToQuit(const TerminalInput& in) {
    return in.kind == TerminalInput::KEY && (in.key == KEY_ESCAPE || in.key == KEY_CONTROL_C);
}

// Milliseconds for poll, rounded up so that a wait never ends before its time.
int pollMilliseconds(Clock::duration wait) {
    if (wait <= Clock::duration::zero()) return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
    return static_cast<int>(std::min<decltype(ms)>(ms, 1000000));
}

}  // namespace

TerminalEventManager::TerminalEventManager()
    : EventManager(), input(-1), screen(nullptr), quitAsked(false), idleFunction(nullptr) {}

void TerminalEventManager::open(int terminalInput, TerminalScreen* terminalScreen) {
    input = terminalInput;
    screen = terminalScreen;
    watchResizes();
}

void TerminalEventManager::doEventLoop() {
    for (;;) {
        readInput(std::chrono::milliseconds(0));
        endIfAsked();
        if (deliverNext()) continue;
        if (idleFunction) {
            idleFunction();
        } else {
            readInput(std::chrono::milliseconds(-1));
        }
    }
}

void TerminalEventManager::msleep(unsigned int milliseconds) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(milliseconds);
    readInput(std::chrono::milliseconds(0));
    for (;;) {
        endIfAsked();
        const Clock::duration left = end - Clock::now();
        if (left <= Clock::duration::zero()) return;
        readInput(std::chrono::ceil<std::chrono::milliseconds>(left));
    }
}

void TerminalEventManager::setIdleFunction(void (*idle)()) {
    idleFunction = idle;
}

void TerminalEventManager::discardPendingInput() {
    readInput(std::chrono::milliseconds(0));
    // An Escape typed just now is decided before anything is dropped.
    while (decoder.waiting()) readInput(ESCAPE_WAIT);
    endIfAsked();
    inputs.clear();
}

bool TerminalEventManager::deliverNext() {
    if (inputs.empty()) return false;
    const TerminalInput next = inputs.front();
    inputs.pop_front();
    if (next.kind == TerminalInput::KEY) {
        if (keyboardListener) keyboardListener->keyPressed(next.key, next.modifiers);
    } else if (pointerListener) {
        pointerListener->pointerPressed(next.column, next.row);
    }
    return true;
}

void TerminalEventManager::endIfAsked() const {
    if (quitAsked) std::exit(0);
}

void TerminalEventManager::readInput(std::chrono::milliseconds timeout) {
    const bool forever = timeout.count() < 0;
    const Clock::time_point end = Clock::now() + (forever ? Clock::duration::zero() : timeout);
    for (;;) {
        const Clock::time_point now = Clock::now();
        int wait = forever ? -1 : pollMilliseconds(end - now);
        if (decoder.waiting()) {
            const int escape = pollMilliseconds(lastByte + ESCAPE_WAIT - now);
            wait = wait < 0 ? escape : std::min(wait, escape);
        }
        pollfd watched[2] = {{input, POLLIN, 0}, {resizePipe[0], POLLIN, 0}};
        const int ready = poll(watched, resizePipe[0] >= 0 ? 2 : 1, wait);
        if (ready < 0 && errno != EINTR) std::exit(TERMINAL_LOST);
        bool happened = false;
        if (ready > 0 && (watched[1].revents & POLLIN) && drainResizes()) {
            if (screen) screen->terminalResized();
            happened = true;
        }
        if (ready > 0 && watched[0].revents != 0) {
            readAvailable();
            happened = true;
        }
        if (decoder.waiting() && Clock::now() >= lastByte + ESCAPE_WAIT) {
            std::deque<TerminalInput> decided;
            decoder.expire(decided);
            takeDecoded(decided);
            happened = true;
        }
        if (happened || (!forever && Clock::now() >= end)) return;
    }
}

void TerminalEventManager::readAvailable() {
    char bytes[READ_SIZE];
    const ssize_t count = read(input, bytes, sizeof bytes);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // End of file or an error: the terminal has gone (the line hung up, the window closed).
    if (count <= 0) std::exit(TERMINAL_LOST);
    lastByte = Clock::now();
    std::deque<TerminalInput> decoded;
    decoder.feed(bytes, static_cast<size_t>(count), decoded);
    takeDecoded(decoded);
}

// Beyond MOST_WAITING, what comes is dropped; an Escape or Ctrl+C is still seen.
void TerminalEventManager::takeDecoded(std::deque<TerminalInput>& decoded) {
    for (TerminalInput& in : decoded) {
        if (asksToQuit(in)) quitAsked = true;
        if (inputs.size() >= MOST_WAITING) continue;
        if (in.kind == TerminalInput::PRESS) {
            int x = 0, y = 0;
            if (!screen || !screen->boardPoint(in.column, in.row, x, y)) continue;
            in.column = x;
            in.row = y;
        }
        inputs.push_back(in);
    }
}

}  // namespace vorda
