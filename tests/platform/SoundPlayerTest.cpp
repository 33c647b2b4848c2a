/*
 * Checks sound playback with small wave files written for each test and an output that records
 * clips instead of sounding them. The fixture tests call a player directly, so a clip is recorded
 * by the time Play returns. The last two tests go through the free function PlaySound, whose
 * output is shared by the whole process, so each first sets that output with SetSoundOutput. Once
 * the sound thread handles requests, a test has to call WaitForSoundThread before it reads the
 * recording or changes its state.
 */
#include "platform/SoundPlayer.h"

#include "platform/SoundPlayerTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using testing_support::RecordingOutput;
using testing_support::Samples16;
using testing_support::TempFolder;
using testing_support::WaveBytes;
using testing_support::WriteBytes;

// The base flags of the requests; a test adds SND_NOSTOP where a sound already playing has to win.
constexpr unsigned kAsync = SND_FILENAME | SND_ASYNC;

class SoundPlayerTest : public ::testing::Test {
protected:
    SoundPlayerTest() : player_(MakeOutput()) {}

    std::unique_ptr<SoundOutput> MakeOutput() {
        auto output = std::make_unique<RecordingOutput>();
        output_ = output.get();
        return output;
    }

    TempFolder folder_;
    // Points into the output that was handed to player_. It must stay declared before player_:
    // MakeOutput sets it while player_ is being initialised, and a nullptr initialiser running
    // later would wipe the pointer out.
    RecordingOutput* output_ = nullptr;
    SoundPlayer player_;
};

TEST_F(SoundPlayerTest, FindsTheWaveFileRegardlessOfCase) {
    WriteBytes("sounds/start2.wav", WaveBytes(22050, 1, 16, {1, 2, 3}));
    // A request uses a backslash and leaves out ".wav". Both spellings must lead to the one name
    // on disk, and the clip carries that name, not the requested one.
    EXPECT_TRUE(player_.Play("sounds\\Start2", kAsync));
    EXPECT_TRUE(player_.Play("SOUNDS\\start2", kAsync));
    ASSERT_EQ(output_->clips.size(), 2u);
    EXPECT_EQ(output_->clips[0].file, std::filesystem::path("sounds/start2.wav"));
    EXPECT_EQ(output_->clips[1].file, std::filesystem::path("sounds/start2.wav"));
}

TEST_F(SoundPlayerTest, HandsTheOutputSamplesInItsOwnFormat) {
    // Already in the output's format: the samples pass unchanged.
    WriteBytes("same.wav", WaveBytes(22050, 1, 16, {0, 1000, -1000, 32767, -32768}));
    ASSERT_TRUE(player_.Play("same", kAsync));
    EXPECT_EQ(Samples16(output_->clips.back().samples),
              (std::vector<std::int16_t>{0, 1000, -1000, 32767, -32768}));

    // 8-bit stereo at half the rate: converted to 16-bit mono at the output's rate.
    std::vector<int> frames;
    // 400 stereo frames, 200 high and then 200 low; each value is pushed twice, once per channel,
    // so mixing down to mono leaves it unchanged.
    for (int i = 0; i < 400; ++i) {
        frames.push_back(i < 200 ? 0xC0 : 0x40);
        frames.push_back(i < 200 ? 0xC0 : 0x40);
    }
    WriteBytes("other.wav", WaveBytes(11025, 2, 8, frames));
    ASSERT_TRUE(player_.Play("other", kAsync));
    const std::vector<std::int16_t> samples = Samples16(output_->clips.back().samples);
    // 400 frames at 11025 Hz last as long as 800 at 22050 Hz. The tolerance leaves the exact count
    // at the ends to the resampler.
    EXPECT_NEAR(static_cast<double>(samples.size()), 800.0, 16.0);
    // Away from the edge where the resampler blends the two halves: 0xC0 is +0.5, 0x40 is -0.5.
    EXPECT_NEAR(samples[100], 16384, 400);
    // Output sample 700 comes from about source frame 350, in the low half: (0x40 - 128) / 128 *
    // 32768 = -16384.
    EXPECT_NEAR(samples[700], -16384, 400);
}

TEST_F(SoundPlayerTest, DecodesEachFileOnce) {
    WriteBytes("sounds/hit.wav", WaveBytes(22050, 1, 16, {5, 6}));
    ASSERT_TRUE(player_.Play("sounds\\hit", kAsync));
    // The file changes between the requests, so the second clip tells where its samples came from:
    // 5, 6 means they were kept from the first request, even though the name is now spelled in
    // another case.
    WriteBytes("sounds/hit.wav", WaveBytes(22050, 1, 16, {7, 8, 9}));
    ASSERT_TRUE(player_.Play("sounds\\HIT", kAsync));
    ASSERT_EQ(output_->clips.size(), 2u);
    EXPECT_EQ(Samples16(output_->clips[1].samples), (std::vector<std::int16_t>{5, 6}));
}

TEST_F(SoundPlayerTest, NoStopRequestIsDroppedOnlyWhileASoundPlays) {
    WriteBytes("sounds/long.wav", WaveBytes(22050, 1, 16, {1}));
    WriteBytes("sounds/tick.wav", WaveBytes(22050, 1, 16, {2}));
    WriteBytes("sounds/hit.wav", WaveBytes(22050, 1, 16, {3}));

    // The recording output sets its playing flag in Play, so "long" counts as sounding until the
    // test clears the flag.
    ASSERT_TRUE(player_.Play("sounds\\long", kAsync));
    EXPECT_FALSE(player_.Play("sounds\\tick", kAsync | SND_NOSTOP));
    EXPECT_TRUE(player_.Play("sounds\\hit", kAsync)); // cuts "long" off
    output_->playing = false;
    EXPECT_TRUE(player_.Play("sounds\\tick", kAsync | SND_NOSTOP));
    EXPECT_EQ(output_->FileNames(), (std::vector<std::string>{"long.wav", "hit.wav", "tick.wav"}));
}

