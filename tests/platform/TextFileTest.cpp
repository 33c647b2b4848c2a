/*
 * Checks how text files are split into lines, decoded, joined and saved. Some tests run tables of
 * byte strings through the conversion functions; others load and save a TStringList in a temporary
 * folder and compare the bytes on disk. Lines are held as Windows-1252 bytes: a file that begins
 * with a UTF-8 byte-order mark is converted on loading, and a file without one is taken byte for
 * byte. Saving writes CR LF after every line and no mark, so a file can change form on its first
 * round trip.
 */
#include "platform/Exceptions.h"
#include "platform/TStringList.h"
#include "platform/TextFile.h"
#include "platform/Win1252.h"
#include "support/TempFolder.h"
#include "support/Utf8.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using namespace std::string_literals;

namespace {

struct SplitCase {
    const char* name;
    // Values with a 0 byte are written with the s suffix, because a string made from a plain
    // literal would end at that byte.
    std::string bytes;
    std::vector<std::string> lines;
};

TEST(TextFileForm, SplitsEveryLineEndVariant) {
    const std::vector<SplitCase> cases = {
        {"empty file", "", {}},
        {"CR LF", "a\r\nb\r\n", {"a", "b"}},
        {"lone LF", "a\nb\n", {"a", "b"}},
        {"lone CR", "a\rb\r", {"a", "b"}},
        {"mixed", "a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"unterminated last line", "a\r\nlast", {"a", "last"}},
        {"LF CR is two ends", "a\n\rb", {"a", "", "b"}},
        {"empty lines", "\r\n\r\nx\r\n", {"", "", "x"}},
        {"only a terminator", "\r\n", {""}},
        {"0 byte is text of its line", "a\r\nb\0c\r\nd"s, {"a", "b\0c"s, "d"}},
        {"0 byte first", "\0abc"s, {"\0abc"s}},
        {"0 byte alone", "\0"s, {"\0"s}},
        {"high bytes kept", "\xe9t\xe9\x80\xff\r\n", {"\xe9t\xe9\x80\xff"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.name;
}

TEST(TextFileForm, JoinsWithCrLfAfterEveryLine) {
    EXPECT_EQ(JoinTextLines({}), "");
    EXPECT_EQ(JoinTextLines({""}), "\r\n");
    EXPECT_EQ(JoinTextLines({"a", "", "\xe4\x9f"}), "a\r\n\r\n\xe4\x9f\r\n");
}

TEST(TextFileForm, StringListRoundTripKeepsBytes) {
    TempFolder folder;
    WriteBytes("daten/f.txt", "k=v\nx\r\xfc\xa4=\\=\r\nend");
    TStringList list;
    // The backslash and the capitals must still lead to daten/f.txt on disk.
    list.LoadFromFile("Daten\\F.TXT");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(3), "end");
    list.SaveToFile("daten\\f.txt");
    // The lone LF and the lone CR come back as CR LF and the unfinished last line gains an end,
    // while 0xFC and 0xA4 stay as they were.
    EXPECT_EQ(ReadBytes("daten/f.txt"), "k=v\r\nx\r\n\xfc\xa4=\\=\r\nend\r\n");
}

TEST(TextFileForm, ZeroByteSurvivesLoadAndSave) {
    TempFolder folder;
    // Every line already ends in CR LF, so the saved file must equal this text exactly. The third
    // line is a single 0 byte.
    const std::string bytes = "level=2\r\nna\0me=x\r\n\0\r\nsound=7\r\n"s;
    WriteBytes("daten/options.cfg", bytes);
    TStringList list;
    list.LoadFromFile("daten\\options.cfg");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(1), "na\0me=x"s);
    EXPECT_EQ(list.Get(3), "sound=7");
    list.SaveToFile("daten\\options.cfg");
    EXPECT_EQ(ReadBytes("daten/options.cfg"), bytes);
}

// Each case: UTF-8 bytes and the Windows-1252 text they read as.
struct Utf8Case {
    const char* name;
    std::string utf8;
    std::string text;
};

TEST(TextFileForm, Utf8BecomesWindows1252WithAQuestionMarkForTheRest) {
    const std::vector<Utf8Case> cases = {
        {"empty", "", ""},
        {"ASCII", "level=2", "level=2"},
        {"Latin-1 letters",
         "Gr\xc3\xb6\xc3\x9f"
         "e \xc3\x89t\xc3\xa9",
         "Gr\xf6\xdf"
         "e \xc9t\xe9"},
        {"the 0x80 block", "\xe2\x82\xac \xc5\x92 \xc5\xb8 \xe2\x80\x9c", "\x80 \x8c \x9f \x93"},
        {"0 byte", "a\0b"s, "a\0b"s},
        {"unassigned byte's control", "\xc2\x81", "\x81"},
        {"other C1 control", "\xc2\x80", "?"},
        {"Hebrew", "\xd7\x90\xd7\x91", "??"},
        {"beyond the basic plane", "x\xf0\x9f\x98\x80y", "x?y"},
        {"byte-order mark inside", "\xef\xbb\xbf", "?"},
        {"stray continuation",
         "a\x80"
         "b",
         "a?b"},
        {"Windows-1252 byte, not UTF-8",
         "Gr\xf6\xdf"
         "e",
         "Gr??e"},
        {"invalid lead bytes", "\xc0\xc1\xf5\xff", "????"},
        {"overlong slash", "\xc0\xaf", "??"},
        {"overlong three bytes", "\xe0\x80\xaf", "???"},
        {"surrogate", "\xed\xa0\x80", "???"},
        {"beyond U+10FFFF", "\xf4\x90\x80\x80", "????"},
        {"cut off at the end", "a\xe2\x82", "a?"},
        {"cut off before ASCII", "\xe2\x82x\xf0\x9f\x98\r\n", "?x?\r\n"},
        {"cut off by another lead", "\xe2\xc3\xb6", "?\xf6"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8ToWin1252(c.utf8), c.text) << c.name;
}

TEST(TextFileForm, EveryWindows1252ByteComesBackFromItsCharacter) {
    for (int b = 0; b < 256; ++b) {
        const auto byte = static_cast<unsigned char>(b);
        const char16_t character = Win1252ToUnicode(byte);
        // This holds for the unassigned bytes too: 0x81 reads as the control character U+0081 and
        // goes back to 0x81.
        EXPECT_EQ(UnicodeToWin1252(character), b) << b;
        EXPECT_EQ(Utf8ToWin1252(testing_support::Utf8Of(character)), std::string(1, static_cast<char>(byte)))
            << b;
    }
    EXPECT_EQ(Win1252ToUnicode(0x80), u'\u20AC');
    EXPECT_EQ(Win1252ToUnicode(0x9F), u'\u0178');
    // Byte 0x80 is the euro sign, which leaves the control character U+0080 without a byte. The
    // result -1 means no byte exists, and Utf8ToWin1252 writes a question mark for such a
    // character.
    EXPECT_EQ(UnicodeToWin1252(0x0080), -1);
    EXPECT_EQ(UnicodeToWin1252(0x0100), -1);
    EXPECT_EQ(UnicodeToWin1252(0x1F600), -1);
}

TEST(CaseFolding, FoldsOnlyTheLettersOfItsKind) {
    struct Case {
        const char* name;
        std::string a;
        std::string b;
        Folding folding;
        int order; // the sign of the comparison
    };
    // 0xD7 and 0xF7 lie 0x20 apart, just as the letter pair 0xC9 and 0xE9 does, so folding by that
    // distance alone would wrongly make them equal.
    const Case cases[] = {
        {"A..Z", "Daten\\hiScore", "dATEN\\HISCORE", Folding::Ascii, 0},
        {"Latin-1 capitals stay in file names", "\xC9", "\xE9", Folding::Ascii, -1},
        {"and fold in the game's text", "\xC9t\xC9", "\xE9T\xE9", Folding::Win1252, 0},
        {"S caron, OE, Z caron, Y diaeresis", "\x8A\x8C\x8E\x9F", "\x9A\x9C\x9E\xFF", Folding::Win1252, 0},
        {"the multiplication sign has no case", "\xD7", "\xF7", Folding::Win1252, -1},
        {"bytes compare unsigned", "z", "\xE9", Folding::Win1252, -1},
        {"a text before a longer one it begins", "ab", "AB2", Folding::Ascii, -1},
    };
    for (const auto& c : cases) {
        // Compared both ways round, since a sort needs the sign to flip when the texts change
        // places.
        const int forward = CompareIgnoringCase(c.a, c.b, c.folding);
        const int backward = CompareIgnoringCase(c.b, c.a, c.folding);
        // Only the sign is compared, reduced to -1, 0 or 1: a result of 5 gives 1 - 0 = 1, and one
        // of -5 gives 0 - 1 = -1.
        EXPECT_EQ((forward > 0) - (forward < 0), c.order) << c.name;
        EXPECT_EQ((backward > 0) - (backward < 0), -c.order) << c.name;
    }
}

TEST(TextFileForm, OnlyALeadingByteOrderMarkMakesAFileUtf8) {
    const std::vector<Utf8Case> cases = {
        {"no mark",
         "Gr\xf6\xdf"
         "e\r\n",
         "Gr\xf6\xdf"
         "e\r\n"},
        {"mark only", "\xef\xbb\xbf", ""},
        {"mark and lines",
         "\xef\xbb\xbf[A]\r\nn=Gr\xc3\xb6\xc3\x9f"
         "e\r\n",
         "[A]\r\nn=Gr\xf6\xdf"
         "e\r\n"},
        {"mark later", "a\xef\xbb\xbf", "a\xef\xbb\xbf"},
        {"start of a mark", "\xef\xbb[A]", "\xef\xbb[A]"},
        {"two marks", "\xef\xbb\xbf\xef\xbb\xbfx", "?x"},
    };
    // The utf8 field holds the bytes of a file here, marked or not. Only the first mark is taken
    // off; a second one is an ordinary character without a Windows-1252 byte and so becomes "?".
    for (const auto& c : cases)
        EXPECT_EQ(DecodeTextFile(c.utf8), c.text) << c.name;
}

TEST(TextFileForm, MarkedFileLoadsAsWindows1252AndSavesWithoutTheMark) {
    TempFolder folder;
    WriteBytes("daten/options.cfg", "\xef\xbb\xbfsound=5\r\nname=Gr\xc3\xb6\xc3\x9f"
                                    "e \xe2\x82\xac\xd7\x90\nlast");
    TStringList list;
    list.LoadFromFile("daten\\options.cfg");
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(0), "sound=5");
    list.SaveToFile("daten\\options.cfg");
    // The euro sign is now the byte 0x80, and the Hebrew letter was lost to "?" on loading.
    // Without the mark, the next load takes these bytes as they stand.
    EXPECT_EQ(ReadBytes("daten/options.cfg"), "sound=5\r\nname=Gr\xf6\xdf"
                                              "e \x80?\r\nlast\r\n");
}

TEST(TextFileForm, NameWithAZeroByteNamesNoFile) {
    TempFolder folder;
    WriteBytes("daten/f", "kept\r\n");
    // A C file call would stop reading this name at the 0 byte and reach daten/f. That file exists
    // so that such a cut would show up as a successful load or an overwritten file.
    const std::string name = "daten\\f\0.txt"s;
    TStringList list;
    EXPECT_THROW(list.LoadFromFile(name), EFOpenError);
    EXPECT_THROW(ReadWholeFile(name), EFOpenError);
    list.Add("other");
    EXPECT_THROW(list.SaveToFile(name), EFCreateError);
    EXPECT_EQ(ReadBytes("daten/f"), "kept\r\n");
    // The refused save must not leave a new file beside the old one either.
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator("daten"), std::filesystem::directory_iterator()),
        1);
}

TEST(TextFileForm, MissingFileRaisesOpenErrorNamingIt) {
    TempFolder folder;
    TStringList list;
    try {
        list.LoadFromFile("daten\\options.cfg");
        FAIL() << "no error raised";
    } catch (const EFOpenError& e) {
        // The message carries the name as the caller spelled it, backslash included, along with
        // the system's reason.
        EXPECT_NE(e.Message().find("daten\\options.cfg"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("No such file"), std::string::npos) << e.Message();
    }
}

TEST(TextFileForm, FolderInsteadOfFileRaisesOpenError) {
    TempFolder folder;
    // On Linux a folder can be opened for reading and only the read itself fails, so loading has
    // to report that later failure as an open error too.
    std::filesystem::create_directories("daten/vesh.db2");
    TStringList list;
    EXPECT_THROW(list.LoadFromFile("daten\\vesh.db2"), EFOpenError);
}

TEST(TextFileForm, SaveReplacesAtomicallyAndKeepsMode) {
    TempFolder folder;
    WriteBytes("daten/options.cfg", "old\r\n");
    ::chmod("daten/options.cfg", 0640);
    TStringList list;
    list.Add("new");
    list.SaveToFile("daten\\options.cfg");
    EXPECT_EQ(ReadBytes("daten/options.cfg"), "new\r\n");
    struct stat info {};
    ASSERT_EQ(::stat("daten/options.cfg", &info), 0);
    // A replacement file starts with a default mode, such as 0644 under a umask of 022, so 0640
    // survives only if saving carries the old mode over.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator("daten"))
        ++entries;
    EXPECT_EQ(entries, 1) << "a temporary file was left behind";
}

TEST(TextFileForm, FailedSaveRaisesCreateErrorAndKeepsOldFile) {
    TempFolder folder;
    WriteBytes("daten/options.cfg", "level=2\r\n");
    ::chmod("daten", 0555);
    ::chmod(folder.Path().c_str(), 0755);
    // Mode 0555 keeps new files out of the folder, but not for root, so the save runs without
    // those rights. The temporary folder itself was opened to 0755 so that another user can reach
    // "daten".
    int code = testing_support::RunUnprivileged([] {
        TStringList list;
        list.Add("level=0");
        try {
            list.SaveToFile("daten\\options.cfg");
        } catch (const EFCreateError& e) {
            return e.Message().find("daten\\options.cfg") != std::string::npos ? 0 : 2;
        }
        return 1;
    });
    // EXPECT rather than ASSERT, so that the folder is made writable again below even when the
    // check fails.
    EXPECT_EQ(code, 0) << "1: no error, 2: message without the file name";
    ::chmod("daten", 0755);
    EXPECT_EQ(ReadBytes("daten/options.cfg"), "level=2\r\n");
}

TEST(TextFileForm, SaveOverAFolderRaisesCreateError) {
    TempFolder folder;
    std::filesystem::create_directories("daten/hiScore.txt");
    TStringList list;
    list.Add("x");
    // A file cannot take the place of a folder; the failure must surface as a create error and
    // leave the folder standing.
    EXPECT_THROW(list.SaveToFile("daten\\hiScore.txt"), EFCreateError);
    EXPECT_TRUE(std::filesystem::is_directory("daten/hiScore.txt"));
}

} // namespace
