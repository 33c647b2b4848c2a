/*
 * Checks which wave file each play method of Sound hands to the output, and when it hands over
 * none. The fixture writes small waves into a temporary working folder and installs a recording
 * output, whose clip list and playing flag the tests read and reset. A new Sound already plays
 * start2.wav, so tests that count clips clear the list after making one. Choices by chance are
 * checked by seeding the generator, playing, then seeding it again and drawing the same numbers by
 * hand.
 */
#include "sound/Sound.h"

#include "platform/Random.h"
#include "platform/SoundPlayerTestSupport.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::RecordingOutput;
using testing_support::TempFolder;
using testing_support::WaveBytes;
using testing_support::WriteBytes;

using Strings = std::vector<std::string>;

// A sounds folder holding every file the game asks for, named in lower case.
class SoundTest : public ::testing::Test {
protected:
    SoundTest() {
        for (const char* name :
             {"start", "start2", "exit", "end", "exp5", "smash2", "hit", "system", "clocktick"})
            WriteBytes(std::string("sounds/") + name + ".wav", WaveBytes(22050, 1, 16, {100, -100}));
        auto output = std::make_unique<RecordingOutput>();
        // Taken before the move, which leaves `output` null.
        output_ = output.get();
        SetSoundOutput(std::move(output));
    }

    // The first value of the run-time generator from `seed`.
    static int FirstRandom(std::uint32_t seed) {
        // Reseeds the shared generator, so a caller must draw any number it still wants from the
        // old sequence first.
        Randomize(seed);
        return Random();
    }

    // Built before the constructor's body runs, so the relative sounds/ paths written there land
    // in the temporary folder.
    TempFolder folder_;
    RecordingOutput* output_ = nullptr;
};

struct Player {
    const char* name;
    void (Sound::*play)();
    bool Sound::*off;
};

const Player kPlayers[] = {
    {"PlayMiss", &Sound::PlayMiss, &Sound::missOff},
    {"PlayHit", &Sound::PlayHit, &Sound::hitOff},
    {"PlaySystem", &Sound::PlaySystem, &Sound::systemOff},
    {"PlayStart", &Sound::PlayStart, &Sound::systemOff},
    {"PlayEnd", &Sound::PlayEnd, &Sound::systemOff},
    {"PlayClockTick", &Sound::PlayClockTick, &Sound::systemOff},
};

TEST_F(SoundTest, StartsWithEveryGroupOnAndPlaysStart2AtOnce) {
    Sound sound;
    EXPECT_FALSE(sound.systemOff);
    EXPECT_FALSE(sound.hitOff);
    EXPECT_FALSE(sound.missOff);
    EXPECT_EQ(output_->FileNames(), Strings{"start2.wav"});
}

TEST_F(SoundTest, EachPlayerFollowsOnlyItsOwnSwitch) {
    for (const Player& player : kPlayers) {
        SCOPED_TRACE(player.name);
        Sound sound;
        output_->clips.clear();
        // A clock tick is dropped while another sound plays, so the start sound must count as
        // over.
        output_->playing = false;

        // Muted: silent, and the run-time generator is left where it was.
        sound.systemOff = sound.hitOff = sound.missOff = false;
        sound.*player.off = true;
        Randomize(7);
        (sound.*player.play)();
        EXPECT_TRUE(output_->clips.empty());
        // Drawn into a variable first: FirstRandom reseeds, and the order in which macro arguments
        // are evaluated is not fixed.
        const int next = Random();
        EXPECT_EQ(next, FirstRandom(7));

        // On while the other groups are muted: it plays.
        sound.systemOff = sound.hitOff = sound.missOff = true;
        sound.*player.off = false;
        (sound.*player.play)();
        EXPECT_EQ(output_->clips.size(), 1u);
    }
}

TEST_F(SoundTest, FileChoiceFollowsOneRandomNumberPerCall) {
    struct Case {
        const char* name;
        void (Sound::*play)();
        // When false, the call must use up no number; `file` then gets 0 and ignores it.
        bool drawsNumber;
        std::function<std::string(int)> file;
    };
    const Case cases[] = {
        {"PlayMiss", &Sound::PlayMiss, true, [](int r) { return r % 3 == 2 ? "smash2.wav" : "exp5.wav"; }},
        {"PlayStart", &Sound::PlayStart, true, [](int r) { return r % 2 == 1 ? "start.wav" : "start2.wav"; }},
        {"PlayEnd", &Sound::PlayEnd, true, [](int r) { return r % 2 == 1 ? "exit.wav" : "end.wav"; }},
        {"PlayHit", &Sound::PlayHit, false, [](int) { return "hit.wav"; }},
        {"PlaySystem", &Sound::PlaySystem, false, [](int) { return "system.wav"; }},
    };
    constexpr int kCalls = 300;
    for (std::uint32_t seed : {1u, 2024u}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            Sound sound;
            output_->clips.clear();
            Randomize(seed);
            for (int i = 0; i < kCalls; ++i)
                (sound.*c.play)();
            // For a drawing player this is number 301 of the sequence, for the others number 1;
            // the replay below must arrive at the same one.
            const int nextAfterPlaying = Random();

            Strings expected;
            Randomize(seed);
            for (int i = 0; i < kCalls; ++i)
                expected.push_back(c.file(c.drawsNumber ? Random() : 0));
            EXPECT_EQ(output_->FileNames(), expected);
            EXPECT_EQ(nextAfterPlaying, Random());
        }
    }
}

TEST_F(SoundTest, AboutOneErrorSoundInThreeIsSmash2) {
    Sound sound;
    output_->clips.clear();
    Randomize(99);
    for (int i = 0; i < 3000; ++i)
        sound.PlayMiss();
    const Strings names = output_->FileNames();
    const auto smash = std::count(names.begin(), names.end(), "smash2.wav");
    EXPECT_EQ(smash + std::count(names.begin(), names.end(), "exp5.wav"), 3000);
    // A third of 3000 is 1000, with a standard deviation of about 26, so 900 to 1100 leaves wide
    // room.
    EXPECT_NEAR(static_cast<double>(smash), 1000.0, 100.0);
}

TEST_F(SoundTest, ClockTickNeverCutsOffASound) {
    Sound sound;
    output_->clips.clear();
    sound.PlayHit();
    sound.PlayClockTick(); // dropped: the hit still plays
    output_->playing = false;
    sound.PlayClockTick();
    sound.PlayMiss(); // cuts the tick off
    // Hit, second tick and miss. An ASSERT, because the indexing below needs the entries to exist.
    ASSERT_EQ(output_->clips.size(), 3u);
    EXPECT_EQ(output_->FileNames()[0], "hit.wav");
    EXPECT_EQ(output_->FileNames()[1], "clocktick.wav");
}

} // namespace
