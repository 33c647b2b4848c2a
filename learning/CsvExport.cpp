#include "learning/CsvExport.h"

#include "data/ElementNames.h"
#include "platform/Texts.h"
#include "learning/SqliteHandles.h"
#include "platform/Win1252.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>
#include <memory>
#include <random>
#include <string_view>

namespace {

namespace fs = std::filesystem;

constexpr std::string_view Header =
    "answered_at_utc,game,game_kind,level,game_type,column,asked,asked_element,asked_item,"
    "chosen,chosen_element,chosen_item,right,milliseconds\r\n";

// Appends a field, quoted when it holds a comma, a quote or a line break (quotes doubled inside).
void AppendField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        out += c;
        if (c == '"')
            out += '"';
    }
    out += '"';
}

// Windows-1252 text, as the game keeps it, in UTF-8.
std::string Utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const unsigned char byte : text) {
        const char32_t c = Win1252ToUnicode(byte);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void AppendNumber(std::string& out, std::int64_t number) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    out.append(digits, end);
}

void AppendIsoTime(std::string& out, std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[32] = "";
    if (::gmtime_r(&time, &utc))
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    out += text;
}

// Every line names two elements: their fields are made once.
void AppendElement(std::string& out, int element) {
    static const std::array<std::string, 33> fields = [] {
        std::array<std::string, 33> made;
        for (int e = 1; e <= 32; ++e)
            AppendField(made[static_cast<size_t>(e)], SourceElementName(e));
        return made;
    }();
    if (element >= 1 && element <= 32)
        out += fields[static_cast<size_t>(element)];
    else
        AppendField(out, SourceElementName(element));
}

void AppendLevel(std::string& out, int level) {
    if (const char* name = LevelName(level))
        out += name;
    else
        AppendNumber(out, level);
}

void AppendGameType(std::string& out, int gameType) {
    if (const char* name = GameTypeName(gameType))
        out += name;
    else
        AppendNumber(out, gameType);
}

// Appends the CSV line of one answer, CR LF included.
void AppendLine(std::string& out, const ExportedAnswer& row, const ExportItems& items) {
    auto appendItem = [&](int element) {
        const auto found = items.find({row.answer.column, element});
        if (found != items.end())
            AppendField(out, Utf8(found->second));
    };
    const Answer& a = row.answer;
    AppendIsoTime(out, row.time);
    out += ',';
    AppendNumber(out, row.game);
    out += ',';
    AppendField(out, row.kind);
    out += ',';
    AppendLevel(out, a.level);
    out += ',';
    AppendGameType(out, a.gameType);
    out += ',';
    AppendField(out, Utf8(a.column));
    out += ',';
    AppendNumber(out, a.asked);
    out += ',';
    AppendElement(out, a.asked);
    out += ',';
    appendItem(a.asked);
    out += ',';
    AppendNumber(out, a.chosen);
    out += ',';
    AppendElement(out, a.chosen);
    out += ',';
    appendItem(a.chosen);
    out += a.right ? ",1," : ",0,";
    AppendNumber(out, a.milliseconds);
    out += "\r\n";
}

std::string Reason(int error) {
    return std::strerror(error);
}

std::string CannotWrite(const std::string& path, const std::string& why) {
    return texts::Fill(texts::Tr("CsvExport", "cannot write %1: %2"), {path, why});
}

// The file `path` stands for: the path itself, or the end of its chain of symbolic links (which
// need not exist: writing through a dangling link makes the file it names).
bool FinalTarget(const std::string& path, std::string& final, std::string& error) {
    fs::path current = path;
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(current, ec))) {
            final = current.string();
            return true;
        }
        const fs::path to = fs::read_symlink(current, ec);
        if (ec) {
            error = CannotWrite(current.string(), ec.message());
            return false;
        }
        current = to.is_absolute() ? to : current.parent_path() / to;
    }
    error = CannotWrite(path, Reason(ELOOP));
    return false;
}