TEST_F(SoundPlayerTest, MissingOrBrokenFilesAreSilent) {
    const std::string valid = WaveBytes(22050, 1, 16, {1, 2, 3, 4});
    WriteBytes("sounds/empty.wav", "");
    WriteBytes("sounds/text.wav", "not a wave file\r\n");
    // The format block takes up bytes 20 to 35 of the file, so a cut after 30 bytes ends inside
    // it.
    WriteBytes("sounds/cut.wav", valid.substr(0, 30));
    std::string unknownCoding = valid;
    unknownCoding[20] = 0x77; // format tag 0x77, which no decoder knows
    WriteBytes("sounds/coding.wav", unknownCoding);
    std::filesystem::create_directories("sounds/folder.wav");

    for (const char* name : {"sounds\\none", "nofolder\\hit", "sounds\\empty", "sounds\\text", "sounds\\cut",
                             "sounds\\coding", "sounds\\folder", ""}) {
        EXPECT_FALSE(player_.Play(name, kAsync)) << name;
        // Asking again makes sure that a failed load was not kept as a sound that can be played.
        EXPECT_FALSE(player_.Play(name, kAsync)) << name << " (second request)";
    }
    EXPECT_TRUE(output_->clips.empty());
}

TEST_F(SoundPlayerTest, NoOutputIsSilent) {
    WriteBytes("sounds/hit.wav", WaveBytes(22050, 1, 16, {1, 2}));
    // Cleared after the player was built, so the player has to ask for the format at the request
    // and not just once at the start.
    output_->format.reset();
    EXPECT_FALSE(player_.Play("sounds\\hit", kAsync));
    EXPECT_FALSE(player_.Play("sounds\\hit", kAsync | SND_NOSTOP));
    EXPECT_TRUE(output_->clips.empty());
}

TEST(SoundThread, PlaysOnItsOwnThreadAfterItsStartKeepingOnlyTheNewestOfWhatWaited) {
    TempFolder folder;
    for (const char* name : {"start2", "hit", "tick", "system"})
        WriteBytes(std::string("sounds/") + name + ".wav", WaveBytes(22050, 1, 16, {7, 7}));
    // With no output in place, requests wait until StartSoundThread supplies one.
    SetSoundOutput(nullptr);

    // Before the start a newer request cuts off what waits, and a no-stop one is dropped.
    EXPECT_TRUE(PlaySound("sounds\\start2", kAsync));
    EXPECT_FALSE(PlaySound("sounds\\tick", kAsync | SND_NOSTOP));
    EXPECT_TRUE(PlaySound("sounds\\hit", kAsync));
    WaitForSoundThread(); // returns at once: nothing handles requests yet

    // Both variables are written on the sound thread, so the test reads them only after
    // WaitForSoundThread has returned.
    RecordingOutput* recording = nullptr;
    std::thread::id outputThread;
    StartSoundThread([&] {
        auto output = std::make_unique<RecordingOutput>();
        recording = output.get();
        outputThread = std::this_thread::get_id();
        return output;
    });
    WaitForSoundThread();
    ASSERT_NE(recording, nullptr);
    EXPECT_NE(outputThread, std::this_thread::get_id());
    EXPECT_EQ(recording->FileNames(), (std::vector<std::string>{"hit.wav"}));

    // The thread already runs, so this call must leave its maker uncalled; calling it would fail
    // the test.
    StartSoundThread([] {
        ADD_FAILURE() << "a second start makes a second output";
        return std::unique_ptr<SoundOutput>();
    });
    // Running, the thread plays the requests in order, and the output decides the no-stop ones.
    recording->playing = true;
    // True says only that the request was accepted. The thread passes over it later because the
    // output is playing, which is why "tick" is absent from the final list.
    EXPECT_TRUE(PlaySound("sounds\\tick", kAsync | SND_NOSTOP));
    // The thread must have dealt with "tick" before the flag changes, or it could find the output
    // idle and play it.
    WaitForSoundThread();
    recording->playing = false;
    EXPECT_TRUE(PlaySound("sounds\\system", kAsync));
    // Dropped either way: while "system" waits, or by the output once it plays.
    PlaySound("sounds\\tick", kAsync | SND_NOSTOP);
    WaitForSoundThread();
    EXPECT_EQ(recording->FileNames(), (std::vector<std::string>{"hit.wav", "system.wav"}));
}

TEST(PlaySound, GoesToTheOutputPutInPlace) {
    TempFolder folder;
    WriteBytes("sounds/system.wav", WaveBytes(22050, 1, 16, {4, 4}));
    auto output = std::make_unique<RecordingOutput>();
    RecordingOutput& recording = *output;
    SetSoundOutput(std::move(output));
    EXPECT_TRUE(PlaySound("sounds\\System", kAsync));
    // No wait is needed: with an output set directly, the clip is recorded before PlaySound
    // returns. The reference is read before the next SetSoundOutput replaces the object behind it.
    EXPECT_EQ(recording.FileNames(), (std::vector<std::string>{"system.wav"}));
    SetSoundOutput(std::make_unique<RecordingOutput>());
}

} // namespace
