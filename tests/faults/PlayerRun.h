#pragma once
// Runs the game the way a player's machine would, in a copy of the run folder: as an ordinary
// user (the tests may run as root, who reads and writes everything, so a child process gives up
// root first), and either as the real program or with the entry point's steps followed in-process
// up to "Quit".

#include <filesystem>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace faults {

/// A temporary copy of the run folder that the unprivileged player can read and write, made the
/// working folder. Pictures, sounds and the program are linked rather than copied where the file
/// system allows it; daten/ is a real copy, free to break.
class PlayerFolder {
public:
    PlayerFolder();
    ~PlayerFolder();
    PlayerFolder(const PlayerFolder&) = delete;
    PlayerFolder& operator=(const PlayerFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    /// Hands a file or folder made by the test to the player (when the test runs as root).
    void GiveToPlayer(const std::filesystem::path& path) const;

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

/// What a run of the game left behind.
struct PlayerRun {
    /// All four windows were created and the main window's first activation ran.
    bool started = false;
    /// Every message the error box showed, in order.
    std::vector<std::string> messages;
    /// How the process ended: its exit status, or 128 + signal; -1 when it had to be stopped.
    int exitStatus = -1;
};

/// The real program, started in the working folder, offscreen. Meant for runs that end at
/// start-up: a program still running after 60 seconds is stopped. Its messages are the lines it
/// wrote to standard error (the error box writes every message there too).
PlayerRun RunProgram();

/// The real program started in the working folder, offscreen, left running until Kill() or the
/// end of the object (SIGKILL both). Its standard error goes to `errorFile`.
class RunningProgram {
public:
    explicit RunningProgram(const std::filesystem::path& errorFile);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    /// Whether the program is still running.
    bool Running();
    /// Ends it with SIGKILL, as a crash or the system would; returns 128 + 9, or its exit status
    /// when it had ended before.
    int Kill();

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

/// The entry point's steps in a child process: the four windows, the first activation, then
/// `beforeQuit` (may be empty), the menu command "Quit" and the end of the program, which saves
/// the settings and the high scores.
PlayerRun StartAndQuit(const std::function<void()>& beforeQuit);

} // namespace faults
