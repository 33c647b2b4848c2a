#pragma once
// The working folder as one copy of the game holds it: a lock that keeps a second copy off the
// same settings and scores, and the question whether a folder can take the files written there.

#include <string>

/// An advisory lock (flock) on the lock file ".morvenia.lock" in a folder, held while the object
/// lives. The system drops it when the process ends in any way, so a copy that was killed never
/// blocks the next start, and the file itself may stay behind.
class FolderLock {
public:
    enum class Outcome {
        Held,          ///< this process holds the folder
        HeldElsewhere, ///< another process holds it
        Unlockable     ///< no lock file could be made or opened (a folder nobody can write)
    };

    /// Tries once, without waiting, to lock the folder named by `systemPath` ("" or "." for the
    /// working folder).
    explicit FolderLock(const std::string& systemPath = ".");
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    Outcome Result() const { return outcome_; }

private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unlockable;
};

/// Why this process cannot create, replace or remove files in the folder named by `systemPath`
/// (the system's reason); empty when it can.
std::string FolderWriteError(const std::string& systemPath);

/// Why this process cannot write the file named by `systemPath` the way the game saves (a new
/// file renamed over it): its folder refuses, or a folder stands in its place; empty when it can.
std::string FileWriteError(const std::string& systemPath);

/// The real path a system path ("daten\hiScore.txt") stands for, absolute, for messages that
/// must tell the player where a file is (also after the working folder was deleted: it is
/// named as it was last seen).
std::string RealPathOf(const std::string& systemPath);
