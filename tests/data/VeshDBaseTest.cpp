#include "data/VeshDBase.h"
#include "platform/Exceptions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using testing_support::TempFolder;
using testing_support::WriteBytes;
using namespace std::string_literals;

namespace {

void WriteDatabase(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + "\r\n";
    WriteBytes("daten/vesh.db2", text);
}

std::string RowKey(int row) {
    return "Path" + PadNumber("00", row);
}

// A section with a name line and the given row values (row 1 first).
std::vector<std::string> Section(const std::string& name, const std::vector<std::string>& rows) {
    std::vector<std::string> lines = {"[" + name + "]", "name=" + name};
    for (size_t r = 0; r < rows.size(); ++r)
        lines.push_back(RowKey(static_cast<int>(r) + 1) + "=" + rows[r]);
    return lines;
}

void Append(std::vector<std::string>& lines, const std::vector<std::string>& more) {
    lines.insert(lines.end(), more.begin(), more.end());
}

TEST(VeshDBase, RowsLieAtTheFirstSectionsOffsetFromEveryHeader) {
    TempFolder folder;
    std::vector<std::string> lines = {
        "Kopf=Line zero=astro:3", "0002gfx=2", "", "[A]", "n=Alpha", "x", "abcde", "comment=no", ""};
    for (int r = 1; r <= 30; ++r)
        lines.push_back(RowKey(r) + "=A" + std::to_string(r));
    lines.push_back("");
    ASSERT_EQ(lines.size(), 40u);
    Append(lines, {"[B]", "n=Beta", "note=x", "note=y", "note=z", "note=w"});
    for (int r = 1; r <= 32; ++r)
        lines.push_back(RowKey(r) + "=B" + std::to_string(r));
    WriteDatabase(lines);

    TStringList debug;
    VeshDBase db(&debug);
    EXPECT_EQ(db.ColumnCount, 2);
    EXPECT_EQ(db.LineCount(), static_cast<int>(lines.size()));
    EXPECT_EQ(db.SectionStart(1), 3);
    EXPECT_EQ(db.SectionStart(2), 40);
    EXPECT_EQ(db.RowOffset(), 5);
    EXPECT_EQ(db.Lines().Line(52), "Path07=B7");
    EXPECT_EQ(db.GetEntry(2, 7), "B7");
    EXPECT_EQ(db.GetEntry(1, 1), "A1");
    EXPECT_EQ(db.GetEntry(2, 32), "B32");
    EXPECT_EQ(db.GetColumnName(1), "Alpha");
    EXPECT_EQ(db.GetColumnName(2), "Beta");
    ASSERT_EQ(debug.Count(), 2);
    EXPECT_EQ(debug.Line(0), "Alpha");
    EXPECT_EQ(debug.Line(1), "Beta");
}

TEST(VeshDBase, RowPastTheEndOfTheFileReadsLineZero) {
    TempFolder folder;
    std::vector<std::string> lines = {"Kopf=Line zero=astro:3"};
    Append(lines, Section("A", {"a1", "a2"}));
    WriteDatabase(lines);
    VeshDBase db(nullptr);
    EXPECT_EQ(db.GetEntry(1, 2), "a2");
    EXPECT_EQ(db.GetEntry(1, 3), "Line zero=astro:3");
    EXPECT_EQ(db.GetEntryText(1, 32), "Line zero");
    EXPECT_EQ(db.GetEntryPictures(1, 32), "astro:3");
    EXPECT_EQ(db.GetEntry(1, -5), "Line zero=astro:3");
}

TEST(VeshDBase, HeadersNeedABracketFirstAndAClosingBracketAfterIt) {
    TempFolder folder;
    WriteDatabase({"Kopf=zero", "]x[", "[abc", " [x]", "[]", "n=First", "Path01=a", "", "[Second] tail",
                   "n=Second", "Path01=b", "[x]", "n=Third", "Path01=c", "[Last]"});
    TStringList debug;
    VeshDBase db(&debug);
    ASSERT_EQ(db.ColumnCount, 4);
    EXPECT_EQ(db.SectionStart(1), 4);
    EXPECT_EQ(db.SectionStart(2), 8);
    EXPECT_EQ(db.SectionStart(3), 11);
    EXPECT_EQ(db.SectionStart(4), 14);
    EXPECT_EQ(db.SectionStart(5), -1);
    EXPECT_EQ(db.GetEntry(1, 1), "a");
    EXPECT_EQ(db.GetEntry(2, 1), "b");
    EXPECT_EQ(db.GetEntry(3, 1), "c");
    // A header on the last line has no name line; its rows lie past the end.
    EXPECT_EQ(db.GetColumnName(4), "");
    EXPECT_EQ(db.GetEntry(4, 1), "zero");
    EXPECT_EQ(debug.Count(), 4);
}

TEST(VeshDBase, RowOneSearchSkipsShortLinesAndStopsAtTheFileEnd) {
    struct Case {
        const char* name;
        std::vector<std::string> afterHeader;
        int rowOffset;
    };
    std::vector<std::string> fillers(98, "filler=x");
    std::vector<std::string> at99 = fillers;
    at99.push_back("Path01=x");
    std::vector<std::string> at100 = fillers;
    Append(at100, {"more=x", "Path01=x"});
    const std::vector<Case> cases = {
        {"row after the name", {"n=Name", "Path01=x"}, 1},
        {"short and empty lines", {"n=Name", "ab", "", "12345", "Path01=x"}, 4},
        {"sixth character only", {"n=Name", "abcde1x"}, 1},
        {"name line itself", {"Path01=x"}, 0},
        {"file ends first", {"n=Name", "ab"}, 0},
        {"header is the last line", {}, 0},
        {"99th line", at99, 98},
        {"100th line is not searched", at100, 0},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        std::vector<std::string> lines = {"Kopf=zero", "[A]"};
        Append(lines, c.afterHeader);
        WriteDatabase(lines);
        VeshDBase db(nullptr);
        EXPECT_EQ(db.RowOffset(), c.rowOffset) << c.name;
    }
}

TEST(VeshDBase, EntryFieldsAreUnescapedButColumnNamesStayRaw) {
    TempFolder folder;
    WriteDatabase({"[A]", "n=Na\\=me", "Path01=Text=heb:1", "Path02=Text", "Path03=", "Path04",
                   "Path05=Te\\=xt=heb:2+3=ignored", "Path06=a\\\\=b"});
    VeshDBase db(nullptr);
    EXPECT_EQ(db.GetColumnName(1), "Na\\=me");
    struct Case {
        int row;
        std::string entry, text, pictures;
    };
    const std::vector<Case> cases = {
        {1, "Text=heb:1", "Text", "heb:1"},
        {2, "Text", "Text", ""},
        {3, "", "", ""},
        {4, "", "", ""},
        {5, "Te=xt=heb:2+3=ignored", "Te=xt", "heb:2+3"},
        {6, "a\\=b", "a\\", "b"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(db.GetEntry(1, c.row), c.entry) << "row " << c.row;
        EXPECT_EQ(db.GetEntryText(1, c.row), c.text) << "row " << c.row;
        EXPECT_EQ(db.GetEntryPictures(1, c.row), c.pictures) << "row " << c.row;
    }
}

TEST(VeshDBase, AttributesComeFromTheFirstLineBeginningWithTheKey) {
    TempFolder folder;
    std::vector<std::string> lines = {"0001TreeGfx=mono", "0002gfxOld=3"};
    Append(lines, Section("A", {"a"}));
    Append(lines,
           {"0001gfx=", "0001rowx=22", "0001misc=se\\=ph", "0002gfx=1", "0002rowx=abc", "0002TreeGfx=misc"});
    Append(lines, Section("B", {"b"}));
    Append(lines, Section("C", {"c"}));
    Append(lines, {"0003rowx=-2", "00031gfx=9", "0003gfx", "0003gfx=2", "0004rowx=5"});
    WriteDatabase(lines);
    VeshDBase db(nullptr);
    ASSERT_EQ(db.ColumnCount, 3);

    EXPECT_EQ(db.GetColumnGfx(1), "");
    EXPECT_EQ(db.GetColumnGfx(2), "3");
    EXPECT_EQ(db.GetColumnGfx(3), "");
    EXPECT_EQ(db.GetColumnRows(1), 22);
    EXPECT_EQ(db.GetColumnRows(2), 0);
    EXPECT_EQ(db.GetColumnRows(3), -2);
    EXPECT_EQ(db.GetColumnMisc(1), "se\\=ph");
    EXPECT_EQ(db.GetColumnMisc(2), "");
    EXPECT_EQ(db.GetColumnTreeGfx(1), "mono");
    EXPECT_EQ(db.GetColumnTreeGfx(2), "misc");
    EXPECT_EQ(db.GetColumnTreeGfx(3), "");
    // A column the file has no section for still follows the lookup rule.
    EXPECT_EQ(db.GetColumnRows(4), 5);

    // The attributes found at load agree with a search of the lines for every column and key.
    for (int c = 1; c <= db.ColumnCount; ++c) {
        const std::string key = PadNumber("0000", c);
        EXPECT_EQ(db.GetColumnGfx(c), db.Lines().GetKeyField(key + "gfx", 0)) << c;
        EXPECT_EQ(db.GetColumnMisc(c), db.Lines().GetKeyField(key + "misc", 0)) << c;
        EXPECT_EQ(db.GetColumnTreeGfx(c), db.Lines().GetKeyField(key + "TreeGfx", 0)) << c;
        EXPECT_EQ(db.GetColumnRows(c), DecimalToInt(db.Lines().GetKeyField(key + "rowx", 0))) << c;
    }
}

TEST(VeshDBase, RefusesAFileWithoutColumnsOrWithMoreThanTwenty) {
    struct Case {
        int columns;
        const char* mustMention;
    };
    for (const auto& c : std::vector<Case>{{0, "no column"}, {21, "21"}, {30, "30"}}) {
        TempFolder folder;
        std::vector<std::string> lines = {"Kopf=zero"};
        for (int k = 1; k <= c.columns; ++k)
            Append(lines, Section("C" + std::to_string(k), {"x"}));
        WriteDatabase(lines);
        TStringList debug;
        try {
            VeshDBase db(&debug);
            ADD_FAILURE() << c.columns << " columns were accepted";
        } catch (const EFOpenError&) {
            ADD_FAILURE() << c.columns << " columns: a file error instead of a refusal";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find("daten\\vesh.db2"), std::string::npos) << e.Message();
            EXPECT_NE(e.Message().find(c.mustMention), std::string::npos) << e.Message();
        }
        EXPECT_EQ(debug.Count(), 0) << c.columns << " columns";
    }
}

TEST(VeshDBase, AcceptsTwentyColumns) {
    TempFolder folder;
    std::vector<std::string> lines;
    for (int k = 1; k <= 20; ++k)
        Append(lines, Section("C" + std::to_string(k), {"x" + std::to_string(k)}));
    WriteDatabase(lines);
    VeshDBase db(nullptr);
    EXPECT_EQ(db.ColumnCount, 20);
    EXPECT_EQ(db.GetEntry(20, 1), "x20");
    EXPECT_EQ(db.GetColumnName(20), "C20");
}

TEST(VeshDBase, MissingFileRaisesAFileErrorNamingIt) {
    TempFolder folder;
    try {
        VeshDBase db(nullptr);
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find("daten\\vesh.db2"), std::string::npos) << e.Message();
    }
}

