#include "TerminalKeys.h"

#include <vector>

namespace vorda {

namespace {

constexpr unsigned char ESC = 0x1B;
constexpr int SHIFT = 1;
constexpr int CONTROL = 2;
constexpr int ALT = 4;

// The cursor keys of the listener, as the window delivers the arrows.
constexpr char RIGHT_AS_CHARACTER = 'l';
constexpr char LEFT_AS_CHARACTER = 'j';

// A sequence longer than any the terminal sends is dropped up to its final byte.
constexpr size_t LONGEST_PARAMETERS = 32;

// Mouse reports: the low two bits of the button word name the button (0 the left, 3 a release
// in the X10 form); 4, 8 and 16 are Shift, Alt and Control; 32 is motion, 64 and 128 the wheel
// and further buttons.
constexpr int BUTTON_BITS = 0x03;
constexpr int MOTION_OR_OTHER_BUTTONS = 0xE0;
constexpr int X10_OFFSET = 32;

bool isFinal(unsigned char byte) {
    return byte >= 0x40 && byte <= 0x7E;
}

bool isParameterOrIntermediate(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x3F;
}

TerminalInput character(unsigned char byte, int modifiers) {
    if (byte >= 'A' && byte <= 'Z') modifiers |= SHIFT;
    return TerminalInput::keyOf(static_cast<char>(byte), modifiers);
}

// The modifier word of a key sequence's second parameter (1 + 1 Shift + 2 Alt + 4 Control).
int sequenceModifiers(const std::vector<int>& numbers) {
    if (numbers.size() < 2 || numbers[1] < 2) return 0;
    const int bits = numbers[1] - 1;
    return ((bits & 1) ? SHIFT : 0) | ((bits & 2) ? ALT : 0) | ((bits & 4) ? CONTROL : 0);
}

// The numbers of a sequence's parameters, "1;5" as {1, 5}; an empty one is 0. False when
// something other than digits and semicolons is there.
bool numbersOf(const std::string& text, std::vector<int>& numbers) {
    numbers.assign(1, 0);
    for (char c : text) {
        if (c == ';') {
            numbers.push_back(0);
        } else if (c >= '0' && c <= '9') {
            if (numbers.back() > 100000) return false;
            numbers.back() = numbers.back() * 10 + (c - '0');
        } else {
            return false;
        }
    }
    return true;
}

bool leftButtonPressed(int button) {
    return (button & BUTTON_BITS) == 0 && (button & MOTION_OR_OTHER_BUTTONS) == 0;
}

}  // namespace

TerminalKeyDecoder::TerminalKeyDecoder() : state(GROUND) {}

void TerminalKeyDecoder::feed(const char* bytes, size_t count, std::deque<TerminalInput>& out) {
    for (size_t i = 0; i < count; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        switch (state) {
            case GROUND:
                ground(byte, out);
                break;
            case ESCAPE:
                afterEscape(byte, out);
                break;
            case CSI:
            case CSI_DROPPED:
                inCsi(byte, out);
                break;
            case SS3:
                afterSs3(byte, out);
                break;
            case X10_MOUSE:
                inX10Mouse(byte, out);
                break;
        }
    }
}

void TerminalKeyDecoder::expire(std::deque<TerminalInput>& out) {
    if (state == ESCAPE) out.push_back(TerminalInput::keyOf(static_cast<char>(ESC), 0));
    if (state == CSI && parameters.empty()) out.push_back(character('[', ALT));
    if (state == SS3) out.push_back(character('O', ALT));
    state = GROUND;
    parameters.clear();
}

void TerminalKeyDecoder::ground(unsigned char byte, std::deque<TerminalInput>& out) {
    if (byte == ESC) {
        state = ESCAPE;
    } else if (byte < 0x80) {
        out.push_back(character(byte, 0));
    }
}

void TerminalKeyDecoder::afterEscape(unsigned char byte, std::deque<TerminalInput>& out) {
    parameters.clear();
    if (byte == '[') {
        state = CSI;
    } else if (byte == 'O') {
        state = SS3;
    } else if (byte == ESC) {
        // The first was Escape on its own; the second may begin a sequence.
        out.push_back(TerminalInput::keyOf(static_cast<char>(ESC), 0));
    } else {
        state = GROUND;
        if (byte < 0x80) out.push_back(character(byte, ALT));
    }
}

void TerminalKeyDecoder::inCsi(unsigned char byte, std::deque<TerminalInput>& out) {
    if (isFinal(byte)) {
        const bool dropped = state == CSI_DROPPED;
        state = GROUND;
        if (!dropped) csiEnded(static_cast<char>(byte), out);
        parameters.clear();
        return;
    }
    if (!isParameterOrIntermediate(byte)) {
        // Not part of a sequence: what came so far is dropped, the byte read afresh.
        state = GROUND;
        parameters.clear();
        ground(byte, out);
        return;
    }
    if (state == CSI && parameters.size() < LONGEST_PARAMETERS)
        parameters += static_cast<char>(byte);
    else
        state = CSI_DROPPED;
}

void TerminalKeyDecoder::csiEnded(char final, std::deque<TerminalInput>& out) {
    if ((final == 'M' || final == 'm') && !parameters.empty() && parameters[0] == '<') {
        std::vector<int> numbers;
        if (final == 'M' && numbersOf(parameters.substr(1), numbers) && numbers.size() == 3 &&
            leftButtonPressed(numbers[0]) && numbers[1] >= 1 && numbers[2] >= 1)
            out.push_back(TerminalInput::pressAt(numbers[1] - 1, numbers[2] - 1));
        return;
    }
    if (final == 'M' && parameters.empty()) {
        state = X10_MOUSE;
        return;
    }
    std::vector<int> numbers;
    if ((final == 'C' || final == 'D') && numbersOf(parameters, numbers) && numbers[0] <= 1)
        out.push_back(TerminalInput::keyOf(final == 'C' ? RIGHT_AS_CHARACTER : LEFT_AS_CHARACTER,
                                           sequenceModifiers(numbers)));
}

void TerminalKeyDecoder::afterSs3(unsigned char byte, std::deque<TerminalInput>& out) {
    state = GROUND;
    if (byte == 'C' || byte == 'D') {
        out.push_back(
            TerminalInput::keyOf(byte == 'C' ? RIGHT_AS_CHARACTER : LEFT_AS_CHARACTER, 0));
    } else if (!isFinal(byte)) {
        ground(byte, out);
    }
}

void TerminalKeyDecoder::inX10Mouse(unsigned char byte, std::deque<TerminalInput>& out) {
    if (byte < X10_OFFSET) {
        // No byte of a report is a control character: the report was cut short, and the byte
        // (an Escape, a Ctrl+C) is read afresh.
        state = GROUND;
        parameters.clear();
        ground(byte, out);
        return;
    }
    parameters += static_cast<char>(byte);
    if (parameters.size() < 3) return;
    const int button = static_cast<unsigned char>(parameters[0]) - X10_OFFSET;
    const int column = static_cast<unsigned char>(parameters[1]) - X10_OFFSET - 1;
    const int row = static_cast<unsigned char>(parameters[2]) - X10_OFFSET - 1;
    state = GROUND;
    parameters.clear();
    if (button >= 0 && leftButtonPressed(button) && column >= 0 && row >= 0)
        out.push_back(TerminalInput::pressAt(column, row));
}

}  // namespace vorda
