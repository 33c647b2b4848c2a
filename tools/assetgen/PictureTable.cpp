/*
 * Holds the constant tables that give every picture its number, and the helpers that turn such a
 * number into a file name. A picture number is the row's position counted from 1, so number n is
 * read at index n - 1 and the order of the rows is itself data: inserting or moving a row
 * renumbers everything after it. Each table is a function-local static, built on the first call
 * and handed out by const reference, so references and pointers into it stay valid while the
 * program runs.
 */
#include "tools/assetgen/PictureTable.h"

#include <cstdio>

namespace assetgen {

// A const at namespace scope is normally private to its source file; the extern declarations in
// the included header are what let other files link to these two.
const char* const kPlanetMisc = "planet";
const char* const kPipMisc = "pip";

const std::vector<ImageListFolder>& ImageListFolders() {
    // Each prefix has its own run of numbers: Sephs has 10 pictures for each of four prefixes, 40
    // in all. The prefix list of misc stays empty here because its names come from the database.
    static const std::vector<ImageListFolder> folders = {
        {"heb", "Buchstaben", 50, 50, 27, {""}},
        {"astro", "Symbol", 50, 50, 34, {""}},
        {"assiah", "himmelAssia", 120, 40, 32, {"Assia"}},
        {"hebw", "hebWord", 120, 40, 32, {"hebr"}},
        {"", "Sephs", 41, 41, 10, {"True", "False", "High", "Virgin"}},
        {"", "SephsMono", 41, 41, 4, {"mono"}},
        {"misc", "misc", 41, 41, 10, {}},
    };
    return folders;
}

const ImageListFolder* FolderForCategory(const std::string& category) {
    // Sephs and SephsMono both have an empty category. Without this check an empty word would
    // match the Sephs row instead of giving nullptr.
    if (category.empty())
        return nullptr;
    // The match is exact and case-sensitive. The result points into the static table, so the
    // caller must not delete it.
    for (const ImageListFolder& folder : ImageListFolders()) {
        if (folder.category == category)
            return &folder;
    }
    return nullptr;
}

std::string TwoDigits(int number) {
    // A 32-bit int prints in at most 11 characters, so 16 leaves room for the terminator. The 2 in
    // the format is a minimum width, not a limit: 7 gives "07" and 100 gives "100".
    char text[16];
    std::snprintf(text, sizeof text, "%02d", number);
    return text;
}

std::string NumberedFileName(const std::string& prefix, int number) {
    return prefix + TwoDigits(number) + ".bmp";
}

std::string TwinFileName(const std::string& path) {
    // Searching from the end leaves dots earlier in the path alone. With no dot at all, rfind
    // returns npos and the second substr throws std::out_of_range.
    const size_t dot = path.rfind('.');
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

const std::vector<LetterEntry>& HebrewLetters() {
    // The code points can't be computed from the number, because Unicode puts each final form just
    // before its ordinary letter: Kaph is number 11 at U+05DB, while final Kaph is number 23 at
    // U+05DA.
    static const std::vector<LetterEntry> letters = {
        {"Aleph", U'\u05D0'},     {"Beth", U'\u05D1'},       {"Gimel", U'\u05D2'},
        {"Daleth", U'\u05D3'},    {"Heh", U'\u05D4'},        {"Vav", U'\u05D5'},
        {"Zain", U'\u05D6'},      {"Cheth", U'\u05D7'},      {"Teth", U'\u05D8'},
        {"Yod", U'\u05D9'},       {"Kaph", U'\u05DB'},       {"Lamed", U'\u05DC'},
        {"Mem", U'\u05DE'},       {"Nun", U'\u05E0'},        {"Samekh", U'\u05E1'},
        {"Ayin", U'\u05E2'},      {"Peh", U'\u05E4'},        {"Tzaddi", U'\u05E6'},
        {"Qoph", U'\u05E7'},      {"Resh", U'\u05E8'},       {"Shin", U'\u05E9'},
        {"Tau", U'\u05EA'},       {"final Kaph", U'\u05DA'}, {"final Mem", U'\u05DD'},
        {"final Nun", U'\u05DF'}, {"final Peh", U'\u05E3'},  {"final Tzaddi", U'\u05E5'},
    };
    return letters;
}

const std::vector<SymbolEntry>& Symbols() {
    using K = SymbolKind;
    // Rows with a drawn figure carry code point 0, as their kind alone says what to draw. Earth
    // occurs twice: number 23 is the element's triangle, number 32 the planet's glyph.
    // PlanetSymbols refers to these rows by number, so it has to change along with any reordering.
    static const std::vector<SymbolEntry> symbols = {
        {"Aries", K::Glyph, U'\u2648'},
        {"Taurus", K::Glyph, U'\u2649'},
        {"Gemini", K::Glyph, U'\u264A'},
        {"Cancer", K::Glyph, U'\u264B'},
        {"Leo", K::Glyph, U'\u264C'},
        {"Virgo", K::Glyph, U'\u264D'},
        {"Libra", K::Glyph, U'\u264E'},
        {"Scorpio", K::Glyph, U'\u264F'},
        {"Sagittarius", K::Glyph, U'\u2650'},
        {"Capricorn", K::Glyph, U'\u2651'},
        {"Aquarius", K::Glyph, U'\u2652'},
        {"Pisces", K::Glyph, U'\u2653'},
        {"Saturn", K::Glyph, U'\u2644'},
        {"Jupiter", K::Glyph, U'\u2643'},
        {"Mars", K::Glyph, U'\u2642'},
        {"Sun", K::Glyph, U'\u2609'},
        {"Venus", K::Glyph, U'\u2640'},
        {"Mercury", K::Glyph, U'\u263F'},
        {"Moon", K::Glyph, U'\u263D'},
        {"Fire", K::FireTriangle, 0},
        {"Water", K::WaterTriangle, 0},
        {"Air", K::AirTriangle, 0},
        {"Earth", K::EarthTriangle, 0},
        {"Spirit", K::SpiritWheel, 0},
        {"Primum Mobile", K::Spiral, 0},
        {"Zodiac", K::ZodiacRing, 0},
        {"Elements", K::QuarteredCircle, 0},
        {"Wands", K::Wand, 0},
        {"Cups", K::Cup, 0},
        {"Swords", K::Sword, 0},
        {"Pentacles", K::Pentacle, 0},
        {"Earth (planet)", K::Glyph, U'\u2641'},
        {"Pentagram", K::Pentagram, 0},
        {"Hexagram", K::Hexagram, 0},
    };
    return symbols;
}

namespace {

ScaleColour P(Rgb base) {
    return {base, Pattern::Plain, {}};
}
ScaleColour F(Rgb base, std::vector<Rgb> flecks) {
    return {base, Pattern::Flecked, std::move(flecks)};
}
ScaleColour R(Rgb base, std::vector<Rgb> rays) {
    return {base, Pattern::Rayed, std::move(rays)};
}
// Takes a single tint, so `second` holds exactly one colour for this pattern.
ScaleColour T(Rgb base, Rgb tint) {
    return {base, Pattern::Tinged, {tint}};
}
// Citrine (top), olive (right), russet (left), black (bottom); colours past the fourth are flecks.
ScaleColour Q(std::vector<Rgb> quarters) {
    // Braced initialisers run from left to right, so the first colour is copied into `base` before
    // the vector is moved away. `quarters` must not be empty. Unlike the other patterns, `second`
    // here repeats the base colour as its first entry.
    return {quarters[0], Pattern::Quartered, std::move(quarters)};
}

} // namespace

// Rows 1-10 are the spheres and 11-32 the letters, so Aleph is element 11 at index 10. The four
// columns fill `scale[0]` to `scale[3]`; a column left out would silently become plain black, the
// default ScaleColour. Malkuth's Prince entry lists five colours: four quarters, then gold for the
// flecks.
const std::vector<ElementColours>& ColourScales() {
    //                  King              Queen             Prince            Princess
    static const std::vector<ElementColours> scales = {
        {"Kether", {P(0xFFFFFF), P(0xFFFFFF), P(0xFFFFFF), F(0xFFFFFF, {0xFFD700})}},
        {"Chokmah", {P(0x7EA7E0), P(0x808080), P(0xB4C3CF), F(0xFFFFFF, {0xE00000, 0x0050D0, 0xFFE600})}},
        {"Binah", {P(0xDC143C), P(0x000000), P(0x5C4033), F(0x808080, {0xFFC0CB})}},
        {"Chesed", {P(0x5B1F8F), P(0x0050D0), P(0x5A1A6E), F(0x0060C0, {0xFFE600})}},
        {"Geburah", {P(0xFF8C00), P(0xF0200A), P(0xFF3014), F(0xE00000, {0x000000})}},
        {"Tiphareth", {P(0xF7A8B8), P(0xFFD700), P(0xF27B61), P(0xF2A900)}},
        {"Netzach", {P(0xFFBF00), P(0x50C878), P(0xB2E630), F(0x808000, {0xFFD700})}},
        {"Hod", {P(0x7A2FB8), P(0xFF8C00), P(0x9E3B1F), F(0xA67B2E, {0xFFFFFF})}},
        {"Yesod", {P(0x4B0082), P(0x8000FF), P(0x301934), F(0xE4D00A, {0x007FFF})}},
        {"Malkuth",
         {P(0xFFE600), Q({0xE4D00A, 0x808000, 0x80461B, 0x000000}),
          Q({0xE4D00A, 0x808000, 0x80461B, 0x000000, 0xFFD700}), R(0x000000, {0xFFE600})}},
        {"Aleph", {P(0xFFF59D), P(0x87CEEB), P(0x0A9E7E), F(0x50C878, {0xFFD700})}},
        {"Beth", {P(0xFFE600), P(0x800080), P(0x808080), R(0x4B0082, {0x8000FF})}},
        {"Gimel", {P(0x0050D0), P(0xC0C0C0), P(0xB9D3EE), R(0xC0C0C0, {0x87CEEB})}},
        {"Daleth", {P(0x50C878), P(0x87CEEB), P(0xA8E06A), R(0xDE3163, {0x98FB98})}},
        {"Heh", {P(0xFF2400), P(0xE00000), P(0xFF5E1A), P(0xFF1E12)}},
        {"Vav", {P(0xFF4500), P(0x2E0854), P(0x6B5F1E), P(0x6F3B17)}},
        {"Zain", {P(0xFF8C00), P(0xD9B8DD), P(0xD6B067), T(0xA08A95, 0xC7A0CF)}},
        {"Cheth", {P(0xFFBF00), P(0x800000), P(0xB7511C), P(0x4B4A25)}},
        {"Teth", {P(0xD9E021), P(0x5A1A6E), P(0x808080), P(0xE07A1F)}},
        {"Yod", {P(0x9ACD32), P(0x708090), P(0x8C9A88), P(0x8E4585)}},
        {"Kaph", {P(0x8000FF), P(0x0050D0), P(0x6A0DAD), R(0x0096FF, {0xFFE600})}},
        {"Lamed", {P(0x50C878), P(0x0050D0), P(0x0E5E5A), P(0x98FB98)}},
        {"Mem", {P(0x00308F), P(0x2E8B57), P(0x556B2F), F(0xFFFFFF, {0x800080})}},
        {"Nun", {P(0x0D98BA), P(0x7A5C43), P(0x3D2314), P(0x3A2C40)}},
        {"Samekh", {P(0x0050D0), P(0xFFE600), P(0x008000), P(0x0030B8)}},
        {"Ayin", {P(0x4B0082), P(0x000000), P(0x0D1533), P(0x2A2E33)}},
        {"Peh", {P(0xFF2400), P(0xE00000), P(0xC80815), R(0xFF0000, {0x007FFF, 0x50C878})}},
        {"Tzaddi", {P(0x8000FF), P(0x87CEEB), P(0x9C8ACB), T(0xEFE2F5, 0x800080)}},
        {"Qoph", {P(0xDC143C), F(0xF0DC82, {0xF0F0F0}), P(0xD2A89A), P(0xA39E8E)}},
        {"Resh", {P(0xFF8C00), P(0xFFCC00), P(0xFFA000), R(0xFFBF00, {0xE00000})}},
        {"Shin", {P(0xFF4A1C), P(0xE34234), F(0xFF2400, {0xFFD700}), F(0xE34234, {0xDC143C, 0x50C878})}},
        {"Tau", {P(0x4B0082), P(0x000000), P(0x0D1533), R(0x000000, {0x0050D0})}},
    };
    return scales;
}

// Row n of the first ten goes with sphere n, and row n + 10 spells the name of letter n in
// HebrewLetters: row 11 is Aleph, letter 1. The words are stored in reading order, first letter
// first, and must not be reversed for display. They are ordinary narrow literals, so the compiler
// has to treat both source and output text as UTF-8.
const std::vector<WordEntry>& HebrewWords() {
    static const std::vector<WordEntry> words = {
        {"Eheieh", "אהיה"},
        {"Yah", "יה"},
        {"YHVH Elohim", "יהוה אלהים"},
        {"El", "אל"},
        {"Elohim Gibor", "אלהים גבור"},
        {"YHVH Eloah va-Daath", "יהוה אלוה ודעת"},
        {"YHVH Tzabaoth", "יהוה צבאות"},
        {"Elohim Tzabaoth", "אלהים צבאות"},
        {"Shaddai El Chai", "שדי אל חי"},
        {"Adonai ha-Aretz", "אדני הארץ"},
        {"Aleph", "אלף"},
        {"Beth", "בית"},
        {"Gimel", "גמל"},
        {"Daleth", "דלת"},
        {"Heh", "הה"},
        {"Vav", "וו"},
        {"Zain", "זין"},
        {"Cheth", "חית"},
        {"Teth", "טית"},
        {"Yod", "יוד"},
        {"Kaph", "כף"},
        {"Lamed", "למד"},
        {"Mem", "מים"},
        {"Nun", "נון"},
        {"Samekh", "סמך"},
        {"Ayin", "עין"},
        {"Peh", "פה"},
        {"Tzaddi", "צדי"},
        {"Qoph", "קוף"},
        {"Resh", "ריש"},
        {"Shin", "שין"},
        {"Tau", "תו"},
    };
    return words;
}

// The index is the sphere number less 1, but the values are Symbols numbers that also count from
// 1, so a lookup subtracts 1 twice. Sphere 3 reads index 2, gets 13, and finds Saturn at index 12
// of Symbols.
const std::vector<int>& PlanetSymbols() {
    // Primum Mobile, Zodiac, Saturn, Jupiter, Mars, Sun, Venus, Mercury, Moon, the Elements.
    static const std::vector<int> symbols = {25, 26, 13, 14, 15, 16, 17, 18, 19, 27};
    return symbols;
}

} // namespace assetgen
