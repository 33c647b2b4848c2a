#include "platform/Paths.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace {

TEST(ResolvePath, MatchesComponentsRegardlessOfCase) {
    TempFolder folder;
    WriteBytes("daten/help.txt", "x");
    WriteBytes("sounds/start2.wav", "x");
    WriteBytes("\xC3\x8A.txt", "x");
    struct Case {
        const char* systemPath;
        const char* expected;
    };
    const Case cases[] = {
        {"Daten\\help.txt", "daten/help.txt"},
        {"daten\\HELP.TXT", "daten/help.txt"},
        {"sounds\\Start2.wav", "sounds/start2.wav"},
        {"daten/help.txt", "daten/help.txt"},
        {"daten\\\\help.txt", "daten/help.txt"},
        // Missing components stay as written, below the last one found.
        {"Daten\\new.txt", "daten/new.txt"},
        {"Missing\\Sub\\x", "Missing/Sub/x"},
        {"curScore", "curScore"},
        // Names are UTF-8 here: "\xC3\x9A" (U+00DA) is another letter than "\xC3\x8A" (U+00CA),
        // though folding the bytes as Windows-1252 would take them for one.
        {"\xC3\x9A.txt", "\xC3\x9A.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePath(c.systemPath), std::filesystem::path(c.expected)) << c.systemPath;
}

TEST(ResolvePath, ExactMatchWinsOverOtherCase) {
    TempFolder folder;
    WriteBytes("Daten/a.txt", "upper");
    WriteBytes("daten/a.txt", "lower");
    EXPECT_EQ(ResolvePath("daten\\a.txt"), std::filesystem::path("daten/a.txt"));
    EXPECT_EQ(ResolvePath("Daten\\a.txt"), std::filesystem::path("Daten/a.txt"));
    // Neither spelling exists exactly: the first in byte order is taken.
    EXPECT_EQ(ResolvePath("DATEN\\a.txt"), std::filesystem::path("Daten/a.txt"));
}

TEST(ResolvePath, AbsolutePathsResolveFromTheRoot) {
    TempFolder folder;
    WriteBytes("Bauteile/cursor.bmp", "x");
    auto resolved = ResolvePath((folder.Path() / "bauteile" / "CURSOR.bmp").string());
    EXPECT_EQ(resolved, folder.Path() / "Bauteile" / "cursor.bmp");
}

} // namespace
