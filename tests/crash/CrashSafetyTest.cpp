// Crash safety of the two files the game writes: a program that rewrites them with the game's
// own classes is killed (SIGKILL) at random moments, hundreds of times, and after every kill
// each file must be exactly its old or its new version. The moments are seeded, so a failure
// reproduces; MORVENIA_CRASH_SEED picks another sequence.

#include "data/Options.h"
#include "scores/HighScoreStore.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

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

pid_t StartWriter(const char* mode, int outputFd = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (outputFd >= 0)
            ::dup2(outputFd, STDOUT_FILENO);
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

// The first column of the first row of `sql` on the record file, as another program reads it.
std::string QueryRecord(const std::string& sql) {
    sqlite3* db = nullptr;
    std::string value = "cannot open";
    if (sqlite3_open_v2("daten/progress.db", &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        value = "cannot query";
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(statement, 0);
            value = text ? reinterpret_cast<const char*>(text) : "NULL";
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close_v2(db);
    return value;
}

TEST(CrashSafety, EveryAnswerCommittedBeforeAKillIsKeptAndTheRecordStaysSound) {
    constexpr int kRecordKills = 60;
    TempFolder folder;
    const unsigned seed = Seed();
    std::mt19937 random(seed);
    // Kills within the first 300 ms: the opening, the first games and their endings.
    std::uniform_int_distribution<long> delay(0, 300000);
    long committed = 0;
    for (int kill = 1; kill <= kRecordKills; ++kill) {
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        const pid_t pid = StartWriter("record", ends[1]);
        ::close(ends[1]);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself at kill " << kill;
        // One line for each answer the writer saw committed.
        char buffer[4096];
        for (ssize_t n; (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
            committed += std::count(buffer, buffer + n, '\n');
        ::close(ends[0]);

        ASSERT_EQ(QueryRecord("PRAGMA integrity_check"), "ok")
            << "after kill " << kill << " (seed " << seed << ")";
        const long kept = std::stol(QueryRecord("SELECT count(*) FROM answer"));
        // The last answer may have been committed without its line being written yet.
        ASSERT_GE(kept, committed) << "answers lost at kill " << kill << " (seed " << seed << ")";
        ASSERT_LE(kept, committed + 1) << "kill " << kill;
        // The card and the day of an answer are written in its transaction: they always agree.
        EXPECT_EQ(QueryRecord("SELECT ifnull(sum(answers), 0) FROM card"), std::to_string(kept))
            << "kill " << kill;
        EXPECT_EQ(QueryRecord("SELECT ifnull(sum(answers), 0) FROM daily"), std::to_string(kept))
            << "kill " << kill;
        committed = kept;
    }
    const fs::path record = "daten/progress.db";
    int filesInFolder = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("daten"))
        ++filesInFolder;
    EXPECT_LE(filesInFolder, 3) << "the record, its journal and index: nothing was moved aside";
    EXPECT_GT(committed, 0);
    std::cout << "[ crash    ] " << kRecordKills << " kills while recording answers (seed " << seed
              << ", up to 300 ms after start): " << committed << " answers committed, all kept\n";
}

} // namespace