TEST(VeshDBase, ColumnsOutsideTheFileHaveNoNameAndNoEntries) {
    TempFolder folder;
    std::vector<std::string> lines = {"Kopf=zero"};
    Append(lines, Section("A", {"a"}));
    WriteDatabase(lines);
    VeshDBase db(nullptr);
    EXPECT_THROW(db.GetColumnName(0), EStringListError);
    EXPECT_THROW(db.GetColumnName(2), EStringListError);
    for (int column : {0, 2, -1})
        EXPECT_EQ(db.GetEntry(column, 1), "") << column;
}

TEST(VeshDBase, ZeroBytesAndAUtf8MarkHideNoColumn) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> names;
        std::string firstEntry; // row 1 of column 1
        std::string gfx;        // of column 2
    };
    const std::vector<Case> cases = {
        {"0 byte in a comment",
         "; x\0y\r\n0002gfx=3\r\n[A]\r\nn=Alpha\r\nPath01=a\r\n[B]\r\nn=Beta\r\nPath01=b\r\n"s,
         {"Alpha", "Beta"},
         "a",
         "3"},
        {"0 bytes in a name and an entry",
         "0002gfx=3\r\n[A]\r\nn=Al\0pha\r\nPath01=a\0=x\r\n[B]\r\nn=Beta\r\n"s,
         {"Al\0pha"s, "Beta"},
         "a\0=x"s,
         "3"},
        {"UTF-8 with a mark",
         "\xEF\xBB\xBF[Erste]\r\nn=Gr\xC3\xB6\xC3\x9F"
         "e\r\nPath01=\xE2\x82\xAC=heb:1\r\n[Zweite]\r\nn=Zwei\r\n"
         "0002gfx=3\r\n",
         {"Gr\xF6\xDF"
          "e",
          "Zwei"},
         "\x80=heb:1",
         "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteBytes("daten/vesh.db2", c.file);
        TStringList debug;
        VeshDBase db(&debug);
        ASSERT_EQ(db.ColumnCount, static_cast<int>(c.names.size()));
        for (int column = 1; column <= db.ColumnCount; ++column)
            EXPECT_EQ(db.GetColumnName(column), c.names[static_cast<size_t>(column - 1)]) << column;
        EXPECT_EQ(debug.Count(), db.ColumnCount);
        EXPECT_EQ(db.GetEntry(1, 1), c.firstEntry);
        EXPECT_EQ(db.GetColumnGfx(2), c.gfx);
    }
}

} // namespace
