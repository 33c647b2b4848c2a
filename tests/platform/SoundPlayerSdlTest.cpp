// The real SDL output, driven headless: the "disk" driver writes what the device plays to a file.

#include "platform/SoundPlayer.h"

#include "platform/SoundPlayerTestSupport.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::Samples16;
using testing_support::TempFolder;
using testing_support::WriteFlatWave;

constexpr unsigned kAsync = SND_FILENAME | SND_ASYNC;

int CountNear(const std::vector<std::int16_t>& samples, int value) {
    int count = 0;
    for (std::int16_t sample : samples) {
        if (std::abs(sample - value) < 100)
            ++count;
    }
    return count;
}

TEST(SoundPlayerSdl, DiskDeviceReceivesTheSamplesAndANewSoundCutsTheOld) {
    TempFolder folder;
    const std::filesystem::path deviceFile = folder.Path() / "device.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", deviceFile.c_str(), 1);

    // The game's waves are in the output's format and reach the device as they are.
    constexpr int kRate = kSoundOutputFormat.frequency;
    WriteFlatWave("sounds/long.wav", kRate, 3 * kRate, 8000);
    WriteFlatWave("sounds/short.wav", kRate, kRate / 5, -8000);
    WriteFlatWave("sounds/tick.wav", kRate, kRate / 10, 3000);

    auto output = MakeSdlSoundOutput();
    SoundOutput& device = *output;
    {
        SoundPlayer player(std::move(output));
        ASSERT_TRUE(player.Play("sounds\\long", kAsync));
        ASSERT_EQ(device.Format(), (SoundFormat{kRate, AUDIO_S16SYS, 1}));
        EXPECT_TRUE(player.Play("sounds\\short", kAsync));
        EXPECT_FALSE(player.Play("sounds\\tick", kAsync | SND_NOSTOP));

        // A guard against a device that never drains, not a measurement.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (device.IsPlaying() && std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        EXPECT_FALSE(device.IsPlaying());
    } // closing the device flushes the file

    const std::string bytes = ReadBytes(deviceFile);
    const std::vector<std::int16_t> samples =
        Samples16(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    ASSERT_FALSE(samples.empty());
    // Every frame of the short sound arrived.
    EXPECT_GE(CountNear(samples, -8000), (kRate / 5) * 9 / 10);
    // Of the long sound at most what played before the cut: far from its three seconds.
    EXPECT_LT(CountNear(samples, 8000), kRate);
    EXPECT_EQ(CountNear(samples, 3000), 0);
}

TEST(SoundPlayerSdl, MachineWithoutSoundStaysSilentAndIsNotAskedAgain) {
    TempFolder folder;
    WriteFlatWave("sounds/hit.wav", 22050, 100, 1000);
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);

    auto output = MakeSdlSoundOutput();
    SoundOutput& device = *output;
    SoundPlayer player(std::move(output));
    EXPECT_FALSE(player.Play("sounds\\hit", kAsync));
    EXPECT_FALSE(device.IsPlaying());

    // A driver that works now is not tried: the first failure holds for the whole run.
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(player.Play("sounds\\hit", kAsync));
    EXPECT_FALSE(device.Format().has_value());
    EXPECT_TRUE(MakeSdlSoundOutput()->Format().has_value());
}

TEST(SoundPlayerSdl, AnotherOutputLeavesTheOpenDeviceAloneAndNothingElseStarts) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    const SoundClip clip{"clip.wav", std::vector<std::uint8_t>(2 * kSoundOutputFormat.frequency, 0)};

    auto first = MakeSdlSoundOutput();
    ASSERT_EQ(first->Format(), kSoundOutputFormat);
    // The dummy driver has one device, so this open may fail; opened or not, closing it must
    // not take the audio layer from under the first output.
    MakeSdlSoundOutput()->Format();
    first->Play(clip);
    EXPECT_TRUE(first->IsPlaying());
    // Only the audio layer runs: no event queue, and with it no connection to the desktop bus.
    EXPECT_EQ(SDL_WasInit(SDL_INIT_EVENTS), 0u);
}

TEST(SoundPlayerSdlDeathTest, ProgramEndClosesTheDeviceCleanly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempFolder folder;
    WriteFlatWave("sounds/hit.wav", 22050, 22050, 1000);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The exit runs the static destructors (and, in a sanitizer build, the leak check) while
    // the device is still playing: one put in place, and the sound thread's.
    EXPECT_EXIT(
        {
            SetSoundOutput(MakeSdlSoundOutput());
            if (!PlaySound("sounds\\hit", kAsync))
                std::exit(1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            SetSoundOutput(nullptr);
            StartSoundThread();
            if (!PlaySound("sounds\\hit", kAsync))
                std::exit(1);
            WaitForSoundThread();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // On a machine without sound the device fails to open on the sound thread, and SDL keeps
    // the reason in memory of that thread, which it does not free when the thread ends.
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    EXPECT_EXIT(
        {
            SetSoundOutput(nullptr);
            StartSoundThread();
            PlaySound("sounds\\hit", kAsync);
            WaitForSoundThread();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
