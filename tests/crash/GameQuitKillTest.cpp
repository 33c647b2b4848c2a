// The real program killed (SIGKILL) while it quits: it writes the settings and the high-score
// file then. "Quit" is its menu shortcut Ctrl+Q, sent on a virtual X display (Xvfb, xdotool);
// offscreen there is no keyboard to send it from. Skipped where those tools are missing.

#include "support/ChildProcess.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WaitForChild;
using testing_support::WriteBytes;

constexpr int kKills = 10;

std::optional<fs::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    for (size_t start = 0, end; start <= folders.size(); start = end + 1) {
        end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const fs::path candidate = fs::path(folders.substr(start, end - start)) / name;
        if (::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    return std::nullopt;
}

pid_t Spawn(const std::vector<std::string>& command, int outputFd = -1) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (outputFd >= 0)
            ::dup2(outputFd, STDOUT_FILENO);
        // The tools' and the program's warnings say nothing this test checks.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, STDERR_FILENO);
        std::vector<char*> arguments;
        for (const std::string& a : command)
            arguments.push_back(const_cast<char*>(a.c_str()));
        arguments.push_back(nullptr);
        ::execv(arguments[0], arguments.data());
        ::_exit(127);
    }
    return pid;
}

/// Runs a command to its end (at most 30 seconds; then it is stopped) and returns what it
/// printed. A "search --sync" for a window that never comes would otherwise wait for ever.
std::string Output(const std::vector<std::string>& command) {
    int ends[2];
    if (::pipe(ends) != 0)
        return {};
    const pid_t pid = Spawn(command, ends[1]);
    ::close(ends[1]);
    const auto deadline = Clock::now() + std::chrono::seconds(30);
    const std::string text = testing_support::ReadUntil(ends[0], deadline);
    ::close(ends[0]);
    WaitForChild(pid, deadline);
    return text;
}

/// A virtual X display for the length of a test.
class VirtualDisplay {
public:
    explicit VirtualDisplay(const fs::path& xvfb) {
        int ends[2];
        if (::pipe(ends) != 0)
            return;
        pid_ = Spawn({xvfb.string(), "-displayfd", std::to_string(ends[1]), "-screen", "0", "1024x768x24",
                      "-nolisten", "tcp"});
        ::close(ends[1]);
        char buffer[16] = {};
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer - 1);
        ::close(ends[0]);
        if (n > 0)
            name_ = ":" + std::string(buffer, static_cast<size_t>(n - (buffer[n - 1] == '\n' ? 1 : 0)));
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            WaitForChild(pid_, std::chrono::seconds(10));
        }
    }
    const std::string& Name() const { return name_; }

private:
    pid_t pid_ = -1;
    std::string name_;
};

/// The inode of the high-score file: a save replaces the file, and with it the inode.
ino_t Inode() {
    struct stat info {};
    return ::stat("daten/hiScore.txt", &info) == 0 ? info.st_ino : 0;
}

