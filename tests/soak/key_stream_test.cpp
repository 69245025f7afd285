// The random keys must include every key the game knows and many it does not, and never
// Escape, which would end the test's process as if all were well.
#include <gtest/gtest.h>

#include <set>

#include "KeyStream.h"

namespace {

TEST(KeyStream, TypesEveryKnownKeyAndOthersButNeverEscape) {
    KeyStream stream(3);
    std::set<unsigned char> typed;
    for (int game = 0; game < 400; game++) {
        stream.nextGame();
        for (int n = 0; n < 500; n++) typed.insert(static_cast<unsigned char>(stream.next()));
    }
    EXPECT_EQ(typed.count(27), 0u);
    for (unsigned char key : {13, 32, 9, 8, 0, 127, 200, 255})
        EXPECT_EQ(typed.count(key), 1u) << "key " << int(key);
    for (const char* k = "0123456789EeFfPpGgJjLlaZqx!?.,-"; *k; ++k)
        EXPECT_EQ(typed.count(static_cast<unsigned char>(*k)), 1u) << "key '" << *k << "'";
}

TEST(KeyStream, TheSameSeedTypesTheSameKeys) {
    KeyStream a(42), b(42);
    for (int n = 0; n < 1000; n++) ASSERT_EQ(a.next(), b.next());
}

}  // namespace
