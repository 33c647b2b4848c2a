/*
 * Checks that the picture references in the game's database, the tables of the generator and the
 * shared numbering agree. PictureProblems takes the lines of a database, finds its sections and
 * rows, and uses Fields and Unescape to get at each reference before looking up its category and
 * numbers in the folder table. It runs once on the shipped database, where it must find nothing,
 * and once on a small made-up one, where it must report each planted mistake. The remaining tests
 * compare table sizes and entries and try out the reading of misc names.
 */
#include "tools/assetgen/Generator.h"
#include "tools/assetgen/PictureTable.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include <gtest/gtest.h>

#include "platform/TextFile.h"
#include "support/TempFolder.h"

namespace {

using namespace assetgen;

// The database's fields by the text file rule: a backslash toggles an escape state, and an "="
// met in that state is text. Kept here so the check does not lean on the game's data classes.
std::vector<std::string> Fields(const std::string& line) {
    // Starts with one empty field, so even an empty line gives one, and each separator adds
    // another. Backslashes stay in the text; Unescape removes them later.
    std::vector<std::string> fields(1);
    bool escaped = false;
    for (char c : line) {
        if (c == '=' && !escaped) {
            fields.emplace_back();
            continue;
        }
        // A second backslash ends the state, so the "=" after two backslashes separates again.
        // Other characters leave the state alone: in "a\bc=d" the "=" is still text and the line
        // is a single field.
        if (c == '\\')
            escaped = !escaped;
        else if (c == '=')
            escaped = false;
        fields.back() += c;
    }
    return fields;
}

// Drops a backslash only in front of another backslash or an "=", so "Se\=ven" becomes "Se=ven"
// while "a\b" and a backslash at the very end stay as they are.
std::string Unescape(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == '\\' || text[i + 1] == '='))
            ++i;
        out += text[i];
    }
    return out;
}

bool IsHeader(const std::string& line) {
    return !line.empty() && line[0] == '[' && line.find(']', 1) != std::string::npos;
}

// Line numbers in messages start at 1, as in a text editor, while the index starts at 0.
std::string Problem(size_t lineIndex, const std::string& pictures, const std::string& what) {
    return "line " + std::to_string(lineIndex + 1) + " \"" + pictures + "\": " + what;
}

// Every picture reference in the row lines of a database that the artwork cannot show.
std::vector<std::string> PictureProblems(const std::vector<std::string>& lines) {
    std::vector<size_t> headers;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (IsHeader(lines[i]))
            headers.push_back(i);
    }
    // The search for row 1 below reads headers[0], so a text without sections has to leave here.
    if (headers.empty())
        return {"no section"};
    // Row 1 of the first section is the first line after its header whose sixth character is "1".
    size_t offset = 0;
    // The distance found in the first section is used for all of them, so every section must have
    // the same number of lines before its row 1. If row 1 is the fourth line after the header,
    // offset is 3 and row r lies at header + 3 + r.
    for (size_t k = 1; k < 100 && headers[0] + k < lines.size(); ++k) {
        const std::string& line = lines[headers[0] + k];
        if (line.size() >= 6 && line[5] == '1') {
            offset = k - 1;
            break;
        }
    }
    std::vector<std::string> problems;
    for (size_t column = 0; column < headers.size(); ++column) {
        // Columns are numbered from 1 with four digits, so the first section looks for "0001misc".
        char key[32];
        std::snprintf(key, sizeof key, "%04zumisc", column + 1);
        std::string miscName;
        // Searches the whole text and not just the column's own section. The first matching line
        // decides, even if its name is empty.
        for (const std::string& line : lines) {
            if (line.rfind(key, 0) == 0) {
                miscName = Fields(line).size() > 1 ? line.substr(line.find('=') + 1) : "";
                break;
            }
        }
        for (size_t row = 1; row <= 32; ++row) {
            const size_t index = headers[column] + offset + row;
            // The last section may be shorter than 32 rows.
            if (index >= lines.size())
                break;
            const std::vector<std::string> fields = Fields(lines[index]);
            const std::string pictures = fields.size() > 2 ? Unescape(fields[2]) : "";
            if (pictures.empty())
                continue;
            // The category is the text before the first separator. Without any separator the
            // reference names no picture at all and is reported just like an unknown category.
            const size_t first = pictures.find_first_of(":+");
            const ImageListFolder* folder = FolderForCategory(pictures.substr(0, first));
            if (first == std::string::npos || !folder) {
                problems.push_back(Problem(index, pictures, "no such picture category"));
                continue;
            }
            int numbers = 0;
            // Here at stands on a separator, and the number runs to the next one or to the end.
            // For "heb:0+27" the first pass takes "0" between positions 3 and 5, the second takes
            // "27".
            for (size_t at = first; at != std::string::npos;) {
                const size_t next = pictures.find_first_of(":+", at + 1);
                const std::string number =
                    pictures.substr(at + 1, next == std::string::npos ? next : next - at - 1);
                ++numbers;
                // At most three digits are let through, so std::stoi below, which runs only if
                // digits is true, can neither throw nor overflow. 0 passes as the blank picture.
                const bool digits =
                    !number.empty() && number.size() < 4 &&
                    std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
                if (!digits || std::stoi(number) > folder->count)
                    problems.push_back(
                        Problem(index, pictures, "no picture " + number + " in " + folder->folder));
                at = next;
            }
            if (numbers > 4)
                problems.push_back(Problem(index, pictures, "more than four pictures"));
            // Misc file names are built from the column's name, so without a usable one even a
            // valid number leads to no file.
            if (folder->category == "misc" && !IsSafeMiscName(miscName))
                problems.push_back(Problem(index, pictures, "the column has no usable misc name"));
        }
    }
    return problems;
}

