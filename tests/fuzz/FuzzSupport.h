#pragma once
// What the fuzz targets share: a way to take parameters out of the fuzzed bytes, a working
// folder for the targets that read and write the game's files, and a check that stops the run.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <unistd.h>

namespace fuzz {

/// Stops the run with a message; the fuzzer and the corpus runner both take the abort as a find.
[[noreturn]] inline void Fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: check failed: %s\n", file, line, what);
    std::abort();
}

} // namespace fuzz

#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::fuzz::Fail(#condition, __FILE__, __LINE__);                                                    \
    } while (false)

namespace fuzz {

/// Splits a fuzz input into parameters and a text: parameters are taken from the end, so the
/// front of the input stays the file or text that a seed was written as.
class Input {
public:
    Input(const uint8_t* data, size_t size) : bytes_(reinterpret_cast<const char*>(data), size) {}

    /// A number in lowest .. highest from the last byte (lowest when none is left).
    int Int(int lowest, int highest) {
        if (bytes_.empty() || highest <= lowest)
            return lowest;
        const auto byte = static_cast<unsigned char>(bytes_.back());
        bytes_.remove_suffix(1);
        return lowest + static_cast<int>(byte % static_cast<unsigned>(highest - lowest + 1));
    }

    bool Bool() { return Int(0, 1) == 1; }

    /// Up to `maxLength` bytes from the end; the length comes first.
    std::string Text(int maxLength) {
        const auto length = static_cast<size_t>(Int(0, maxLength));
        const size_t take = length < bytes_.size() ? length : bytes_.size();
        std::string text(bytes_.substr(bytes_.size() - take));
        bytes_.remove_suffix(take);
        return text;
    }

    /// Whatever is left.
    std::string Rest() const { return std::string(bytes_); }

private:
    std::string_view bytes_;
};

/// A temporary working folder (in memory where the system offers one, so the many file writes
/// of a fuzz run cost little), entered on first use and removed when the process ends.
class WorkFolder {
public:
    static void Enter() { static WorkFolder folder; }

private:
    WorkFolder() {
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = (base / "morvenia-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            Fail("cannot create a working folder", __FILE__, __LINE__);
        path_ = pattern;
        std::filesystem::create_directory(path_ / "daten");
        std::filesystem::current_path(path_);
    }
    ~WorkFolder() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    std::filesystem::path path_;
};

/// Replaces a file of the working folder with exactly `bytes`.
inline void WriteFile(const std::string& name, const std::string& bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        Fail("cannot write the input file", __FILE__, __LINE__);
}

/// The bytes of a file of the working folder.
inline std::string ReadFile(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// Whether the escape state is still on at the end of `line`: a separator appended to such a
/// line is read as text.
inline bool EndsEscaped(std::string_view line) {
    bool escaped = false;
    for (char c : line) {
        if (c == '\\')
            escaped = !escaped;
        else if (c == '=')
            escaped = false;
    }
    return escaped;
}

} // namespace fuzz
