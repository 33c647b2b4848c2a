#pragma once
// The soak program's own command line: how many games to play, the seed of the driver's
// choices, the game after which memory is first measured, and how often it is shown.

#include <cstdint>
#include <string>
#include <vector>

namespace soak {

struct SoakArguments {
    int games = 60;
    std::uint64_t seed = 1;
    /// The game after which the first memory figure is taken: game 100, or half the games of a
    /// run shorter than 200 games.
    int baseline = 0;
    /// Shows the memory after every this many games as well (0: only the two figures).
    int trace = 0;
};

/// Reads "--games N", "--seed S", "--baseline B" and "--trace T" (GoogleTest's flags removed);
/// returns an error text for anything else, or "" when all was understood.
std::string ParseSoakArguments(const std::vector<std::string>& arguments, SoakArguments& into);

/// The arguments of this run, set by main() before the test starts.
SoakArguments& TheSoakArguments();

} // namespace soak
