// The data files shipped in assets/daten (database, settings, help text), read through the data
// layer from a copy in a temporary working folder, exactly as the game finds them at start.

#include "data/Options.h"
#include "data/PictureRef.h"
#include "data/Strlistlib.h"
#include "data/VeshDBase.h"
#include "platform/TStringList.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;

const std::filesystem::path kShipped = std::filesystem::path(MORVENIA_SOURCE_DIR) / "assets" / "daten";

// The shipped daten/ folder copied into a fresh working folder, so that the game's own paths
// resolve and the settings store may write its file back on destruction.
class ShippedData : public ::testing::Test {
protected:
    ShippedData() { std::filesystem::copy(kShipped, "daten", std::filesystem::copy_options::recursive); }

    TempFolder folder_;
};

int ColumnNamed(const VeshDBase& db, const std::string& name) {
    for (int column = 1; column <= db.ColumnCount; ++column) {
        if (db.GetColumnName(column) == name)
            return column;
    }
    return 0;
}

bool IsFilled(const VeshDBase& db, int column, int row) {
    return !db.GetEntry(column, row).empty();
}

std::string WithoutLeadingBlanks(const std::string& text) {
    const auto start = text.find_first_not_of(' ');
    return start == std::string::npos ? std::string() : text.substr(start);
}

// An image list as the database may name it: its picture count and how far its drawing reaches
// from the picture's left edge (the rest of the picture is the transparent mask colour).
struct PictureCategory {
    std::string word;
    int count;
    int visibleRight;
};

const std::vector<PictureCategory> kCategories = {
    {"heb", 27, 47}, {"astro", 34, 47}, {"assiah", 32, 64}, {"hebw", 32, 98}, {"misc", 10, 41},
};

const PictureCategory* CategoryNamed(const std::string& word) {
    for (const PictureCategory& category : kCategories) {
        if (category.word == word)
            return &category;
    }
    return nullptr;
}

TEST_F(ShippedData, DatabaseLoadsWithDistinctColumnNames) {
    TStringList debug;
    VeshDBase db(&debug);

    EXPECT_GE(db.ColumnCount, 14);
    EXPECT_LE(db.ColumnCount, VeshDBase::MaxColumns);
    EXPECT_EQ(debug.Count(), db.ColumnCount);
    std::set<std::string> seen;
    for (int column = 1; column <= db.ColumnCount; ++column) {
        const std::string name = db.GetColumnName(column);
        SCOPED_TRACE("column " + std::to_string(column) + " " + name);
        EXPECT_FALSE(name.empty());
        // Names are taken raw: an escape would show in the menu and the question panel.
        EXPECT_EQ(name.find_first_of("=\\"), std::string::npos);
        EXPECT_TRUE(seen.insert(name).second) << "two columns share a name";
    }
}

TEST_F(ShippedData, EverySectionKeepsTheShapeTheRowOffsetRelatesTo) {
    VeshDBase db(nullptr);
    // Header, name line, the four attribute lines, then row 1.
    ASSERT_EQ(db.RowOffset(), 5);
    const char* const suffixes[] = {"gfx=", "rowx=", "misc=", "TreeGfx="};
    for (int column = 1; column <= db.ColumnCount; ++column) {
        SCOPED_TRACE("column " + std::to_string(column));
        const int header = db.SectionStart(column);
        EXPECT_EQ(db.Lines().Line(header + 1).rfind("Column=", 0), 0u);
        for (int k = 0; k < 4; ++k) {
            const std::string key = PadNumber("0000", column) + suffixes[k];
            EXPECT_EQ(db.Lines().Line(header + 2 + k).rfind(key, 0), 0u) << key;
        }
        for (int row = 1; row <= 32; ++row) {
            const std::string key = "Elem" + PadNumber("00", row) + "=";
            EXPECT_EQ(db.Lines().Line(header + db.RowOffset() + row).rfind(key, 0), 0u) << key;
        }
    }
}

