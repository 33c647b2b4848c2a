/*
 * Converts between Unicode and Windows-1252 and compares 8-bit text regardless of case. One table
 * serves both directions: a byte finds its character by position, a character its byte by search.
 * The UTF-8 decoder assembles a whole character first and then uses that search, so malformed
 * input and characters without a byte end in the same replacement.
 */
#include "platform/Win1252.h"

#include <algorithm>
#include <array>

namespace {

// Unicode of the bytes 0x80 .. 0x9F; the unassigned ones keep their own value.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char kUnknown = '?';

} // namespace

char16_t Win1252ToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : static_cast<char16_t>(byte);
}

int UnicodeToWin1252(char32_t character) {
    if (character < 0x80 || (character >= 0xA0 && character <= 0xFF))
        return static_cast<int>(character);
    // The characters 0x80 to 0x9F are searched for too, as the table holds just five of them:
    // U+0081 sits at entry 1 and gives 0x81, while U+0080 is not found and gives -1.
    for (size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == character)
            return static_cast<int>(0x80 + i);
    }
    return -1;
}

std::string Utf8ToWin1252(std::string_view utf8) {
    std::string out;
    // Each round takes at least one byte and adds exactly one, so the result never outgrows this
    // reserve.
    out.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto lead = static_cast<unsigned char>(utf8[i++]);
        if (lead < 0x80) {
            out += static_cast<char>(lead);
            continue;
        }
        // The continuation bytes a lead byte allows; the narrower ranges after E0, ED, F0 and F4
        // refuse overlong forms, surrogates and characters beyond U+10FFFF.
        int following = 0;
        char32_t character = 0;
        unsigned char low = 0x80;
        unsigned char high = 0xBF;
        if (lead >= 0xC2 && lead <= 0xDF) {
            following = 1;
            character = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            following = 2;
            character = lead & 0x0F;
            low = lead == 0xE0 ? 0xA0 : low;
            high = lead == 0xED ? 0x9F : high;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            following = 3;
            character = lead & 0x07;
            low = lead == 0xF0 ? 0x90 : low;
            high = lead == 0xF4 ? 0x8F : high;
        } else {
            out += kUnknown;
            continue;
        }
        bool complete = true;
        for (int k = 0; k < following; ++k) {
            const auto next = i < utf8.size() ? static_cast<unsigned char>(utf8[i]) : 0;
            // i stays on the refused byte, so E2 82 41 gives "?" and then "A".
            if (i >= utf8.size() || next < low || next > high) {
                complete = false;
                break;
            }
            // Each continuation byte adds six bits: E2 82 AC goes from 0x2 over 0x82 to 0x20AC,
            // which becomes the byte 0x80.
            character = character << 6 | (next & 0x3F);
            ++i;
            // A narrowed range applies to the first continuation byte only.
            low = 0x80;
            high = 0xBF;
        }
        const int byte = complete ? UnicodeToWin1252(character) : -1;
        out += byte < 0 ? kUnknown : static_cast<char>(byte);
    }
    return out;
}

unsigned char FoldCase(unsigned char byte, Folding folding) {
    if (byte >= 'A' && byte <= 'Z')
        return static_cast<unsigned char>(byte + 32);
    if (folding == Folding::Ascii)
        return byte;
    // The Latin-1 capitals (the multiplication sign is none), and the few letters of the
    // 0x80 .. 0x9F block that have a case pair.
    if (byte >= 0xC0 && byte <= 0xDE && byte != 0xD7)
        return static_cast<unsigned char>(byte + 32);
    // These pairs lie 16 apart, or 96 for 0x9F, so the step of 32 used above does not fit them.
    switch (byte) {
    case 0x8A:
        return 0x9A; // S caron
    case 0x8C:
        return 0x9C; // OE
    case 0x8E:
        return 0x9E; // Z caron
    case 0x9F:
        return 0xFF; // Y diaeresis
    default:
        return byte;
    }
}

int CompareIgnoringCase(std::string_view a, std::string_view b, Folding folding) {
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
        const unsigned char x = FoldCase(static_cast<unsigned char>(a[i]), folding);
        const unsigned char y = FoldCase(static_cast<unsigned char>(b[i]), folding);
        // The bytes are compared unsigned, so those from 0x80 up sort behind ASCII even where char
        // is signed.
        if (x != y)
            return x < y ? -1 : 1;
    }
    if (a.size() == b.size())
        return 0;
    return a.size() < b.size() ? -1 : 1;
}
