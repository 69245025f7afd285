// Counting the faces, and the two small helpers the Escalera judgements sort and compare with.
#include <cstdint>
#include <cstring>

#include "RulesFixture.h"

namespace {

struct CountCase {
    Faces dice;
    short n_turned;
    std::array<short, 7> count;       // by face, entry 0 unused
    std::array<short, 7> count_turn;  // by face
};

class CountingTest : public RulesTest, public ::testing::WithParamInterface<CountCase> {};

TEST_P(CountingTest, CountsFacesAndWhatTurningCanReach) {
    const CountCase& c = GetParam();
    lay(c.dice);
    cw.n_turned = c.n_turned;
    count1(&cw);
    count2(&cw);
    for (short f = 1; f <= 6; f++) {
        EXPECT_EQ(cw.count[f], c.count[f]) << "count of face " << f;
        EXPECT_EQ(cw.count_turn[f], c.count_turn[f]) << "count_turn of face " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Hands, CountingTest,
    ::testing::Values(
        // Two opposite dice at most are added: three 1s add only two to face 6.
        CountCase{{1, 1, 1, 6, 6}, 0, {0, 3, 0, 0, 0, 0, 2}, {0, 5, 0, 0, 0, 0, 4}},
        CountCase{{1, 1, 2, 3, 3}, 0, {0, 2, 1, 2, 0, 0, 0}, {0, 2, 1, 2, 2, 1, 2}},
        // Five alike count as four while no die of the turn is turned over ...
        CountCase{{6, 6, 6, 6, 6}, 0, {0, 0, 0, 0, 0, 0, 5}, {0, 2, 0, 0, 0, 0, 4}},
        // ... and as five once one is.
        CountCase{{6, 6, 6, 6, 6}, 1, {0, 0, 0, 0, 0, 0, 5}, {0, 2, 0, 0, 0, 0, 5}},
        CountCase{{1, 6, 6, 6, 6}, 1, {0, 1, 0, 0, 0, 0, 4}, {0, 3, 0, 0, 0, 0, 5}},
        // The 0 that ends a turn is not counted.
        CountCase{{0, 0, 0, 0, 0}, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        CountCase{{3, 0, 4, 0, 4}, 0, {0, 0, 0, 1, 2, 0, 0}, {0, 0, 0, 3, 3, 0, 0}}));

TEST_F(RulesTest, CountingStartsAfreshEachTime) {
    lay({5, 5, 5, 2, 2});
    count1(&cw);
    lay({1, 2, 3, 4, 6});
    count1(&cw);
    EXPECT_EQ(cw.count[5], 0);
    EXPECT_EQ(cw.count[2], 1);
}

TEST(BsortTest, SortsACopyAscendingAndLeavesTheSourceAlone) {
    short src[5] = {6, 4, 5, 3, 1};
    short dst[5] = {9, 9, 9, 9, 9};
    bsort(src, dst, 5);
    EXPECT_EQ(std::vector<short>(dst, dst + 5), (std::vector<short>{1, 3, 4, 5, 6}));
    EXPECT_EQ(std::vector<short>(src, src + 5), (std::vector<short>{6, 4, 5, 3, 1}));
}

TEST(BsortTest, ComparesSignedAndSortsOnlyNValues) {
    short src[4] = {3, -1, 2, -7};
    short dst[5] = {0, 0, 0, 0, 42};
    bsort(src, dst, 4);
    EXPECT_EQ(std::vector<short>(dst, dst + 5), (std::vector<short>{-7, -1, 2, 3, 42}));
    short untouched[2] = {5, 5};
    bsort(src, untouched, 0);
    EXPECT_EQ(untouched[0], 5);
}

TEST(Cmp5Test, EqualOnlyWhenAllTenBytesAreEqual) {
    short a[5] = {1, 2, 3, 4, 5};
    short b[5] = {1, 2, 3, 4, 5};
    EXPECT_EQ(cmp5(a, b), 0);
    b[4] = 6;
    EXPECT_NE(cmp5(a, b), 0);
    b[4] = 5;
    b[0] = static_cast<short>(1 + 256);  // differs only in the high byte
    EXPECT_NE(cmp5(a, b), 0);
}

TEST(Cmp5Test, OrdersByTheFirstDifferingByteInMemory) {
    const uint16_t probe = 1;
    const bool littleEndian = *reinterpret_cast<const unsigned char*>(&probe) == 1;
    short one[5] = {1, 0, 0, 0, 0};
    short big[5] = {256, 0, 0, 0, 0};
    // In memory 1 is 01 00 and 256 is 00 01 on a little-endian machine: by bytes 1 comes last.
    EXPECT_EQ(cmp5(one, big), littleEndian ? 1 : -1);
    EXPECT_EQ(cmp5(big, one), littleEndian ? -1 : 1);
    short neg[5] = {-1, 0, 0, 0, 0};  // ff ff: bytes are unsigned, so it is the largest
    EXPECT_EQ(cmp5(neg, one), 1);
}

}  // namespace
