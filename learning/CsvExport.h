#pragma once
// The whole record of answers as a CSV file (RFC 4180: comma separated, CR LF line ends, fields
// quoted where they need it; UTF-8; a header line), one line per answer, for a spreadsheet.

#include "learning/AnswerLog.h"

#include <string>

/// The CSV text of every answer of `log`; false (and `error` says why) when the record cannot be read.
bool AnswersCsv(const AnswerLog& log, std::string& csv, std::string& error);

/// Writes `bytes` to the file `path` (a path of this system, taken as it is) atomically: into a
/// temporary file beside it, flushed to disk, then renamed over it, so the file is either the old
/// one or the new one. False (and `error` says why) when that fails; the old file is then untouched.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string& error);