TEST(PictureTable, ShippedDatabaseNamesOnlyPicturesTheArtworkHas) {
    const std::string database = std::string(MORVENIA_SOURCE_DIR) + "/assets/daten/vesh.db2";
    if (!std::filesystem::exists(database))
        GTEST_SKIP() << "no database shipped yet";
    const std::vector<std::string> lines = SplitTextLines(ReadWholeFile(database));
    const std::vector<std::string> problems = PictureProblems(lines);
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);

    int references = 0;
    // Guards against passing for the wrong reason: if the fields were split wrongly,
    // PictureProblems would see no references and report nothing.
    for (const std::string& line : lines)
        references += Fields(line).size() > 2 && Fields(line)[2].size() >= 3;
    EXPECT_GT(references, 0) << "the check saw no picture reference at all";
}

TEST(PictureTable, DatabaseCheckFindsEverySortOfBadPictureReference) {
    std::vector<std::string> lines = {"; comment", "[One]", "Column=One", "0001misc=", "0002misc=../up"};
    // The filler has only two fields and so no picture reference. It brings the section to the
    // full 32 rows.
    std::vector<std::string> rows(32, "Elem=");
    rows[0] = "Elem01=Aleph=heb:1";          // fine
    rows[1] = "Elem02=Two=heb:0+27";         // fine: 0 is the blank picture
    rows[2] = "Elem03=Three=heb:28";         // past the last letter
    rows[3] = "Elem04=Four=astrx:1";         // unknown category
    rows[4] = "Elem05=Five=astro:1+2+3+4+5"; // five pictures
    rows[5] = "Elem06=Six=assiah:x";         // not a number
    rows[6] = "Elem07=Se\\=ven=hebw:32"; // escaped "=" in the text: the picture reference is still field 3
    rows[7] = "Elem08=Eight=misc:1";     // column 1 has no misc name
    lines.insert(lines.end(), rows.begin(), rows.end());
    lines.push_back("[Two]");
    lines.push_back("Column=Two");
    // These two lines keep row 1 as far from its header as in the first section, where two misc
    // lines stand as well.
    lines.push_back("0003misc=");
    lines.push_back("0004misc=");
    std::vector<std::string> more(32, "Elem=");
    more[9] = "Elem10=Ten=misc:10"; // column 2's misc name "../up" is refused
    lines.insert(lines.end(), more.begin(), more.end());

    const std::vector<std::string> problems = PictureProblems(lines);
    const std::vector<std::string> expected = {
        "line 8 \"heb:28\": no picture 28 in Buchstaben",
        "line 9 \"astrx:1\": no such picture category",
        "line 10 \"astro:1+2+3+4+5\": more than four pictures",
        "line 11 \"assiah:x\": no picture x in himmelAssia",
        "line 13 \"misc:1\": the column has no usable misc name",
        "line 51 \"misc:10\": the column has no usable misc name",
    };
    EXPECT_EQ(problems, expected);
}

