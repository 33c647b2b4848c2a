#pragma once
// The text file form shared by every data file of the game: 8-bit bytes, no conversion.
// Reading ends a line at CR LF, a lone CR or a lone LF; the last line needs no terminator and a
// 0 byte ends the text. Writing puts CR LF after every line, the last one included.

#include <string>
#include <string_view>
#include <vector>

/// Splits file bytes into lines by the reading rules above.
std::vector<std::string> SplitTextLines(std::string_view bytes);

/// Joins lines by the writing rule above.
std::string JoinTextLines(const std::vector<std::string>& lines);

/// The whole content of a file named by a system path; raises EFOpenError naming the file and
/// the system's reason (also for a folder).
std::string ReadWholeFile(const std::string& systemPath);

/// Replaces a file atomically: the bytes go to a temporary file beside the target, which is
/// flushed to disk and renamed over the target, so a crash or a full disk leaves either the old
/// or the new file. Raises EFCreateError naming the file and the reason; the old file is then
/// untouched.
void WriteFileAtomic(const std::string& systemPath, std::string_view bytes);
