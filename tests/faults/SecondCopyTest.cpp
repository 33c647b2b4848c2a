// Two copies of the real program on one working folder: the second is told and ends without
// touching a file, so the scores the first saves are never overwritten by a copy that loaded
// the older ones; a copy that was killed leaves nothing that blocks the next start. At a start
// that holds the folder, the leftovers of saves that a kill cut short go.

#include "PlayerRun.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using faults::PlayerFolder;
using faults::RunningProgram;
using testing::HasSubstr;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Write(const PlayerFolder& folder, const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
    folder.GiveToPlayer(file);
}

/// Every file of the folder's daten/ and its own top level, with its bytes; the program and the
/// artwork are links, the test's own notes are left out.
std::map<std::string, std::string> FilesOf(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const fs::path& dir : {folder, folder / "daten"}) {
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string name = fs::relative(entry.path(), folder).string();
            if (entry.is_regular_file() && !name.ends_with(".stderr") && name != "morvenia")
                files[name] = Bytes(entry.path());
        }
    }
    return files;
}

/// Whether some process holds the folder's lock. Read from the system's table of locks, since a
/// probe lock of the test's own could make a starting copy believe the folder taken.
bool LockedByTheGame() {
    struct stat info {};
    if (::stat(".morvenia.lock", &info) != 0)
        return false;
    const std::string inode = ":" + std::to_string(info.st_ino);
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, device;
        fields >> number >> kind >> mode >> access >> pid >> device;
        if (kind == "FLOCK" && device.ends_with(inode))
            return true;
    }
    return false;
}

/// Waits until the running copy holds the folder (a sanitizer build starts slowly).
bool WaitForTheLock(RunningProgram& program) {
    for (int i = 0; i < 600; ++i) {
        if (LockedByTheGame())
            return true;
        if (!program.Running())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
}

TEST(SecondCopy, IsToldAndEndsWithoutTouchingAFileAndAKilledCopyBlocksNothing) {
    PlayerFolder folder;
    Write(folder, "daten/hiScore.txt", "L0G0C000T0R00=12=Ann\r\n");

    RunningProgram first(folder.Path() / "first.stderr");
    ASSERT_TRUE(WaitForTheLock(first)) << Bytes(folder.Path() / "first.stderr");
    const auto before = FilesOf(folder.Path());

    const faults::PlayerRun second = faults::RunProgram();
    EXPECT_EQ(second.exitStatus, 1);
    EXPECT_THAT(second.messages,
                testing::ElementsAre(AllOf(HasSubstr("Morvenia is already running with this folder"),
                                           HasSubstr(folder.Path().string()))));
    EXPECT_EQ(FilesOf(folder.Path()), before) << "the second copy changed a file";
    EXPECT_TRUE(first.Running());

    // A crash or kill -9 of the holder: the next copy starts as usual.
    first.Kill();
    RunningProgram third(folder.Path() / "third.stderr");
    EXPECT_TRUE(WaitForTheLock(third)) << Bytes(folder.Path() / "third.stderr");
    EXPECT_THAT(Bytes(folder.Path() / "third.stderr"), testing::Not(HasSubstr("already running")));
}

TEST(SecondCopy, LeftoversOfCutSavesGoOnlyAtAStartThatHoldsTheFolder) {
    PlayerFolder folder;
    // The names the game's saves give their temporary files, and some that merely look alike.
    const std::vector<std::string> leftovers = {"daten/.options.cfg.a1B2c3", "daten/.hiScore.txt.Zz9Yy8",
                                                ".curScore.000000"};
    const std::vector<std::string> others = {"daten/.options.cfg.a1B2c", "daten/.hiScore.txt.Zz9Yy8x",
                                             "daten/.vesh.db2.a1B2c3",   "daten/notes.txt",
                                             ".curScore.abc-de",         "daten/.hiScore.txt.~1B2c3"};
    for (const auto& names : {leftovers, others}) {
        for (const std::string& name : names)
            Write(folder, name, "half a save");
    }

    RunningProgram first(folder.Path() / "first.stderr");
    ASSERT_TRUE(WaitForTheLock(first)) << Bytes(folder.Path() / "first.stderr");
    for (const std::string& name : leftovers)
        EXPECT_FALSE(fs::exists(name)) << name;
    for (const std::string& name : others)
        EXPECT_TRUE(fs::exists(name)) << name;

    // A save of the running copy may be under way: a second copy never takes its file.
    Write(folder, "daten/.hiScore.txt.Ab12Cd", "a save under way");
    EXPECT_EQ(faults::RunProgram().exitStatus, 1);
    EXPECT_EQ(Bytes("daten/.hiScore.txt.Ab12Cd"), "a save under way");
}

} // namespace