// A folder's count and the table of what it shows are kept separately, so an entry added to one
// alone would leave a picture without a drawing or a drawing without a number.
TEST(PictureTable, EveryFolderDepictsExactlyItsCount) {
    const struct {
        const char* folder;
        size_t depicted;
    } cases[] = {
        {"Buchstaben", HebrewLetters().size()}, {"Symbol", Symbols().size()},
        {"himmelAssia", ColourScales().size()}, {"hebWord", HebrewWords().size()},
        {"misc", PlanetSymbols().size()},
    };
    for (const auto& c : cases) {
        const auto& folders = ImageListFolders();
        const auto folder = std::find_if(folders.begin(), folders.end(),
                                         [&](const ImageListFolder& f) { return f.folder == c.folder; });
        // Stops the test before the iterator is dereferenced if the folder is not found.
        ASSERT_NE(folder, folders.end()) << c.folder;
        EXPECT_EQ(static_cast<size_t>(folder->count), c.depicted) << c.folder;
    }
    // The entries are picture numbers in the symbol list, counted from 1, so the highest one
    // allowed equals the list's size.
    for (int symbol : PlanetSymbols()) {
        EXPECT_GE(symbol, 1);
        EXPECT_LE(static_cast<size_t>(symbol), Symbols().size());
    }
}

TEST(PictureTable, NumbersFollowTheSharedNumbering) {
    // Table positions start at 0 and picture numbers at 1, so entry [21] is picture 22. Moving an
    // entry would change what existing database references show.
    EXPECT_EQ(HebrewLetters()[0].codePoint, U'\u05D0');  // 01 Aleph
    EXPECT_EQ(HebrewLetters()[21].codePoint, U'\u05EA'); // 22 Tau
    EXPECT_EQ(HebrewLetters()[22].codePoint, U'\u05DA'); // 23 final Kaph
    EXPECT_EQ(HebrewLetters()[26].codePoint, U'\u05E5'); // 27 final Tzaddi
    EXPECT_EQ(Symbols()[0].name, "Aries");
    EXPECT_EQ(Symbols()[12].name, "Saturn");
    EXPECT_EQ(Symbols()[19].kind, SymbolKind::FireTriangle);
    EXPECT_EQ(Symbols()[22].kind, SymbolKind::EarthTriangle);
    EXPECT_EQ(Symbols()[23].kind, SymbolKind::SpiritWheel);
    EXPECT_EQ(Symbols()[31].codePoint, U'\u2641');
    EXPECT_EQ(HebrewWords()[10].hebrew, "אלף");
    EXPECT_EQ(TwoDigits(7), "07");
    EXPECT_EQ(NumberedFileName("Assia", 32), "Assia32.bmp");
    EXPECT_EQ(TwinFileName("Sephs/True01.bmp"), "Sephs/True01@2x.bmp");
    EXPECT_EQ(TwinFileName("Bauteile/cursor.bmp"), "Bauteile/cursor@2x.bmp");
    EXPECT_EQ(TwinFileName("Intro/rotFalke00000.bmp"), "Intro/rotFalke00000@2x.bmp");
}

TEST(MiscNames, TakenFromTheFirstMiscLineOfEachColumn) {
    testing_support::TempFolder folder;
    testing_support::WriteBytes("vesh.db2", "[A]\r\nColumn=A\r\n"
                                            "0001misc=planet\r\n"
                                            "0001misc=later\r\n" // the game never reads this one
                                            "0002misc=pip\r\n"
                                            "0003misc=\r\n"
                                            "0004misc=../evil\r\n"
                                            "0005misc=a/b\r\n"
                                            "0006misc=a\\b\r\n"
                                            "0007misc=planet\r\n"
                                            "0008miscOld=stars\r\n"
                                            "misc=x\r\n"
                                            "12345misc=y\r\n"
                                            "0009gfx=misc\r\n"
                                            "0010misc=moons");
    // Column 7 repeats "planet" and adds nothing. Column 8 counts although its key goes on after
    // "misc", while "misc=x" and "12345misc=y" lack exactly four digits in front and are passed
    // over. Empty names and those with slashes or ".." are left out, and the last line counts
    // without a line end.
    EXPECT_EQ(ReadMiscNames("vesh.db2"), (std::vector<std::string>{"planet", "pip", "stars", "moons"}));
    // A missing database gives an empty list and not an error.
    EXPECT_TRUE(ReadMiscNames("missing.db2").empty());
}

// A single dot inside a name is allowed, but two in a row are refused even in the middle of one,
// as are both kinds of slash and the empty name.
TEST(MiscNames, SafeNamesStayInsideTheMiscFolder) {
    for (const char* name : {"planet", "pip", "x.y"})
        EXPECT_TRUE(IsSafeMiscName(name)) << name;
    for (const char* name : {"", "..", "../a", "a/b", "a\\b", "a..b"})
        EXPECT_FALSE(IsSafeMiscName(name)) << name;
}

} // namespace
