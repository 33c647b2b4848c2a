#pragma once
// Helpers for the sound tests: a writer of small PCM wave files and an output that records what
// it is asked to play.

#include "platform/SoundPlayer.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

/// The bytes of a PCM wave file: 8-bit (unsigned, values 0 .. 255) or 16-bit (signed) samples,
/// interleaved when there are several channels.
inline std::string WaveBytes(int frequency, int channels, int bitsPerSample,
                             const std::vector<int>& samples) {
    const int bytesPerSample = bitsPerSample / 8;
    std::string bytes;
    auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * static_cast<size_t>(bytesPerSample));
    bytes += "RIFF";
    put(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(16, 4);
    put(1, 2); // PCM
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(frequency), 4);
    put(static_cast<std::uint32_t>(frequency * channels * bytesPerSample), 4);
    put(static_cast<std::uint32_t>(channels * bytesPerSample), 2);
    put(static_cast<std::uint32_t>(bitsPerSample), 2);
    bytes += "data";
    put(dataSize, 4);
    for (int sample : samples)
        put(static_cast<std::uint32_t>(sample), bytesPerSample);
    return bytes;
}

/// A 16-bit mono wave of `count` samples of one value.
inline void WriteFlatWave(const std::filesystem::path& file, int frequency, int count, int value) {
    WriteBytes(file, WaveBytes(frequency, 1, 16, std::vector<int>(static_cast<size_t>(count), value)));
}

/// The 16-bit little-endian samples of a byte buffer.
inline std::vector<std::int16_t> Samples16(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
    return samples;
}

/// An output that keeps every clip it is asked to play. `playing` says whether a sound is still
/// playing; Play sets it, the test clears it to let the sound end.
class RecordingOutput : public SoundOutput {
public:
    /// nullopt plays the part of a machine without sound.
    std::optional<SoundFormat> format = SoundFormat{22050, 0x8010 /* AUDIO_S16LSB */, 1};
    bool playing = false;
    std::vector<SoundClip> clips;

    std::optional<SoundFormat> Format() override { return format; }
    bool IsPlaying() override { return playing; }
    void Play(const SoundClip& clip) override {
        clips.push_back(clip);
        playing = true;
    }

    /// The file names (without folder) of the clips played, in order.
    std::vector<std::string> FileNames() const {
        std::vector<std::string> names;
        for (const SoundClip& clip : clips)
            names.push_back(clip.file.filename().string());
        return names;
    }
};

} // namespace testing_support
