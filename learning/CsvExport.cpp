#include "learning/CsvExport.h"

#include "data/ElementNames.h"
#include "platform/Win1252.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace {

// Windows-1252 text, as the game keeps it, in UTF-8.
std::string Utf8(const std::string& text) {
    std::string out;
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

// A field, quoted when it holds a comma, a quote or a line break (quotes doubled inside).
std::string Field(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos)
        return text;
    std::string quoted = "\"";
    for (const char c : text) {
        quoted += c;
        if (c == '"')
            quoted += '"';
    }
    return quoted + "\"";
}

std::string IsoTime(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[32] = "";
    if (::gmtime_r(&time, &utc))
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string LevelName(int level) {
    switch (level) {
    case 0:
        return "Easy";
    case 1:
        return "Medium";
    case 2:
        return "Hard";
    default:
        return std::to_string(level);
    }
}

std::string GameTypeName(int gameType) {
    return gameType == 0 ? "Select Path" : gameType == 1 ? "Select Item" : std::to_string(gameType);
}

} // namespace

bool AnswersCsv(const AnswerLog& log, std::string& csv, std::string& error) {
    csv = "answered_at_utc,game,game_kind,level,game_type,column,asked,asked_element,chosen,chosen_element,"
          "right,milliseconds\r\n";
    const bool read = log.ForEachAnswer([&csv](const ExportedAnswer& row) {
        const Answer& a = row.answer;
        csv += IsoTime(row.time) + "," + std::to_string(row.game) + "," + Field(row.kind) + "," +
               LevelName(a.level) + "," + GameTypeName(a.gameType) + "," + Field(Utf8(a.column)) + "," +
               std::to_string(a.asked) + "," + Field(ElementName(a.asked)) + "," + std::to_string(a.chosen) +
               "," + Field(ElementName(a.chosen)) + "," + (a.right ? "1" : "0") + "," +
               std::to_string(a.milliseconds) + "\r\n";
    });
    if (!read)
        error = log.LastError();
    return read;
}

bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    std::string temporary = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        error = "cannot write into " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    const int writeErrno = errno;
    const bool complete = written == bytes.size() && ::fsync(fd) == 0;
    const int syncErrno = errno;
    ::fchmod(fd, 0644);
    if (::close(fd) != 0 || !complete) {
        error =
            "cannot write " + path + ": " + std::strerror(written == bytes.size() ? syncErrno : writeErrno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot write " + path + ": " + std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}