// A new file made beside the file it is to replace and renamed over it by Commit(); removed
// again unless committed.
class ReplacingFile {
public:
    ReplacingFile() = default;
    ~ReplacingFile() { Discard(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    /// Makes the new file for `path`; false (and `error` says why) when it cannot.
    bool Open(const std::string& path, std::string& error);
    /// Appends `bytes`; false (and `error` says why) when they cannot be written.
    bool Write(std::string_view bytes, std::string& error);
    /// Puts the new file, flushed to disk, in the place of the old one; false (and `error` says
    /// why) when it cannot, leaving the old one as it was.
    bool Commit(std::string& error);
    /// Removes the new file unless it has been committed.
    void Discard();

private:
    bool Fail(int reason, std::string& error);

    std::string target_; // the file replaced: the path given, or the end of its links
    std::string folder_;
    std::string temporary_;
    int fd_ = -1;
    bool replaces_ = false;
    struct stat old_ {};
};

bool ReplacingFile::Open(const std::string& path, std::string& error) {
    Discard();
    if (!FinalTarget(path, target_, error))
        return false;
    replaces_ = ::stat(target_.c_str(), &old_) == 0;
    if (replaces_ && !S_ISREG(old_.st_mode)) {
        error =
            CannotWrite(target_, S_ISDIR(old_.st_mode) ? Reason(EISDIR) : texts::Tr("Record", "not a file"));
        return false;
    }
    if (!replaces_ && errno != ENOENT) {
        error = CannotWrite(target_, Reason(errno));
        return false;
    }
    // A short name of its own, whatever the target's: a name as long as the folder takes must
    // still leave room for it.
    const fs::path folder = fs::path(target_).parent_path();
    folder_ = folder.empty() ? "." : folder.string();
    static constexpr char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<size_t> letter(0, sizeof Letters - 2);
    // The kernel applies the umask (or the folder's default ACL) to a new file's 0666, as for
    // any program's; a replaced file's own bits are set at the end, never wider meanwhile.
    const mode_t mode = replaces_ ? (old_.st_mode & 0666) : 0666;
    int reason = EEXIST;
    for (int attempt = 0; attempt < 100 && reason == EEXIST; ++attempt) {
        std::string name = ".morvenia-export-";
        for (int i = 0; i < 6; ++i)
            name += Letters[letter(random)];
        const std::string temporary = (fs::path(folder_) / name).string();
        fd_ = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd_ >= 0) {
            temporary_ = temporary;
            return true;
        }
        reason = errno;
    }
    error = CannotWrite(target_, texts::Fill(texts::Tr("CsvExport", "cannot make a file in %1: %2"),
                                             {folder_, Reason(reason)}));
    return false;
}

bool ReplacingFile::Write(std::string_view bytes, std::string& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return Fail(n < 0 ? errno : EIO, error);
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool ReplacingFile::Commit(std::string& error) {
    if (replaces_) {
        // Only the superuser may give a file to another user, but a group of the writer's own may
        // be kept; whatever is refused stays the writer's, as in any file they write anew.
        if (old_.st_uid != ::geteuid() || old_.st_gid != ::getegid()) {
            [[maybe_unused]] const bool kept = ::fchown(fd_, old_.st_uid, old_.st_gid) == 0 ||
                                               ::fchown(fd_, static_cast<uid_t>(-1), old_.st_gid) == 0;
        }
        // After the owner: a change of owner clears the set-id bits.
        if (::fchmod(fd_, old_.st_mode & 07777) != 0)
            return Fail(errno, error);
    }
    if (::fsync(fd_) != 0)
        return Fail(errno, error);
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0)
        return Fail(errno, error);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0)
        return Fail(errno, error);
    temporary_.clear();
    // The rename itself is only durable once the folder is flushed too.
    const int folder = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    return true;
}

void ReplacingFile::Discard() {
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    temporary_.clear();
}

bool ReplacingFile::Fail(int reason, std::string& error) {
    error = CannotWrite(target_, Reason(reason));
    Discard();
    return false;
}

using sqlite_handles::Database;
using sqlite_handles::Statement;

constexpr const char* CountAnswers = "SELECT count(*) FROM answer a JOIN game g ON g.id = a.game";
constexpr const char* SelectAnswers =
    "SELECT a.answeredAt, a.game, g.kind, a.level, a.gameType, a.columnName, a.asked, a.chosen, "
    "a.correct, a.milliseconds FROM answer a JOIN game g ON g.id = a.game ORDER BY a.id";

// Enough to keep the writes large, small beside what the game holds anyway.
constexpr size_t BufferSize = 256 * 1024;

// How long the export waits for a record that another program holds locked.
constexpr int BusyMilliseconds = 5000;

