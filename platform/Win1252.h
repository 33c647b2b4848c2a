#pragma once
// Windows-1252, the game's 8-bit text: the one table of its characters, the decoding of UTF-8
// into it, and its case folding. Plain C++: the file readers of the data layer use it as well as
// the Qt boundary.

#include <string>
#include <string_view>

/// The Unicode character of a Windows-1252 byte. The five bytes the code page leaves unassigned
/// map to the C1 control characters of the same value, so every byte string survives a round trip.
char16_t Win1252ToUnicode(unsigned char byte);

/// The Windows-1252 byte of a Unicode character (the inverse of Win1252ToUnicode); -1 when the
/// code page cannot hold the character.
int UnicodeToWin1252(char32_t character);

/// UTF-8 text as Windows-1252. A character the code page cannot hold becomes one "?", and so does
/// each malformed piece: a byte that starts no sequence, or the longest start of a sequence that
/// is cut off or broken (the byte that broke it is read again as the start of what follows).
std::string Utf8ToWin1252(std::string_view utf8);

/// The letters FoldCase folds: A..Z alone (file names, whose bytes on this system are not
/// Windows-1252, and file extensions), or every letter of Windows-1252 with a case pair (the
/// game's text).
enum class Folding { Ascii, Win1252 };

/// The lower case of one byte; a byte that is not one of `folding`'s capitals stays as it is.
unsigned char FoldCase(unsigned char byte, Folding folding);

/// Compares two 8-bit texts byte by byte after FoldCase: <0, 0 or >0. A text comes before a
/// longer one that begins with it.
int CompareIgnoringCase(std::string_view a, std::string_view b, Folding folding);
