/*
 * Checks that both generators repeat: the seeded one after the same seed, and the shuffle one
 * after a reset, even if the other is reseeded and drawn from in between.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Random, SameSeedGivesSameSequenceInRange) {
    Randomize(12345);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i)
        first.push_back(Random());
    Randomize(12345);
    for (int i = 0; i < 100; ++i) {
        int value = Random();
        EXPECT_EQ(value, first[static_cast<size_t>(i)]);
        EXPECT_GE(value, 0);
    }
    Randomize(12346);
    EXPECT_NE(Random(), first[0]);
}

TEST(Random, ShuffleGeneratorIsIndependentOfTheRunTimeSeed) {
    ResetShuffleGenerator();
    std::vector<std::uint32_t> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(ShuffleRandom(32));
    ResetShuffleGenerator();
    Randomize(1);
    // Drawing from both generators in turn would expose any state they shared.
    for (int i = 0; i < 20; ++i) {
        Random();
        auto value = ShuffleRandom(32);
        EXPECT_EQ(value, first[static_cast<size_t>(i)]);
        EXPECT_LT(value, 32u);
    }
}

} // namespace
