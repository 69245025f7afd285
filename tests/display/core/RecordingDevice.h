#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "GraphicDevice.h"
#include "GraphicInfo.h"

// Every call that reaches it, one line each, in a log shared with the facade's hooks:
// the slot number, the operation and its arguments ("7 fillRectangle 1 2 3 4 63488 0.5").
// Pointers are written as %p, opacities with 17 digits (nan as "nan").
class CallLog {
  public:
    void add(const std::string& line) { lines.push_back(line); }
    std::vector<std::string> lines;
};

inline std::string pointerText(const void* p) {
    char text[32];
    std::snprintf(text, sizeof text, "%p", p);
    return text;
}

inline std::string opacityText(double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

inline std::string integerText(long long value) {
    char text[24];
    std::snprintf(text, sizeof text, "%lld", value);
    return text;
}

class RecordingDevice : public vorda::GraphicDevice {
  public:
    explicit RecordingDevice(CallLog& log)
        : GraphicDevice("recording", 0, 0, 19, 0, 128, 128, 0, 0, 128, 128,
                        vorda::GraphicFunction::RGB565),
          log(log) {}

    void dot(int x, int y, unsigned int color) override { record("0 dot", {x, y, color}); }
    void fillRectangle(int x, int y, unsigned int w, unsigned int h, unsigned int color) override {
        record("1 fillRectangle", {x, y, w, h, color});
    }
    void putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern) override {
        record("2 putPattern", {x, y, w, h}, pointerText(pattern));
    }
    void getPattern(int x, int y, unsigned int w, unsigned int h, void* pattern) override {
        record("3 getPattern", {x, y, w, h}, pointerText(pattern));
    }
    void putBitPattern(int x, int y, unsigned int w, unsigned int h, const unsigned char* bits,
                       unsigned int color1, unsigned int color0) override {
        record("4 putBitPattern", {x, y, w, h},
               pointerText(bits) + " " + integerText(color1) + " " + integerText(color0));
    }
    void repaint() override { log.add("5 repaint"); }
    void backlight(bool on) override { log.add(on ? "6 backlight on" : "6 backlight off"); }
    void fillRectangle(int x, int y, unsigned int w, unsigned int h, unsigned int color,
                       double opacity) override {
        record("7 fillRectangle", {x, y, w, h, color}, opacityText(opacity));
    }
    void putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern,
                    double opacity) override {
        record("8 putPattern", {x, y, w, h}, pointerText(pattern) + " " + opacityText(opacity));
    }
    void putPattern(int x, int y, unsigned int w, unsigned int h, void* pattern,
                    double* opacities) override {
        record("9 putPattern", {x, y, w, h}, pointerText(pattern) + " " + pointerText(opacities));
    }
    void putBitPattern(int x, int y, unsigned int w, unsigned int h, const unsigned char* bits,
                       unsigned int color1, double opacity1, unsigned int color0,
                       double opacity0) override {
        record("10 putBitPattern", {x, y, w, h},
               pointerText(bits) + " " + integerText(color1) + " " + opacityText(opacity1) + " " +
                   integerText(color0) + " " + opacityText(opacity0));
    }

  private:
    void record(const char* operation, std::vector<long long> numbers,
                const std::string& rest = "") {
        std::string line = operation;
        for (long long n : numbers) line += " " + integerText(n);
        if (!rest.empty()) line += " " + rest;
        log.add(line);
    }

    CallLog& log;
};

// The facade with its lock and unlock hooks written into the log.
class LoggingGraphicInfo : public vorda::GraphicInfo {
  public:
    LoggingGraphicInfo(CallLog& log, const char* deviceName, int x = 0, int y = 0)
        : GraphicInfo(deviceName, 128, 128, x, y), log(log) {}
    void lock() override { log.add("lock"); }
    void unlock() override { log.add("unlock"); }

  private:
    CallLog& log;
};

// An event manager whose calls go into the log; pauses return at once.
class LoggingEventManager : public vorda::EventManager {
  public:
    explicit LoggingEventManager(CallLog& log) : log(log) {}
    void setKeyboardListener(vorda::KeyboardListener* listener) override {
        EventManager::setKeyboardListener(listener);
        log.add("setKeyboardListener " + pointerText(listener));
    }
    void doEventLoop() override { log.add("doEventLoop"); }
    void msleep(unsigned int milliseconds) override {
        log.add("msleep " + integerText(milliseconds));
    }

  private:
    CallLog& log;
};