ExportResult Export(const std::string& recordPath, const std::string& targetPath, ExportControl& control,
                    const ExportItems& items, std::string& error) {
    const auto cannotRead = [&](const std::string& why) {
        error = texts::Fill(texts::Tr("Record", "cannot read the record %1: %2"), {recordPath, why});
        return ExportResult::Failed;
    };
    struct stat file {};
    if (::stat(recordPath.c_str(), &file) != 0)
        return cannotRead(Reason(errno));
    if (!S_ISREG(file.st_mode))
        return cannotRead(texts::Tr("Record", "not a file"));

    sqlite3* opened = nullptr;
    const int rc =
        sqlite3_open_v2(recordPath.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    const Database db(opened);
    if (rc != SQLITE_OK)
        return cannotRead(opened ? sqlite3_errmsg(opened) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db.get(), BusyMilliseconds);
    const auto readFault = [&](int code) {
        const int primary = code & 0xff;
        // A file of something else, or a database without the record's tables.
        if (primary == SQLITE_NOTADB || primary == SQLITE_ERROR) {
            error = texts::Fill(texts::Tr("Record", "%1 is not a record of answers: %2"),
                                {recordPath, sqlite3_errmsg(db.get())});
            return ExportResult::Failed;
        }
        return cannotRead(sqlite3_errmsg(db.get()));
    };

    // The count and the rows are read in one transaction, so that answers recorded meanwhile
    // come into neither.
    int code = sqlite3_exec(db.get(), "BEGIN", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK)
        return readFault(code);
    sqlite3_stmt* prepared = nullptr;
    code = sqlite3_prepare_v2(db.get(), CountAnswers, -1, &prepared, nullptr);
    const Statement count(prepared);
    if (code != SQLITE_OK)
        return readFault(code);
    if ((code = sqlite3_step(count.get())) != SQLITE_ROW)
        return readFault(code);
    const std::int64_t total = sqlite3_column_int64(count.get(), 0);
    code = sqlite3_prepare_v2(db.get(), SelectAnswers, -1, &prepared, nullptr);
    const Statement rows(prepared);
    if (code != SQLITE_OK)
        return readFault(code);
    control.rowsTotal.store(total);
    if (control.cancel.load())
        return ExportResult::Cancelled;

    ReplacingFile out;
    if (!out.Open(targetPath, error))
        return ExportResult::Failed;
    std::string buffer;
    buffer.reserve(BufferSize + 4096);
    buffer += Header;
    ExportedAnswer row;
    std::int64_t done = 0;
    while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
        if (control.cancel.load(std::memory_order_relaxed))
            return ExportResult::Cancelled;
        row.time = sqlite3_column_int64(rows.get(), 0);
        row.game = sqlite3_column_int64(rows.get(), 1);
        row.kind = sqlite_handles::Text(rows.get(), 2);
        row.answer.level = sqlite3_column_int(rows.get(), 3);
        row.answer.gameType = sqlite3_column_int(rows.get(), 4);
        row.answer.column = sqlite_handles::Text(rows.get(), 5);
        row.answer.asked = sqlite3_column_int(rows.get(), 6);
        row.answer.chosen = sqlite3_column_int(rows.get(), 7);
        row.answer.right = sqlite3_column_int(rows.get(), 8) != 0;
        row.answer.milliseconds = sqlite3_column_int(rows.get(), 9);
        AppendLine(buffer, row, items);
        if (buffer.size() >= BufferSize) {
            if (!out.Write(buffer, error))
                return ExportResult::Failed;
            buffer.clear();
        }
        control.rowsDone.store(++done, std::memory_order_relaxed);
    }
    if (code != SQLITE_DONE)
        return readFault(code);
    if (!out.Write(buffer, error))
        return ExportResult::Failed;
    if (control.cancel.load())
        return ExportResult::Cancelled;
    return out.Commit(error) ? ExportResult::Written : ExportResult::Failed;
}

} // namespace

bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    try {
        ReplacingFile file;
        return file.Open(path, error) && file.Write(bytes, error) && file.Commit(error);
    } catch (const std::exception& e) {
        error = CannotWrite(path, e.what());
        return false;
    }
}

ExportResult ExportAnswers(const std::string& recordPath, const std::string& targetPath,
                           ExportControl& control, std::string& error, const ExportItems& items) {
    control.rowsDone.store(0);
    control.rowsTotal.store(0);
    if (control.cancel.load())
        return ExportResult::Cancelled;
    try {
        return Export(recordPath, targetPath, control, items, error);
    } catch (const std::exception& e) {
        error = texts::Fill(texts::Tr("CsvExport", "cannot export the answers to %1: %2"),
                            {targetPath, e.what()});
        return ExportResult::Failed;
    }
}
