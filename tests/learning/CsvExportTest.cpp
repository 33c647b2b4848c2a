// The export of the record: RFC 4180 CSV in UTF-8 with a header line, written atomically.

#include "learning/CsvExport.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

namespace {

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

constexpr std::int64_t December17 = 1797471000; // 2026-12-17 01:30:00 UTC

TEST(CsvExport, OneQuotedLinePerAnswerInUtf8AfterAHeader) {
    TempFolder folder;
    AnswerLog log(AnswerLogFileName, [] { return December17; });
    ASSERT_EQ(log.Open(), AnswerLog::Opened::Created);
    const std::int64_t game = log.BeginGame({1, 1, 0, "Planets", GameKind::Retry});
    // A column name with a comma, a quote and a Windows-1252 letter (0xE9, e acute).
    ASSERT_TRUE(log.RecordAnswer(game, {"Caf\xE9, \"Noir\"", 15, 2, false, 1234, 1, 1}));
    ASSERT_TRUE(log.RecordAnswer(game, {"Planets", 6, 6, true, 800, 1, 1}));

    std::string csv, error;
    ASSERT_TRUE(AnswersCsv(log, csv, error)) << error;
    EXPECT_EQ(csv, "answered_at_utc,game,game_kind,level,game_type,column,asked,asked_element,chosen,"
                   "chosen_element,right,milliseconds\r\n"
                   "2026-12-17T01:30:00Z,1,retry,Medium,Select Item,\"Caf\xC3\xA9, \"\"Noir\"\"\",15,"
                   "\"Path 15 (Heh), Chokmah to Tiphareth\",2,\"Sphere 2, Chokmah\",0,1234\r\n"
                   "2026-12-17T01:30:00Z,1,retry,Medium,Select Item,Planets,6,\"Sphere 6, Tiphareth\",6,"
                   "\"Sphere 6, Tiphareth\",1,800\r\n");
}

TEST(CsvExport, TheFileIsReplacedWholeOrLeftAsItWas) {
    TempFolder folder;
    WriteBytes("answers.csv", "old");
    std::string error;
    ASSERT_TRUE(WriteAtomically("answers.csv", "new,text\r\n", error)) << error;
    EXPECT_EQ(ReadBytes("answers.csv"), "new,text\r\n");
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file left behind";

    // A folder the file cannot be written into: an error that names it, nothing changed.
    EXPECT_FALSE(WriteAtomically("missing/answers.csv", "x", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

} // namespace
