#pragma once
// The whole record of answers as a CSV file (RFC 4180: comma separated, CR LF line ends, fields
// quoted where they need it; UTF-8; a header line), one line per answer, for a spreadsheet.
//
// Files are replaced whole: written beside the file they replace and renamed over it at the end,
// so that a reader sees either the old file or the new one. A symbolic link stays a link and the
// file it leads to is replaced; a replaced file keeps its mode bits (and owner where the system
// allows), a new one gets the mode any program's new file gets (0666 less the umask).

#include "learning/AnswerLog.h"

#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <utility>

/// Writes `bytes` to the file `path` (a path of this system, taken as it is) atomically: into a
/// temporary file beside it, flushed to disk, then renamed over it, so the file is either the old
/// one or the new one. False (and `error` says why) when that fails; the old file is then untouched.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error);

/// Progress and cancellation of a running ExportAnswers, shared with another thread: that thread
/// may read the counts and set `cancel` at any time.
struct ExportControl {
    std::atomic<std::int64_t> rowsDone{0};  ///< answers written so far
    std::atomic<std::int64_t> rowsTotal{0}; ///< answers to write; 0 until they have been counted
    std::atomic<bool> cancel{false};        ///< set to stop the export, leaving the target as it was
};

/// How an export ended.
enum class ExportResult { Written, Cancelled, Failed };

/// The items of the game's database by column name and element, as a student says them
/// (Windows-1252, as the database spells them); an answer whose item is not listed exports it empty.
using ExportItems = std::map<std::pair<std::string, int>, std::string>;

/// Writes the answers of the record file `recordPath` as CSV to `targetPath`, read-only and on any thread;
/// unless Written, the target and its folder stay as they were (Failed: `error` names the file and why).
/// Each line gives the asked and the chosen element's item beside the element's name, from `items`.
ExportResult ExportAnswers(const std::string& recordPath, const std::string& targetPath,
                           ExportControl& control, std::string& error, const ExportItems& items = {});
