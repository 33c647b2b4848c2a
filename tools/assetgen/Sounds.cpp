#include "tools/assetgen/Sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/assetgen/Drawing.h"

namespace assetgen {

namespace {

using Signal = std::vector<double>;
constexpr double kTwoPi = 2 * std::numbers::pi;

Signal Silence(double seconds) {
    return Signal(static_cast<size_t>(seconds * kSoundRate), 0.0);
}

// A struck tone: a few harmonics, each decaying; `bright` lifts the upper partials.
void AddBell(Signal& out, double start, double frequency, double length, double level, double bright) {
    const size_t first = static_cast<size_t>(start * kSoundRate);
    const size_t count = static_cast<size_t>(length * kSoundRate);
    const double partials[][2] = {
        {1.0, 1.0}, {2.0, 0.5 * bright}, {3.0, 0.25 * bright}, {4.2, 0.12 * bright}};
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        const double attack = std::min(1.0, t / 0.004);
        double value = 0;
        for (const auto& [ratio, gain] : partials)
            value +=
                gain * std::exp(-t * (3.0 + 2.5 * ratio) / length) * std::sin(kTwoPi * frequency * ratio * t);
        out[first + i] += level * attack * value;
    }
}

// A tone gliding from one frequency to another, with a smooth envelope.
void AddGlide(Signal& out, double start, double from, double to, double length, double level) {
    const size_t first = static_cast<size_t>(start * kSoundRate);
    const size_t count = static_cast<size_t>(length * kSoundRate);
    double phase = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double u = static_cast<double>(i) / count;
        const double frequency = from * std::pow(to / from, u);
        phase += kTwoPi * frequency / kSoundRate;
        const double envelope = std::sin(std::numbers::pi * u) * (1.0 - 0.3 * u);
        out[first + i] += level * envelope * (std::sin(phase) + 0.3 * std::sin(2 * phase));
    }
}

// Noise through a one-pole low-pass; `smooth` near 1 keeps only the rumble.
void AddNoise(Signal& out, double start, double length, double level, double decay, double smooth,
              unsigned seed) {
    Scatter scatter(seed);
    const size_t first = static_cast<size_t>(start * kSoundRate);
    const size_t count = static_cast<size_t>(length * kSoundRate);
    double filtered = 0;
    for (size_t i = 0; i < count && first + i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        filtered = smooth * filtered + (1 - smooth) * (scatter.Unit() * 2 - 1);
        out[first + i] += level * std::exp(-t * decay) * filtered;
    }
}

std::vector<std::int16_t> Finish(Signal signal, double fadeIn, double fadeOut) {
    const size_t in = std::max<size_t>(1, static_cast<size_t>(fadeIn * kSoundRate));
    const size_t out = std::max<size_t>(1, static_cast<size_t>(fadeOut * kSoundRate));
    for (size_t i = 0; i < signal.size(); ++i) {
        double gain = 1;
        if (i < in)
            gain *= static_cast<double>(i) / in;
        if (signal.size() - 1 - i < out)
            gain *= static_cast<double>(signal.size() - 1 - i) / out;
        signal[i] *= gain;
    }
    double peak = 0;
    for (double value : signal)
        peak = std::max(peak, std::abs(value));
    std::vector<std::int16_t> samples(signal.size());
    const double scale = peak > 0 ? kSoundPeak * 32767.0 / peak : 0;
    for (size_t i = 0; i < signal.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(signal[i] * scale));
    return samples;
}

} // namespace

std::vector<SoundEffect> SynthesiseSounds() {
    std::vector<SoundEffect> sounds;

    // Right answer: a bright chime, two notes a fifth apart, rising.
    Signal hit = Silence(0.75);
    AddBell(hit, 0.0, 1046.5, 0.35, 0.8, 1.0);
    AddBell(hit, 0.11, 1568.0, 0.6, 1.0, 1.0);
    sounds.push_back({"hit.wav", Finish(hit, 0.002, 0.03)});

    // Wrong answer one: a low thud, a falling boom with a breath of rumble.
    Signal thud = Silence(0.5);
    AddGlide(thud, 0.0, 140, 45, 0.45, 1.0);
    AddNoise(thud, 0.0, 0.3, 0.35, 14, 0.96, 5);
    sounds.push_back({"exp5.wav", Finish(thud, 0.003, 0.05)});

    // Wrong answer two: a noisy crash, bright at first, rattling away.
    Signal crash = Silence(0.8);
    AddNoise(crash, 0.0, 0.8, 1.0, 6, 0.55, 7);
    AddNoise(crash, 0.05, 0.4, 0.5, 12, 0.2, 9);
    AddGlide(crash, 0.0, 95, 60, 0.25, 0.3);
    sounds.push_back({"smash2.wav", Finish(crash, 0.002, 0.08)});

    // A notice: a short soft blip.
    Signal blip = Silence(0.11);
    AddGlide(blip, 0.0, 660, 700, 0.11, 1.0);
    sounds.push_back({"system.wav", Finish(blip, 0.005, 0.02)});

    // Game start, two flavours: rising arpeggios.
    Signal start = Silence(0.7);
    const double major[] = {523.3, 659.3, 784.0};
    for (int i = 0; i < 3; ++i)
        AddBell(start, 0.12 * i, major[i], 0.45, 0.9, 0.6);
    sounds.push_back({"Start.wav", Finish(start, 0.002, 0.04)});

    Signal start2 = Silence(0.95);
    const double rise[] = {392.0, 523.3, 659.3, 784.0};
    for (int i = 0; i < 4; ++i)
        AddBell(start2, 0.1 * i, rise[i], 0.55, 0.8, 0.9);
    AddGlide(start2, 0.0, 300, 800, 0.5, 0.15);
    sounds.push_back({"start2.wav", Finish(start2, 0.002, 0.05)});

    // Game end, two flavours: falling.
    Signal end = Silence(0.95);
    const double fall[] = {784.0, 659.3, 523.3};
    for (int i = 0; i < 3; ++i)
        AddBell(end, 0.15 * i, fall[i], 0.55, 0.9, 0.6);
    sounds.push_back({"end.wav", Finish(end, 0.002, 0.05)});

    Signal exit = Silence(0.75);
    AddGlide(exit, 0.0, 880, 220, 0.7, 1.0);
    sounds.push_back({"exit.wav", Finish(exit, 0.003, 0.05)});

    // The clock: a dry click, a few milliseconds of bright noise and a tick of wood.
    Signal tick = Silence(0.035);
    AddNoise(tick, 0.0, 0.035, 1.0, 260, 0.3, 3);
    AddBell(tick, 0.0, 2200, 0.03, 0.6, 0.2);
    sounds.push_back({"clocktick.wav", Finish(tick, 0.0005, 0.006)});

    return sounds;
}

} // namespace assetgen
