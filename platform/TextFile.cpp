/*
 * Moves text between disk and memory: one half turns bytes into lines and back, the other reads a
 * file whole or replaces it through a temporary file. Names go through ResolvePath before the disk
 * is touched, while errors carry the name the caller gave. TemporaryName supplies both the pattern
 * a save hands to mkstemp and the prefix RemoveSaveLeftovers looks for, so the two stay in step.
 */
#include "platform/TextFile.h"

#include "platform/Exceptions.h"
#include "platform/Paths.h"
#include "platform/Win1252.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

std::vector<std::string> SplitTextLines(std::string_view bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < bytes.size()) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(bytes.substr(start, i - start));
            // CR LF counts as one end: in "a\r\nb" the CR at 1 stores "a", i steps to the LF at 2
            // and start becomes 3. Without the skip the LF would add an empty line.
            if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    // Text that stops at a line end adds nothing here, so "a\r\n" gives one line and empty input
    // gives none.
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string DecodeTextFile(std::string_view bytes) {
    constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (!bytes.starts_with(kUtf8Mark))
        return std::string(bytes);
    return Utf8ToWin1252(bytes.substr(kUtf8Mark.size()));
}

std::string JoinTextLines(const std::vector<std::string>& lines) {
    size_t size = 0;
    for (const auto& line : lines)
        size += line.size() + 2;
    std::string out;
    out.reserve(size);
    for (const auto& line : lines) {
        out += line;
        out += "\r\n";
    }
    return out;
}

namespace {

// Closes a descriptor when it goes out of scope.
struct FileDescriptor {
    int fd = -1;
    ~FileDescriptor() {
        if (fd >= 0)
            ::close(fd);
    }
};

// The system cuts a name at its first 0 byte, which would open another file than the one named.
bool NamesAFile(const std::string& systemPath) {
    return systemPath.find('\0') == std::string::npos;
}

// The name of a save's temporary file: hidden, the target's name, and the six characters that
// mkstemp puts in place of "XXXXXX" (letters and digits).
constexpr size_t kUniquePartLength = 6;

std::string TemporaryName(const std::string& target, const std::string& uniquePart) {
    return "." + target + "." + uniquePart;
}

bool IsTemporaryNameOf(const std::string& name, const std::string& target) {
    // For the target "a.txt" the prefix is ".a.txt." with 7 bytes, so a matching name has 7 + 6 =
    // 13.
    const std::string prefix = TemporaryName(target, "");
    // Compared as ResolvePath compares names.
    if (name.size() != prefix.size() + kUniquePartLength ||
        CompareIgnoringCase(std::string_view(name).substr(0, prefix.size()), prefix, Folding::Ascii) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

} // namespace

std::string ReadWholeFile(const std::string& systemPath) {
    if (!NamesAFile(systemPath))
        throw EFOpenError::ForFile(systemPath, SystemErrorText(EINVAL));
    const std::filesystem::path path = ResolvePath(systemPath);
    FileDescriptor file;
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file.fd < 0)
        throw EFOpenError::ForFile(systemPath, SystemErrorText(errno));
    struct stat info {};
    if (::fstat(file.fd, &info) != 0)
        throw EFOpenError::ForFile(systemPath, SystemErrorText(errno));
    // Opening a folder read-only succeeds, so it has to be turned away here.
    if (S_ISDIR(info.st_mode))
        throw EFOpenError::ForFile(systemPath, SystemErrorText(EISDIR));
    std::string bytes;
    // The size only guides the reserve; the loop reads until read returns 0, so a file that has
    // grown since still comes in whole.
    if (info.st_size > 0)
        bytes.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        ssize_t n = ::read(file.fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw EFOpenError::ForFile(systemPath, SystemErrorText(errno));
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

void WriteFileAtomic(const std::string& systemPath, std::string_view bytes) {
    if (!NamesAFile(systemPath))
        throw EFCreateError::ForFile(systemPath, SystemErrorText(EINVAL));
    const std::filesystem::path target = ResolvePath(systemPath);
    struct stat existing {};
    mode_t mode = 0644;
    // The permission bits of an existing target carry over to the file that replaces it.
    if (::stat(target.c_str(), &existing) == 0) {
        if (S_ISDIR(existing.st_mode))
            throw EFCreateError::ForFile(systemPath, SystemErrorText(EISDIR));
        mode = existing.st_mode & 07777;
    }

    std::filesystem::path dir = target.parent_path();
    // The temporary file lies in the target's own folder because rename cannot move a file to
    // another file system.
    std::string pattern = (dir / TemporaryName(target.filename().string(), "XXXXXX")).string();
    FileDescriptor temp;
    // mkstemp writes the name it chose over the X's in pattern, and the unlink and rename below
    // rely on that.
    temp.fd = ::mkstemp(pattern.data());
    if (temp.fd < 0)
        throw EFCreateError::ForFile(systemPath, SystemErrorText(errno));

    // Always throws, so no step after a call to it runs. The error comes in by value because
    // unlink may change errno.
    auto fail = [&](int error) {
        ::unlink(pattern.c_str());
        throw EFCreateError::ForFile(systemPath, SystemErrorText(error));
    };
    size_t written = 0;
    while (written < bytes.size()) {
        ssize_t n = ::write(temp.fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        // write may take fewer bytes than it was given; the next round goes on behind them.
        written += static_cast<size_t>(n);
    }
    // mkstemp creates the file with mode 0600, hence the fchmod. The fsync has to precede the
    // rename, or a power cut could leave the target's name on a file whose bytes never reached the
    // disk.
    if (::fchmod(temp.fd, mode) != 0 || ::fsync(temp.fd) != 0)
        fail(errno);
    int closeResult = ::close(temp.fd);
    // Cleared before the result is judged, so the destructor does not close the same number again
    // when fail throws.
    temp.fd = -1;
    if (closeResult != 0)
        fail(errno);
    if (::rename(pattern.c_str(), target.c_str()) != 0)
        fail(errno);

    // Make the rename itself durable.
    FileDescriptor folder;
    // An empty parent means the current folder. The new file is in place by now, so a failure from
    // here on is not reported.
    folder.fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder.fd >= 0)
        ::fsync(folder.fd);
}

void RemoveSaveLeftovers(const std::string& systemPath) {
    const std::filesystem::path target = ResolvePath(systemPath);
    const std::filesystem::path dir = target.parent_path().empty() ? "." : target.parent_path();
    // Matched regardless of case, as the saves resolve their target: a file renamed to another
    // case still had its leftovers written under the name it had then.
    const std::string written = target.filename().string();
    std::error_code error;
    // A folder that cannot be opened ends the loop before its first round. A file that cannot be
    // removed does not stop it, since increment sets error anew before the next test.
    for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsTemporaryNameOf(name, written) && it->is_regular_file(error))
            std::filesystem::remove(it->path(), error);
    }
}