TEST_F(ShippedData, KnownCellsHoldTheirItems) {
    struct Cell {
        const char* column;
        int row;
        const char* text; // without the blanks that keep it clear of the pictures
        const char* pictures;
    };
    const Cell cells[] = {
        {"Sephiroth", 1, "Kether", ""},
        {"Sephiroth", 10, "Malkuth", ""},
        {"Sephiroth", 11, "", ""},
        {"Hebrew Letters", 1, "", ""},
        {"Hebrew Letters", 11, "Aleph", "heb:1"},
        {"Hebrew Letters", 28, "Tzaddi", "heb:18+27"},
        {"Hebrew Letters", 32, "Tau", "heb:22"},
        {"Numerical Values", 21, "20 (final 500)", ""},
        {"Letter Names in Hebrew", 32, "", "hebw:32"},
        {"Astrology of the Paths", 31, "Fire", "astro:20+24"},
        {"Elements of the Paths", 12, "", ""},
        {"Elements of the Paths", 32, "Earth", "astro:23"},
        {"Planetary Spheres", 1, "Primum Mobile", "astro:25"},
        {"Tarot", 1, "The Aces", ""},
        {"Tarot", 32, "The Universe", ""},
        {"Divine Names", 6, "YHVH Eloah va-Daath", "hebw:6"},
        {"King Scale (Atziluth)", 1, "Brilliance", "assiah:1"},
        {"Princess Scale (Assiah)", 32, "Black, rayed blue", "assiah:32"},
        {"32 Paths of Wisdom", 19, "Activities of ||Spiritual Beings", ""},
        {"Golden Dawn Grades", 1, "Ipsissimus (10=1)", ""},
        {"Golden Dawn Grades", 10, "Zelator (1=10)", ""},
    };
    VeshDBase db(nullptr);
    for (const Cell& cell : cells) {
        SCOPED_TRACE(std::string(cell.column) + " row " + std::to_string(cell.row));
        const int column = ColumnNamed(db, cell.column);
        ASSERT_NE(column, 0) << "no such column";
        EXPECT_EQ(WithoutLeadingBlanks(db.GetEntryText(column, cell.row)), cell.text);
        EXPECT_EQ(db.GetEntryPictures(column, cell.row), cell.pictures);
    }
}

TEST_F(ShippedData, RowCountOfEveryColumnIsItsNumberOfItems) {
    VeshDBase db(nullptr);
    int filledCells = 0;
    for (int column = 1; column <= db.ColumnCount; ++column) {
        SCOPED_TRACE("column " + std::to_string(column) + " " + db.GetColumnName(column));
        int filled = 0;
        for (int row = 1; row <= 32; ++row) {
            if (!IsFilled(db, column, row))
                continue;
            ++filled;
            // An empty text would leave the question panel without its title line.
            EXPECT_FALSE(db.GetEntryText(column, row).empty()) << "row " << row;
        }
        EXPECT_GT(filled, 0);
        EXPECT_EQ(db.GetColumnRows(column), filled);
        filledCells += filled;
    }
    // Hard asks 156 distinct (column, row) pairs that hold an item; Medium's 93 need fewer.
    EXPECT_GE(filledCells, 156);
}

TEST_F(ShippedData, TableLayoutsHoldTheirColumnsEntries) {
    struct Layout {
        const char* gfx;
        int capacity;
    };
    const Layout layouts[] = {{"", 32}, {"1", 22}, {"2", 32}, {"3", 10}};
    VeshDBase db(nullptr);
    int withLayout = 0;
    for (int column = 1; column <= db.ColumnCount; ++column) {
        SCOPED_TRACE("column " + std::to_string(column) + " " + db.GetColumnName(column));
        const std::string gfx = db.GetColumnGfx(column);
        const Layout* layout = nullptr;
        for (const Layout& candidate : layouts) {
            if (gfx == candidate.gfx)
                layout = &candidate;
        }
        ASSERT_NE(layout, nullptr) << "gfx value '" << gfx << "'";
        withLayout += gfx.empty() ? 0 : 1;
        EXPECT_LE(db.GetColumnRows(column), layout->capacity);
        for (int row = 1; row <= 32 && gfx.empty(); ++row) {
            // The plain list sets its lines 14 or 15 pixels apart: only the colour swatches, a
            // strip as high as a line, fit there; other pictures would overlap.
            const std::string word = ParsePictureRef(db.GetEntryPictures(column, row)).category;
            EXPECT_TRUE(word.empty() || word == "assiah") << "row " << row << " " << word;
        }
    }
    EXPECT_GE(withLayout, 3);
}

