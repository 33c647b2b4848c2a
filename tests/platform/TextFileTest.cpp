#include "platform/Exceptions.h"
#include "platform/TStringList.h"
#include "platform/TextFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace {

struct SplitCase {
    const char* name;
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
        {std::string("0 byte ends the text").c_str(), std::string("a\r\nb\0c\r\nd", 9), {"a", "b"}},
        {"0 byte first", std::string("\0abc", 4), {}},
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
    list.LoadFromFile("Daten\\F.TXT");
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(3), "end");
    list.SaveToFile("daten\\f.txt");
    EXPECT_EQ(ReadBytes("daten/f.txt"), "k=v\r\nx\r\n\xfc\xa4=\\=\r\nend\r\n");
}

TEST(TextFileForm, MissingFileRaisesOpenErrorNamingIt) {
    TempFolder folder;
    TStringList list;
    try {
        list.LoadFromFile("daten\\options.cfg");
        FAIL() << "no error raised";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find("daten\\options.cfg"), std::string::npos) << e.Message();
        EXPECT_NE(e.Message().find("No such file"), std::string::npos) << e.Message();
    }
}

TEST(TextFileForm, FolderInsteadOfFileRaisesOpenError) {
    TempFolder folder;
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
    EXPECT_EQ(code, 0) << "1: no error, 2: message without the file name";
    ::chmod("daten", 0755);
    EXPECT_EQ(ReadBytes("daten/options.cfg"), "level=2\r\n");
}

TEST(TextFileForm, SaveOverAFolderRaisesCreateError) {
    TempFolder folder;
    std::filesystem::create_directories("daten/hiScore.txt");
    TStringList list;
    list.Add("x");
    EXPECT_THROW(list.SaveToFile("daten\\hiScore.txt"), EFCreateError);
    EXPECT_TRUE(std::filesystem::is_directory("daten/hiScore.txt"));
}

} // namespace
