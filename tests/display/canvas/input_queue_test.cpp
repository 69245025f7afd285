// The page's queue of keys typed and presses of the pointer: handed on in the order made, keys
// with their modifiers, presses with their display pixel.
#include <gtest/gtest.h>

#include <string>

#include "InputQueue.h"

namespace {

using Input = vorda::InputQueue::Input;

// Each input as text: keys as themselves, presses as "(x,y)".
std::string drain(vorda::InputQueue& queue) {
    std::string out;
    Input i{};
    while (queue.take(i)) {
        if (i.kind == Input::KEY)
            out += i.key;
        else
            out += "(" + std::to_string(i.x) + "," + std::to_string(i.y) + ")";
    }
    return out;
}

TEST(InputQueue, KeysAndPressesComeOutInTheOrderMade) {
    vorda::InputQueue queue;
    queue.pushKey('L', 1);
    queue.pushPress(65, 98);
    queue.pushKey('\r', 0);
    queue.pushKey('j', 6);
    Input i{};
    ASSERT_TRUE(queue.take(i));
    EXPECT_EQ(i.kind, Input::KEY);
    EXPECT_EQ(i.key, 'L');
    EXPECT_EQ(i.modifiers, 1);
    ASSERT_TRUE(queue.take(i));
    EXPECT_EQ(i.kind, Input::PRESS);
    EXPECT_EQ(i.x, 65);
    EXPECT_EQ(i.y, 98);
    queue.pushPress(0, 127);  // made while the first inputs' work ran
    queue.pushKey(' ', 0);
    EXPECT_EQ(drain(queue), "\rj(0,127) ");
    EXPECT_FALSE(queue.take(i));
    EXPECT_TRUE(queue.empty());
}

TEST(InputQueue, FindsAnEscapeAmongTheKeysOnlyAndClearDropsEverything) {
    vorda::InputQueue queue;
    for (char c : std::string("ab\x1b"
                              "c"))
        queue.pushKey(c, 0);
    queue.pushPress(27, 27);
    EXPECT_TRUE(queue.holdsKey('\x1b'));
    EXPECT_FALSE(queue.holdsKey('d'));
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.holdsKey('\x1b'));

    // A press is no key, whatever its pixel.
    queue.pushPress(27, 0);
    queue.pushPress(0, 27);
    EXPECT_FALSE(queue.holdsKey('\x1b'));
    EXPECT_FALSE(queue.holdsKey(0));
    queue.pushKey('x', 0);
    EXPECT_EQ(drain(queue), "(27,0)(0,27)x");
}

}  // namespace