TEST_F(ShippedData, PictureReferencesNameExistingPictures) {
    VeshDBase db(nullptr);
    for (int column = 1; column <= db.ColumnCount; ++column) {
        SCOPED_TRACE("column " + std::to_string(column) + " " + db.GetColumnName(column));
        const std::string misc = db.GetColumnMisc(column);
        EXPECT_EQ(misc.find_first_of("/\\."), std::string::npos) << "misc name " << misc;
        if (db.GetColumnTreeGfx(column).find("misc") != std::string::npos) {
            EXPECT_FALSE(misc.empty()) << "the tree would draw another column's misc pictures";
        }
        for (int row = 1; row <= 32; ++row) {
            const std::string reference = db.GetEntryPictures(column, row);
            if (reference.empty())
                continue;
            SCOPED_TRACE("row " + std::to_string(row) + " " + reference);
            const PictureRef parsed = ParsePictureRef(reference);
            const PictureCategory* category = CategoryNamed(parsed.category);
            ASSERT_NE(category, nullptr) << "unknown picture category";
            ASSERT_GE(parsed.numbers.size(), 1u);
            EXPECT_LE(parsed.numbers.size(), 4u) << "the panels show four pictures at most";
            for (const std::optional<int>& number : parsed.numbers) {
                ASSERT_TRUE(number.has_value()) << "a part that is not a number";
                EXPECT_GE(*number, 1);
                EXPECT_LE(*number, category->count);
            }
            if (parsed.category == "misc") {
                EXPECT_FALSE(misc.empty()) << "misc pictures without a misc name";
            }
        }
    }
}

// The panels draw the text at x = 40 and picture k at x = 30 + 70k; the item table draws the text
// at x = 25 and picture k at x = 25 + 45k. A text that goes with pictures starts with blanks
// (0.2778 em each, Arial) so its visible part begins right of the last picture's drawing.
TEST_F(ShippedData, TextsBesidePicturesStartRightOfThem) {
    const double blankEm = 0.2778;
    const double layoutTablePixels = 16.0; // 12 pt at 96 dpi, the tables with a "gfx" layout
    const double plainTablePixels = 13.33; // 10 pt, the plain list
    const double largePanelPixels = 18.67; // 14 pt, texts shorter than 30 characters
    const double smallPanelPixels = 13.33; // 10 pt
    VeshDBase db(nullptr);
    for (int column = 1; column <= db.ColumnCount; ++column) {
        for (int row = 1; row <= 32; ++row) {
            const PictureRef pictureRef = ParsePictureRef(db.GetEntryPictures(column, row));
            const std::string text = db.GetEntryText(column, row);
            const PictureCategory* category = CategoryNamed(pictureRef.category);
            if (category == nullptr || WithoutLeadingBlanks(text).empty())
                continue;
            SCOPED_TRACE(db.GetColumnName(column) + " row " + std::to_string(row) + " '" + text + "'");
            const int pictures = static_cast<int>(std::min<size_t>(pictureRef.numbers.size(), 4));
            const double blanks = static_cast<double>(text.find_first_not_of(' '));
            const double panelPixels = text.size() < 30 ? largePanelPixels : smallPanelPixels;
            const double tablePixels = db.GetColumnGfx(column).empty() ? plainTablePixels : layoutTablePixels;

            EXPECT_GT(blanks * blankEm * tablePixels, 45.0 * (pictures - 1) + category->visibleRight);
            EXPECT_GT(40.0 + blanks * blankEm * panelPixels,
                      30.0 + 70.0 * (pictures - 1) + category->visibleRight);
            // The panel's second line starts at x = 40 again, under the pictures.
            EXPECT_EQ(text.find("||"), std::string::npos);
        }
    }
}

