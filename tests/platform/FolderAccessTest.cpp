// The folder lock that keeps two copies of the game off one working folder, and the write
// checks the game makes before it promises to keep anything.

#include "platform/FolderAccess.h"

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Outcome = FolderLock::Outcome;

// A lock lives as long as its object. The inner braces destroy both objects before the third one
// tries, and a refused attempt must not disturb the holder.
TEST(FolderLock, OneHolderAtATimeAndTheLockGoesWithItsHolder) {
    testing_support::TempFolder folder;
    {
        const FolderLock first;
        EXPECT_EQ(first.Result(), Outcome::Held);
        const FolderLock second;
        EXPECT_EQ(second.Result(), Outcome::HeldElsewhere);
    }
    const FolderLock afterwards;
    EXPECT_EQ(afterwards.Result(), Outcome::Held);
}

TEST(FolderLock, AKilledHolderDoesNotBlockTheNextStart) {
    testing_support::TempFolder folder;
    // The pipe orders the two processes: without it the parent could try the lock before the child
    // has it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const FolderLock lock;
        // The child only sends its result as a byte, since a failed expectation in a forked copy
        // would never reach the parent's test report.
        const char held = lock.Result() == Outcome::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    // Blocks until the child has made its attempt, so the next check cannot run too early.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    // The temporary is gone at the end of the statement, so this attempt leaves nothing behind for
    // the later one.
    EXPECT_EQ(FolderLock().Result(), Outcome::HeldElsewhere);

    ::kill(holder, SIGKILL);
    // Waiting comes before the next attempt, because the lock is free only once the holder is
    // really dead. SIGKILL is 9, so the expected status is 137.
    EXPECT_EQ(testing_support::WaitForChild(holder, std::chrono::seconds(10)), 128 + SIGKILL);
    EXPECT_TRUE(fs::exists(".morvenia.lock")) << "the lock file of the killed copy stays behind";
    EXPECT_EQ(FolderLock().Result(), Outcome::Held);
    ::close(ready[0]);
    ::close(ready[1]);
}

TEST(FolderLock, TakingItChangesNoByteOfAnExistingLockFile) {
    testing_support::TempFolder folder;
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // lock opens the file.
    std::ofstream(".morvenia.lock") << "left by an older copy";
    const FolderLock lock;
    EXPECT_EQ(lock.Result(), Outcome::Held);
    std::ifstream in(".morvenia.lock");
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "left by an older copy");
}

TEST(WriteChecks, NameTheReasonAFileOrFolderCannotBeWritten) {
    testing_support::TempFolder folder;
    fs::create_directory("daten");
    std::ofstream("daten/options.cfg") << "level=0\r\n";
    fs::create_directory("curScore");

    // An empty string means writable; otherwise the result is the system's error text.
    EXPECT_EQ(FolderWriteError("daten"), "");
    EXPECT_EQ(FolderWriteError("DATEN"), "") << "names match regardless of case";
    EXPECT_EQ(FileWriteError("daten\\options.cfg"), "");
    EXPECT_EQ(FileWriteError("DATEN\\options.cfg"), "") << "names match regardless of case";
    EXPECT_EQ(FileWriteError("daten\\hiScore.txt"), "") << "an absent file can be made";
    EXPECT_EQ(FileWriteError("curScore"), "Is a directory");
    EXPECT_EQ(FolderWriteError("absent"), "No such file or directory");
    EXPECT_EQ(FolderWriteError("daten\\options.cfg"), "Not a directory");
    EXPECT_EQ(FileWriteError("daten\\options.cfg\\x"), "Not a directory")
        << "a file where its folder should be";
    EXPECT_EQ(FileWriteError("absent\\hiScore.txt"), "No such file or directory");

    if (::geteuid() != 0) {
        // Root writes everywhere; the player's case is covered by the fault tests, which drop root.
        fs::permissions("daten", fs::perms::owner_write, fs::perm_options::remove);
        EXPECT_EQ(FolderWriteError("daten"), "Permission denied");
        // Only the folder lost its write bit and the file kept its own, so the file check must
        // look at the folder as well.
        EXPECT_EQ(FileWriteError("daten\\options.cfg"), "Permission denied");
    }
}

TEST(WriteChecks, RealPathIsAbsoluteAndFollowsTheFilesCase) {
    testing_support::TempFolder folder;
    fs::create_directory("daten");
    std::ofstream("daten/hiScore.txt");
    EXPECT_EQ(RealPathOf("Daten\\HISCORE.TXT"), (fs::current_path() / "daten/hiScore.txt").string());
    EXPECT_EQ(RealPathOf("daten\\absent.txt"), (fs::current_path() / "daten/absent.txt").string());
    EXPECT_EQ(RealPathOf("."), fs::current_path().string());
    // A trailing separator is dropped from the result.
    EXPECT_EQ(RealPathOf("daten\\"), (fs::current_path() / "daten").string());
}

} // namespace
