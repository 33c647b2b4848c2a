/*
 * Keeps two separate Mersenne Twister generators as function statics, so drawing from or seeding
 * one never shifts the sequence of the other.
 */
#include "platform/Random.h"

#include <cassert>
#include <ctime>
#include <random>

namespace {

std::mt19937& RunTimeGenerator() {
    static std::mt19937 generator(1);
    return generator;
}

std::mt19937& ShuffleGenerator() {
    static std::mt19937 generator;
    return generator;
}

} // namespace

std::function<std::int64_t()> CurrentTimeSeconds = [] {
    return static_cast<std::int64_t>(std::time(nullptr));
};

void Randomize(std::uint32_t seed) {
    RunTimeGenerator().seed(seed);
}

int Random() {
    // The shift drops one of the 32 bits, so the result fits an int without turning negative.
    return static_cast<int>(RunTimeGenerator()() >> 1);
}

std::uint32_t ShuffleRandom(std::uint32_t n) {
    assert(n >= 1 && "ShuffleRandom needs a range of at least one value");
    return ShuffleGenerator()() % n;
}

void ResetShuffleGenerator() {
    ShuffleGenerator().seed(std::mt19937::default_seed);
}