TEST_F(ShippedData, SettingsStartAtFirstRunValues) {
    struct Setting {
        const char* key;
        int value;
    };
    const Setting settings[] = {
        {"sound", 7},  {"level", 0},    {"gametype", 0}, {"time", 0},  {"startcol", 1},  {"highlight", 1},
        {"dblock", 1}, {"lastpath", 0}, {"debug", 0},    {"shade", 0}, {"diffScore", 0}, {"winstate", 0},
    };
    TExtStrList lines;
    lines.LoadFromFile("daten\\options.cfg");
    const VeshDBase db(nullptr);
    Options options;
    for (const Setting& setting : settings) {
        SCOPED_TRACE(setting.key);
        EXPECT_EQ(options.GetInt(setting.key), setting.value);
        // Keys are found by prefix: the first line that begins with the key must be its own.
        const int index = lines.FindKeyLine(setting.key, 0);
        ASSERT_GE(index, 0);
        EXPECT_EQ(lines.Line(index).rfind(std::string(setting.key) + "=", 0), 0u);
    }
    EXPECT_LE(options.GetInt("startcol"), db.ColumnCount);
}

TEST_F(ShippedData, HelpTextNamesEveryMenuCaption) {
    // Quoted as the help text quotes them, so that trailing blanks count.
    const char* const captions[] = {
        "File",
        "New Game",
        "Quit",
        "Game",
        "Game Type",
        "Select Path",
        "Select Item",
        "Time",
        "No time limit",
        "Easy",
        "Insufficient",
        "Level",
        "Tutorial (sneek Mode)",
        "Easy (single column",
        "Medium (93 Questions)",
        "Hard(156 Questions)",
        "(Start-) Column",
        "Options",
        "Block Ambigous",
        "Highlight Path",
        "Last Valid Path",
        "All Sound on",
        "All Sound off",
        "Sound: Sytem ",
        "Sound: Right Answer",
        "Sound: Error",
        "Shade right display ",
        "Highsscore: separate Entries",
        "Convert",
        "Help",
        "Documentation",
        "About",
        "HighScores",
        "Intro",
    };
    TStringList help;
    help.LoadFromFile("Daten\\help.txt");
    ASSERT_GT(help.Count(), 0);
    const std::string text = help.Text();
    for (const char* caption : captions)
        EXPECT_NE(text.find("\"" + std::string(caption) + "\""), std::string::npos) << "'" << caption << "'";
    // The Documentation window's box shows about 70 characters of a line.
    for (int i = 0; i < help.Count(); ++i)
        EXPECT_LE(help.Line(i).size(), 70u) << "line " << i + 1;
}

TEST(ShippedFiles, AreWindows1252TextWithCrLfLineEnds) {
    for (const char* name : {"vesh.db2", "options.cfg", "help.txt"}) {
        SCOPED_TRACE(name);
        const std::string bytes = ReadBytes(kShipped / name);
        ASSERT_GE(bytes.size(), 2u);
        EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
        for (size_t i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            if (byte == '\r') {
                EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "lone CR at " << i;
            } else if (byte == '\n') {
                EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "lone LF at " << i;
            } else {
                // Control characters and the five bytes Windows-1252 leaves undefined.
                EXPECT_TRUE(byte >= 0x20 && byte != 0x7F && byte != 0x81 && byte != 0x8D && byte != 0x8F &&
                            byte != 0x90 && byte != 0x9D)
                    << "byte " << int(byte) << " at " << i;
            }
        }
    }
}

} // namespace
