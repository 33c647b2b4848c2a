#pragma once
// UTF-8 as an editor writes it, for tests of the game's reading of such files.

#include "platform/Win1252.h"

#include <string>

namespace testing_support {

/// UTF-8 of one character of the basic plane.
inline std::string Utf8Of(char16_t character) {
    std::string out;
    if (character < 0x80) {
        out += static_cast<char>(character);
    } else if (character < 0x800) {
        out += static_cast<char>(0xC0 | character >> 6);
        out += static_cast<char>(0x80 | (character & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | character >> 12);
        out += static_cast<char>(0x80 | (character >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (character & 0x3F));
    }
    return out;
}

/// Windows-1252 text in UTF-8, character by character.
inline std::string Win1252AsUtf8(const std::string& windows1252) {
    std::string utf8;
    for (char c : windows1252)
        utf8 += Utf8Of(Win1252ToUnicode(static_cast<unsigned char>(c)));
    return utf8;
}

} // namespace testing_support
