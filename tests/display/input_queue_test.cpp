// The browser's queue of typed keys: handed on in the order typed, with their modifiers.
#include <gtest/gtest.h>

#include <string>

#include "InputQueue.h"

namespace {

std::string drain(vorda::InputQueue& queue) {
    std::string keys;
    vorda::InputQueue::Key k{};
    while (queue.take(k)) keys += k.key;
    return keys;
}

TEST(InputQueue, KeysComeOutInTheOrderTypedWithTheirModifiers) {
    vorda::InputQueue queue;
    queue.push('L', 1);
    queue.push('\r', 0);
    queue.push('j', 6);
    vorda::InputQueue::Key k{};
    ASSERT_TRUE(queue.take(k));
    EXPECT_EQ(k.key, 'L');
    EXPECT_EQ(k.modifiers, 1);
    queue.push(' ', 0);  // typed while the first key's work ran
    EXPECT_EQ(drain(queue), "\rj ");
    EXPECT_FALSE(queue.take(k));
    EXPECT_TRUE(queue.empty());
}

TEST(InputQueue, FindsAnEscapeAnywhereAndClearDropsEverything) {
    vorda::InputQueue queue;
    for (char c : std::string("ab\x1b"
                              "c"))
        queue.push(c, 0);
    EXPECT_TRUE(queue.holds('\x1b'));
    EXPECT_FALSE(queue.holds('d'));
    queue.clear();
    EXPECT_TRUE(queue.empty());
    EXPECT_FALSE(queue.holds('\x1b'));
    queue.push('x', 0);
    EXPECT_EQ(drain(queue), "x");
}

}  // namespace
