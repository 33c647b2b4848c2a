#pragma once
// The game's sound effects, synthesised: 16-bit PCM, mono, 22050 Hz.

#include "platform/SoundPlayer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

// The sounds are written in the format the game's sound output is opened in, so playing them
// converts nothing.
inline constexpr int kSoundRate = kSoundOutputFormat.frequency;
static_assert(kSoundOutputFormat.channels == 1 && kSoundOutputFormat.sampleFormat == 0x8010,
              "the synthesised sounds are 16-bit little-endian mono");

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
