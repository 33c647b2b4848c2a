#pragma once
// The game's two random generators. The run-time generator is shared by the question builder
// and the sound choice and is seeded from the clock at every question build. The shuffle
// generator of the item table starts from a fixed state and is never reseeded, so the table
// orders repeat from one run of the program to the next.

#include <cstdint>
#include <functional>

/// Seeds the run-time generator.
void Randomize(std::uint32_t seed);

/// The next value of the run-time generator, 0 .. 2^31 - 1.
int Random();

/// The next value of the shuffle generator, 0 .. n - 1 (n >= 1).
std::uint32_t ShuffleRandom(std::uint32_t n);

/// Puts the shuffle generator back to its start state (tests only: the game never does).
void ResetShuffleGenerator();

/// The current time in whole seconds. Tests replace it to build two lists in "the same second".
extern std::function<std::int64_t()> CurrentTimeSeconds;