class GameQuitKillTest : public testing::Test {
protected:
    void SetUp() override {
        xvfb = FindProgram("Xvfb");
        xdotool = FindProgram("xdotool");
        if (!xvfb || !xdotool)
            GTEST_SKIP() << "needs Xvfb and xdotool";
        display.emplace(*xvfb);
        ASSERT_FALSE(display->Name().empty()) << "Xvfb did not start";
        for (const auto& entry : fs::directory_iterator(MORVENIA_GAME_DIR)) {
            const fs::path target = entry.path().filename();
            std::error_code error;
            if (target != "daten")
                fs::copy(entry.path(), target,
                         fs::copy_options::recursive | fs::copy_options::create_hard_links, error);
            if (target == "daten" || error)
                fs::copy(entry.path(), target,
                         fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        }
    }

    /// Starts the game on the display and waits for its main window; stops it again when no
    /// window appears, leaving `window` empty.
    pid_t StartGame(std::string& window) {
        ::setenv("DISPLAY", display->Name().c_str(), 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        ::unsetenv("QT_QPA_PLATFORM");
        // No session bus here: without an address the bus library forks a launcher from the
        // starting game, and under the sanitizer a fork taken while another thread allocates can
        // leave the child stuck for ever, holding the game's start (and the folder lock) with it.
        // A disabled bus fails at once, as a desktop without one does.
        ::setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
        fs::create_directory(".runtime");
        fs::permissions(".runtime", fs::perms::owner_all);
        ::setenv("XDG_RUNTIME_DIR", (fs::current_path() / ".runtime").c_str(), 1);
        const pid_t pid = Spawn({(fs::current_path() / "morvenia").string()});
        const std::string found =
            Output({xdotool->string(), "search", "--sync", "--onlyvisible", "--name", "^Morvenia 2\\.5$"});
        window = found.substr(0, found.find('\n'));
        // Ctrl+Q is a shortcut of the active window: the window gets the focus first.
        if (!window.empty())
            Output({xdotool->string(), "windowfocus", "--sync", window});
        if (window.empty()) {
            ::kill(pid, SIGKILL);
            WaitForChild(pid, std::chrono::seconds(10));
        }
        return pid;
    }

    /// Sends Ctrl+Q to the window without waiting: the game may be quitting before xdotool ends.
    /// Returns xdotool's process, to be reaped later.
    pid_t PressQuit(const std::string& window) {
        return Spawn({xdotool->string(), "key", "--window", window, "ctrl+q"});
    }

    TempFolder folder;
    std::optional<fs::path> xvfb;
    std::optional<fs::path> xdotool;
    std::optional<VirtualDisplay> display;
};

TEST_F(GameQuitKillTest, EveryKillLeavesEachFileOldOrNew) {
    // Large old files that the exit rewrites: "sound=07" becomes "sound=7", and the scores,
    // stored in reverse order, are sorted.
    std::string settings = ReadBytes("daten/options.cfg");
    settings.replace(settings.find("sound=7"), 7, "sound=07");
    for (int i = 0; i < 3000; ++i)
        settings += "; a note the game keeps in place, number " + std::to_string(i) + "\r\n";
    std::string scores;
    for (int i = 2999; i >= 0; --i)
        scores += "L0G0C" + std::to_string(100 + i % 900) + "T" + std::to_string(i % 3) + "R0" +
                  std::to_string(i % 9) + "=" + std::to_string(i) + "=Player " + std::to_string(i) + "\r\n";
    const auto restoreOld = [&] {
        WriteBytes("daten/options.cfg", settings);
        WriteBytes("daten/hiScore.txt", scores);
    };

    // One quit to its end gives the new versions, and how long after Ctrl+Q the high-score file,
    // written last, is replaced here: the kills are spread over a little more than that.
    restoreOld();
    std::string window;
    pid_t game = StartGame(window);
    ASSERT_FALSE(window.empty()) << "the main window did not appear";
    const ino_t oldScoresFile =
        fs::status("daten/hiScore.txt").type() == fs::file_type::regular ? Inode() : 0;
    auto pressed = Clock::now();
    pid_t press = PressQuit(window);
    auto quitting = std::chrono::microseconds(1000);
    int status = 0;
    int exitStatus = -1;
    for (int presses = 1;;) {
        if (::waitpid(game, &status, WNOHANG) == game) {
            exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            break;
        }
        // A busy machine may still be setting the window up: the key is pressed again.
        if (Clock::now() - pressed > std::chrono::seconds(10) && presses < 3 && Inode() == oldScoresFile) {
            WaitForChild(press, std::chrono::seconds(30));
            pressed = Clock::now();
            press = PressQuit(window);
            ++presses;
        }
        if (Clock::now() - pressed > std::chrono::seconds(60)) {
            ::kill(game, SIGKILL);
            ::waitpid(game, &status, 0);
            break;
        }
        if (Inode() == oldScoresFile)
            quitting = std::max(
                quitting, std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - pressed));
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    WaitForChild(press, std::chrono::seconds(30));
    ASSERT_EQ(exitStatus, 0);
    const std::string newSettings = ReadBytes("daten/options.cfg");
    const std::string newScores = ReadBytes("daten/hiScore.txt");
    ASSERT_NE(newSettings, settings);
    ASSERT_NE(newScores, scores);

    std::mt19937 random(20251216u);
    std::uniform_int_distribution<long> delay(0, quitting.count() * 6 / 5);
    int oldFiles = 0;
    int newFiles = 0;
    for (int kill = 1; kill <= kKills; ++kill) {
        restoreOld();
        game = StartGame(window);
        ASSERT_FALSE(window.empty()) << "the main window did not appear";
        const pid_t keyPress = PressQuit(window);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(game, SIGKILL);
        WaitForChild(game, std::chrono::seconds(10));
        WaitForChild(keyPress, std::chrono::seconds(30));
        const std::string nowSettings = ReadBytes("daten/options.cfg");
        const std::string nowScores = ReadBytes("daten/hiScore.txt");
        EXPECT_TRUE(nowSettings == settings || nowSettings == newSettings)
            << "settings file broken after kill " << kill << ", " << nowSettings.size() << " bytes";
        EXPECT_TRUE(nowScores == scores || nowScores == newScores)
            << "high-score file broken after kill " << kill << ", " << nowScores.size() << " bytes";
        oldFiles += (nowSettings == settings) + (nowScores == scores);
        newFiles += (nowSettings == newSettings) + (nowScores == newScores);
    }
    std::cout << "[ crash    ] " << kKills << " kills of the game while quitting (up to "
              << quitting.count() * 6 / 5000 << " ms after Ctrl+Q): files found " << oldFiles
              << " times old, " << newFiles << " times new\n";
}

} // namespace
