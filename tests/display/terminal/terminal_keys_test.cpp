// The terminal's key decoder: what the bytes of raw mode mean, as a table of byte sequences,
// each fed whole and byte by byte (a sequence may come in several reads).
#include <gtest/gtest.h>

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "TerminalKeys.h"

namespace {

using vorda::TerminalInput;
using vorda::TerminalKeyDecoder;

constexpr int SHIFT = 1, CONTROL = 2, ALT = 4;

TerminalInput key(char k, int modifiers = 0) {
    return TerminalInput::keyOf(k, modifiers);
}
TerminalInput press(int column, int row) {
    return TerminalInput::pressAt(column, row);
}

std::string describe(const std::deque<TerminalInput>& inputs) {
    std::ostringstream out;
    for (const TerminalInput& in : inputs) {
        if (in.kind == TerminalInput::KEY)
            out << "key(" << static_cast<int>(static_cast<unsigned char>(in.key)) << "/"
                << in.modifiers << ") ";
        else
            out << "press(" << in.column << "," << in.row << ") ";
    }
    return out.str();
}

struct Case {
    const char* what;
    std::string bytes;
    // What the bytes mean once they are all read, before any wait has run out ...
    std::vector<TerminalInput> atOnce;
    // ... and whether something is still undecided then; expire() decides it as `afterWait`.
    bool undecided;
    std::vector<TerminalInput> afterWait;
};

const std::vector<Case>& cases() {
    // clang-format off
    static const std::vector<Case> table = {
        {"letters, digits and Space", "aZ0 9", {key('a'), key('Z', SHIFT), key('0'), key(' '), key('9')}, false, {}},
        {"Enter is 13 in raw mode, Tab and Backspace as they come", "\r\t\x7f", {key(13), key(9), key(127)}, false, {}},
        {"Ctrl+C", "\x03", {key(3)}, false, {}},
        {"Right and Left", "\x1b[C\x1b[D", {key('l'), key('j')}, false, {}},
        {"Right and Left in their application form", "\x1bOC\x1bOD", {key('l'), key('j')}, false, {}},
        {"arrows with modifiers", "\x1b[1;5C\x1b[1;2D\x1b[1;3C", {key('l', CONTROL), key('j', SHIFT), key('l', ALT)}, false, {}},
        {"other keys' sequences are dropped", "\x1b[A\x1b[B\x1bOA\x1b[15~\x1b[2;5~\x1b[H\x1bOP", {}, false, {}},
        {"focus reports and pasted text's markers are dropped", "\x1b[I\x1b[O\x1b[200~x\x1b[201~", {key('x')}, false, {}},
        {"a lone Escape waits, then is Escape", "\x1b", {}, true, {key(27)}},
        {"keys, then a lone Escape", "ll\x1b", {key('l'), key('l')}, true, {key(27)}},
        {"two Escapes", "\x1b\x1b", {key(27)}, true, {key(27)}},
        {"Escape followed by a key is the key with Alt", "\x1bx\x1b\r\x1bL", {key('x', ALT), key(13, ALT), key('L', ALT | SHIFT)}, false, {}},
        {"Escape and [ with nothing after", "\x1b[", {}, true, {key('[', ALT)}},
        {"Escape and O with nothing after", "\x1bO", {}, true, {key('O', ALT | SHIFT)}},
        {"a sequence cut short and never finished is dropped", "\x1b[1;5", {}, true, {}},
        {"a left press, SGR form", "\x1b[<0;10;5M", {press(9, 4)}, false, {}},
        {"its release is dropped", "\x1b[<0;10;5m", {}, false, {}},
        {"a press with Shift, Alt or Control held", "\x1b[<4;1;1M\x1b[<8;2;1M\x1b[<16;3;1M", {press(0, 0), press(1, 0), press(2, 0)}, false, {}},
        {"middle and right buttons, the wheel and drags are dropped", "\x1b[<1;3;3M\x1b[<2;3;3M\x1b[<64;3;3M\x1b[<65;3;3M\x1b[<32;4;3M\x1b[<35;4;3M", {}, false, {}},
        {"far cells", "\x1b[<0;300;200M", {press(299, 199)}, false, {}},
        {"malformed reports are dropped", "\x1b[<0;0;5M\x1b[<0;5M\x1b[<0;1;1;1M\x1b[<0:1;1M", {}, false, {}},
        {"a left press, X10 form", "\x1b[M !!\x1b[M#!!\x1b[M\"!!", {press(0, 0)}, false, {}},
        {"X10 coordinates", "\x1b[M *+", {press(9, 10)}, false, {}},
        {"keys and presses in order", "x\x1b[<0;1;2My\x1b[Cz", {key('x'), press(0, 1), key('y'), key('l'), key('z')}, false, {}},
        {"bytes beyond ASCII are dropped", "\xc3\xa9" "a\xff" "b\xe2\x82\xac", {key('a'), key('b')}, false, {}},
        {"Escape then a character beyond ASCII: both dropped", "\x1b\xc3\xa9q", {key('q')}, false, {}},
        {"a control byte breaks a sequence off and counts", "\x1b[1\x03", {key(3)}, false, {}},
        {"an X10 report cut short before its first byte, then Escape", "\x1b[M\x1b", {}, true, {key(27)}},
        {"... after one byte, then Escape", "\x1b[M \x1b", {}, true, {key(27)}},
        {"... after two bytes, then Escape", "\x1b[M  \x1b", {}, true, {key(27)}},
        {"... after two bytes, then Escape and a key", "\x1b[M !\x1bx", {key('x', ALT)}, false, {}},
        {"an X10 report cut short, then an arrow", "\x1b[M !\x1b[C", {key('l')}, false, {}},
        {"an X10 report cut short, then Ctrl+C", "\x1b[M\x03\x1b[M \x03\x1b[M !\x03", {key(3), key(3), key(3)}, false, {}},
        {"an X10 report cut short, then Enter", "\x1b[M!\r", {key(13)}, false, {}},
        {"an SGR report cut short, then Escape or Ctrl+C", "\x1b[<0;1\x03\x1b[<\x1b", {key(3)}, true, {key(27)}},
        {"an Escape inside a sequence begins a new one", "\x1b[1\x1b[C", {key('l')}, false, {}},
        {"a sequence too long is dropped to its end", "\x1b[" + std::string(60, '1') + "Cq", {key('q')}, false, {}},
        {"unknown finals are dropped", "\x1b[12;x\x1b[?1;2c", {}, false, {}},
    };
    // clang-format on
    return table;
}

void expectInputs(const std::deque<TerminalInput>& got, const std::vector<TerminalInput>& want,
                  const std::string& where) {
    EXPECT_EQ(describe(got), describe(std::deque<TerminalInput>(want.begin(), want.end())))
        << where;
}

TEST(TerminalKeyDecoder, EachSequenceWhole) {
    for (const Case& c : cases()) {
        TerminalKeyDecoder decoder;
        std::deque<TerminalInput> got;
        decoder.feed(c.bytes.data(), c.bytes.size(), got);
        expectInputs(got, c.atOnce, c.what);
        EXPECT_EQ(decoder.waiting(), c.undecided) << c.what;
        got.clear();
        decoder.expire(got);
        expectInputs(got, c.afterWait, std::string(c.what) + ", after the wait");
        EXPECT_FALSE(decoder.waiting()) << c.what;
    }
}

TEST(TerminalKeyDecoder, EachSequenceByteByByte) {
    for (const Case& c : cases()) {
        TerminalKeyDecoder decoder;
        std::deque<TerminalInput> got;
        for (char byte : c.bytes) decoder.feed(&byte, 1, got);
        expectInputs(got, c.atOnce, std::string(c.what) + ", byte by byte");
        decoder.expire(got);
        std::vector<TerminalInput> all = c.atOnce;
        all.insert(all.end(), c.afterWait.begin(), c.afterWait.end());
        expectInputs(got, all, std::string(c.what) + ", byte by byte, after the wait");
    }
}

TEST(TerminalKeyDecoder, AReadMaySplitAnywhereAndTheRestCompletesTheSequence) {
    const std::string stream = "a\x1b[<0;12;34Mb\x1b[1;5Cc\x1bOD\x1b[M !!d";
    const std::string want =
        "key(97/0) press(11,33) key(98/0) key(108/2) key(99/0) key(106/0) "
        "press(0,0) key(100/0) ";
    for (size_t split = 0; split <= stream.size(); ++split) {
        TerminalKeyDecoder decoder;
        std::deque<TerminalInput> got;
        decoder.feed(stream.data(), split, got);
        decoder.feed(stream.data() + split, stream.size() - split, got);
        EXPECT_EQ(describe(got), want) << "split after byte " << split;
        EXPECT_FALSE(decoder.waiting());
    }
}

TEST(TerminalKeyDecoder, AfterAnExpiredWaitTheNextBytesStartAfresh) {
    TerminalKeyDecoder decoder;
    std::deque<TerminalInput> got;
    decoder.feed("\x1b[<0;1", 6, got);
    decoder.expire(got);  // the rest of the report never came in time
    decoder.feed(";1Mx", 4, got);
    EXPECT_EQ(describe(got), "key(59/0) key(49/0) key(77/1) key(120/0) ")
        << "what follows is read as keys, not as the old report";
}

}  // namespace
