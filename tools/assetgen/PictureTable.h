#pragma once
// The picture numbering shared by the database and the artwork: every image-list folder with its
// size, its file names and what each number depicts. This is the only place that knows it; the
// painters read what to draw from here, and a test checks the shipped database against it.

#include <string>
#include <vector>

namespace assetgen {

/// One colour of a scale, as 0xRRGGBB.
using Rgb = unsigned int;

/// How a swatch band is patterned beyond its base colour.
enum class Pattern { Plain, Flecked, Rayed, Quartered, Tinged };

/// One band of a colour swatch: the base colour, its pattern and the pattern's colours.
struct ScaleColour {
    Rgb base = 0;
    Pattern pattern = Pattern::Plain;
    std::vector<Rgb> second;
};

/// What a symbol picture shows: a font glyph, or a figure we draw ourselves.
enum class SymbolKind {
    Glyph,
    FireTriangle,
    WaterTriangle,
    AirTriangle,
    EarthTriangle,
    SpiritWheel,
    Spiral,
    ZodiacRing,
    QuarteredCircle,
    Wand,
    Cup,
    Sword,
    Pentacle,
    Pentagram,
    Hexagram,
};

struct SymbolEntry {
    std::string name;
    SymbolKind kind = SymbolKind::Glyph;
    char32_t codePoint = 0; // for SymbolKind::Glyph
};

struct LetterEntry {
    std::string name;
    char32_t codePoint = 0;
};

/// A Hebrew word: its transliteration and its letters (UTF-8), in reading order.
struct WordEntry {
    std::string name;
    std::string hebrew;
};

/// An image-list folder: "blank.bmp" plus, for each prefix, `count` numbered files
/// (prefix + two digits + ".bmp"). The misc folder's prefixes are the database's misc names.
struct ImageListFolder {
    std::string
        category; // the category word of the database's picture references, empty for lists it cannot name
    std::string folder;
    int width = 0;
    int height = 0;
    int count = 0;
    std::vector<std::string> prefixes;
};

/// The folders in a fixed order: Buchstaben, Symbol, himmelAssia, hebWord, Sephs, SephsMono, misc.
const std::vector<ImageListFolder>& ImageListFolders();

/// The folder a category word of a picture reference names, or nullptr for a word the game does not know.
const ImageListFolder* FolderForCategory(const std::string& category);

/// "01", "09", "10", "34": at least two digits.
std::string TwoDigits(int number);

/// prefix + TwoDigits(number) + ".bmp", the name of a numbered picture file.
std::string NumberedFileName(const std::string& prefix, int number);

/// The file of a picture drawn at twice its size, named the way Qt names such files: "@2x" before
/// the extension, which `path` must have ("Sephs/True01.bmp" gives "Sephs/True01@2x.bmp").
std::string TwinFileName(const std::string& path);

/// Buchstaben: 01-22 Aleph..Tau, 23-27 the final forms of Kaph, Mem, Nun, Peh, Tzaddi.
const std::vector<LetterEntry>& HebrewLetters();

/// Symbol: 01-34 as numbered in the database.
const std::vector<SymbolEntry>& Symbols();

/// himmelAssia: element 1-32 in the King, Queen, Prince and Princess scales.
struct ElementColours {
    std::string name;
    ScaleColour scale[4];
};
const std::vector<ElementColours>& ColourScales();

/// hebWord: 01-10 the divine names of the spheres, 11-32 the spelled names of the path letters.
const std::vector<WordEntry>& HebrewWords();

/// The misc names the artwork designs itself; any other database name gets generic discs.
extern const char* const kPlanetMisc;
extern const char* const kPipMisc;

/// misc "planet": what sphere 1-10's planetary sphere shows (a symbol of the Symbol table).
const std::vector<int>& PlanetSymbols();

} // namespace assetgen
