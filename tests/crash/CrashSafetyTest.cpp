// Crash safety of the two files the game writes: a program that rewrites them with the game's
// own classes is killed (SIGKILL) at random moments, hundreds of times, and after every kill
// each file must be exactly its old or its new version. The moments are seeded, so a failure
// reproduces; MORVENIA_CRASH_SEED picks another sequence.

#include "data/Options.h"
#include "scores/HighScoreStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <random>
#include <set>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testing_support::ReadBytes;
using testing_support::TempFolder;

constexpr int kKills = 300;

pid_t StartWriter(const char* mode) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(MORVENIA_CRASH_WRITER, "crash_writer", mode, static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

int RunWriter(const char* mode) {
    const pid_t pid = StartWriter(mode);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

/// The hidden files in daten/: what a write that was cut short leaves beside its target.
std::set<std::string> HiddenFiles() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator("daten")) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("."))
            names.insert(name);
    }
    return names;
}

unsigned Seed() {
    const char* chosen = std::getenv("MORVENIA_CRASH_SEED");
    return chosen ? static_cast<unsigned>(std::strtoul(chosen, nullptr, 10)) : 20251216u;
}

TEST(CrashSafety, EveryKillLeavesEachFileOldOrNewNeverBroken) {
    TempFolder folder;
    fs::create_directory("daten");
    ASSERT_EQ(RunWriter("init"), 0);
    const std::string settings0 = ReadBytes("daten/options.cfg");
    const std::string scores0 = ReadBytes("daten/hiScore.txt");
    // Full switches, timed: the kills are spread over a little more than one, wherever the
    // machine's speed puts the writes (the middle of three, as the disk is shared).
    std::vector<std::chrono::steady_clock::duration> cycles;
    auto switchOnce = [&cycles] {
        const auto start = std::chrono::steady_clock::now();
        const int status = RunWriter("once");
        cycles.push_back(std::chrono::steady_clock::now() - start);
        return status;
    };
    ASSERT_EQ(switchOnce(), 0);
    const std::string settings1 = ReadBytes("daten/options.cfg");
    const std::string scores1 = ReadBytes("daten/hiScore.txt");
    ASSERT_NE(settings0, settings1);
    ASSERT_NE(scores0, scores1);
    ASSERT_EQ(settings0.size(), settings1.size()) << "a version cut short could pass for the other";
    ASSERT_EQ(switchOnce(), 0);
    ASSERT_EQ(ReadBytes("daten/options.cfg"), settings0) << "the versions are not repeatable";
    ASSERT_EQ(ReadBytes("daten/hiScore.txt"), scores0) << "the versions are not repeatable";
    ASSERT_EQ(switchOnce(), 0);
    std::sort(cycles.begin(), cycles.end());

    const unsigned seed = Seed();
    std::mt19937 random(seed);
    const auto longest = std::chrono::duration_cast<std::chrono::microseconds>(cycles[1] * 6 / 5);
    std::uniform_int_distribution<long> delay(0, longest.count());
    int cutShort = 0;
    std::set<std::string> seenSettings;
    std::set<std::string> seenScores;
    for (int kill = 1; kill <= kKills; ++kill) {
        const std::set<std::string> hiddenBefore = HiddenFiles();
        const pid_t pid = StartWriter("loop");
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself at kill " << kill;

        const std::string settings = ReadBytes("daten/options.cfg");
        const std::string scores = ReadBytes("daten/hiScore.txt");
        ASSERT_TRUE(settings == settings0 || settings == settings1)
            << "settings file broken after kill " << kill << " (seed " << seed << "), " << settings.size()
            << " bytes";
        ASSERT_TRUE(scores == scores0 || scores == scores1)
            << "high-score file broken after kill " << kill << " (seed " << seed << "), " << scores.size()
            << " bytes";
        seenSettings.insert(settings == settings0 ? "old" : "new");
        seenScores.insert(scores == scores0 ? "old" : "new");
        cutShort += HiddenFiles().size() > hiddenBefore.size() ? 1 : 0;
    }

    // The leftovers of the writes that were cut short are hidden files beside the targets; the
    // game's own readers still find the real files, whole.
    const Options options;
    const int version = options.GetInt("version");
    EXPECT_EQ(ReadBytes("daten/options.cfg"), version == 0 ? settings0 : settings1);
    const HighScoreStore store;
    EXPECT_TRUE(store.loadError.empty());
    EXPECT_EQ(store.allScores.Text(), ReadBytes("daten/hiScore.txt"));

    std::cout << "[ crash    ] " << kKills << " kills (seed " << seed << ", up to " << longest.count() / 1000
              << " ms after start), " << cutShort << " cut a write short; both files checked after each\n";
    RecordProperty("kills", kKills);
    RecordProperty("writesCutShort", cutShort);
}

} // namespace
