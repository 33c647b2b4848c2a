#pragma once
// The text file form shared by every data file of the game: 8-bit Windows-1252 bytes. Reading
// ends a line at CR LF, a lone CR or a lone LF; the last line needs no terminator, and every
// other byte, a 0 byte included, is text of its line. A file that begins with the UTF-8
// byte-order mark (an editor's save) is read as UTF-8 and converted. Writing puts CR LF after
// every line, the last one included, and never a byte-order mark.

#include <string>
#include <string_view>
#include <vector>

/// Splits file bytes into lines by the reading rules above.
std::vector<std::string> SplitTextLines(std::string_view bytes);

/// The 8-bit text of a text file's bytes: behind a UTF-8 byte-order mark, the rest converted by
/// Utf8ToWin1252 (without the mark); without one, the bytes as they are.
std::string DecodeTextFile(std::string_view bytes);

/// Joins lines by the writing rule above.
std::string JoinTextLines(const std::vector<std::string>& lines);

/// The whole content of a file named by a system path; raises EFOpenError naming the file and
/// the system's reason (also for a folder, and for a name holding a 0 byte, which names no file).
std::string ReadWholeFile(const std::string& systemPath);

/// Replaces a file atomically: the bytes go to a temporary file beside the target, which is
/// flushed to disk and renamed over the target, so a crash or a full disk leaves either the old
/// or the new file. Raises EFCreateError naming the file and the reason (also for a name holding
/// a 0 byte); the old file is then untouched.
void WriteFileAtomic(const std::string& systemPath, std::string_view bytes);

/// Removes the temporary files that saves of the file named by `systemPath` left beside it when
/// they were cut short (a kill, a power cut). Only for a process that knows no save of that file
/// is under way, in this or another process.
void RemoveSaveLeftovers(const std::string& systemPath);
