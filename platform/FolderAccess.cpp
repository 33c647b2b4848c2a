#include "platform/FolderAccess.h"

#include "platform/Exceptions.h"
#include "platform/Paths.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

fs::path FolderPath(const std::string& systemPath) {
    return systemPath.empty() ? fs::path(".") : ResolvePath(systemPath);
}

std::string WriteErrorOf(const fs::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return SystemErrorText(errno);
    if (!S_ISDIR(info.st_mode))
        return SystemErrorText(ENOTDIR);
    // Asked for the effective user, as the file calls of a save will be; a read-only mount
    // answers EROFS here too.
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) != 0)
        return SystemErrorText(errno);
    return {};
}

} // namespace

FolderLock::FolderLock(const std::string& systemPath) {
    const fs::path file = FolderPath(systemPath) / ".morvenia.lock";
    // Opened without truncation: the second copy must not change a byte of the folder.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0)
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0)
        return;
    int result;
    do
        result = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (result != 0 && errno == EINTR);
    outcome_ = result == 0            ? Outcome::Held
               : errno == EWOULDBLOCK ? Outcome::HeldElsewhere
                                      : Outcome::Unlockable;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0)
        ::close(fd_);
}

std::string FolderWriteError(const std::string& systemPath) {
    return WriteErrorOf(FolderPath(systemPath));
}

std::string FileWriteError(const std::string& systemPath) {
    const fs::path file = ResolvePath(systemPath);
    std::error_code error;
    if (fs::is_directory(file, error))
        return SystemErrorText(EISDIR);
    const fs::path folder = file.parent_path();
    return WriteErrorOf(folder.empty() ? fs::path(".") : folder);
}

std::string RealPathOf(const std::string& systemPath) {
    // The working folder as last seen: once it has been deleted, the system no longer names it.
    static std::mutex mutex;
    static fs::path lastFolder;
    const fs::path path = ResolvePath(systemPath);
    std::error_code error;
    const fs::path folder = fs::current_path(error);
    fs::path real;
    {
        const std::lock_guard lock(mutex);
        if (!error)
            lastFolder = folder;
        real = path.is_absolute() ? path : lastFolder.empty() ? path : (lastFolder / path).lexically_normal();
    }
    // "." becomes ".../folder/": the folder is named without the trailing separator.
    if (!real.has_filename() && real.has_parent_path() && real != real.root_path())
        real = real.parent_path();
    return real.string();
}
