#pragma once
// Windows-1252, the game's 8-bit text: the one table of its characters, and the decoding of UTF-8
// into it. Plain C++: the file readers of the data layer use it as well as the Qt boundary.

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
