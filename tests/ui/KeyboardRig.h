#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "EventLoop.h"
#include "GameHarness.h"
#include "HeadlessDevice.h"

// A device that keeps what the window would show: the frame as it was at the last
// repaint.
class ShownFrameDevice : public HeadlessDevice {
  public:
    void repaint() override {
        HeadlessDevice::repaint();
        shown.assign(buffer, buffer + width * height);
    }
    bool showsFrameBuffer() const {
        return shown.size() == static_cast<size_t>(width * height) &&
               std::equal(shown.begin(), shown.end(), buffer);
    }

    std::vector<uint16_t> shown;
};

// The game wired headless with the listener the program installs, on the board of an
// unstarted game (as the program shows it before the first key). The seam that takes
// the title animation away only counts.
class KeyboardRig {
  public:
    KeyboardRig();
    ~KeyboardRig();

    void press(char key) { listener.keyPressed(key, 0); }
    void pressAll(const char* keys) {
        for (const char* k = keys; *k; ++k) press(*k);
    }

    // The next first throw lands on these five faces (rolling faces come before).
    static void scriptFirstThrow(std::initializer_list<int> faces);
    // The first key of a game, its throw landing on these faces.
    void startGameWith(std::initializer_list<int> faces) {
        scriptFirstThrow(faces);
        press('x');
    }
    // The next second throw gives each marked die, in die order, these faces.
    static void scriptSecondThrow(std::initializer_list<int> faces);

    // True if drawing changes nothing: what it draws is already on the frame.
    bool alreadyDrawn(const std::function<void()>& draw);
    bool showsMessage(short k);
    bool showsThrowButton(unsigned int paper);
    // No pixel of the title rectangle holds a colour the board does not use.
    bool titleRectangleHasOnlyBoardColours() const;

    uint16_t pixel(int x, int y) const { return screen.buffer[y * screen.width + x]; }

    GameHarness harness;
    ShownFrameDevice screen;
    DadexKeyboardListener listener;

    static int titleRemovals;
};
