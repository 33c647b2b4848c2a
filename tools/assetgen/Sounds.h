#pragma once
// The game's sound effects, synthesised: 16-bit PCM, mono, 22050 Hz.

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

inline constexpr int kSoundRate = 22050;

/// The peak every sound is normalised to: -1 dBFS.
inline constexpr double kSoundPeak = 0.891;

struct SoundEffect {
    std::string fileName; // in "sounds/"
    std::vector<std::int16_t> samples;
};

/// start2, Start, exit, end, exp5, smash2, hit, system and clocktick, each faded in and out and
/// normalised to kSoundPeak.
std::vector<SoundEffect> SynthesiseSounds();

} // namespace assetgen
