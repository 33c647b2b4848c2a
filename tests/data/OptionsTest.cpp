#include "data/Options.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;

namespace {

TEST(Options, ReadsTheFirstLineBeginningWithTheKey) {
    TempFolder folder;
    WriteBytes("daten/options.cfg", "# settings\r\nlevelX=2\r\nlevel=1\r\nsound=5\r\nname=a\\=b\\\\c\r\n"
                                    "bad=12x\r\nneg=-3\r\nempty=\r\nbig=99999999999\r\ntime=1=extra\r\n");
    Options options;
    const std::vector<std::pair<std::string, int>> ints = {
        {"level", 2}, {"sound", 5},   {"bad", 0},  {"neg", -3},  {"empty", 0},
        {"big", 0},   {"missing", 0}, {"name", 0}, {"Sound", 0},
    };
    for (const auto& [key, value] : ints)
        EXPECT_EQ(options.GetInt(key), value) << key;
    EXPECT_EQ(options.GetText("name"), "a=b\\c");
    EXPECT_EQ(options.GetText("time"), "1=extra");
    EXPECT_EQ(options.GetText("missing"), "");
}

TEST(Options, WritesInPlaceAppendsNewKeysAndKeepsOtherLines) {
    TempFolder folder;
    WriteBytes("daten/options.cfg", "# settings\nlevel=1\ncomment without separator\ntime=1=extra\nsound=5");
    {
        Options options;
        options.SetInt("level", -1);
        options.SetInt("time", 2);
        options.SetInt("shade", 0);
        options.SetText("path", "c:\\x=y");
        EXPECT_EQ(options.GetText("path"), "c:\\x=y");
        EXPECT_EQ(options.GetInt("level"), -1);
    }
    EXPECT_EQ(ReadBytes("daten/options.cfg"), "# settings\r\nlevel=-1\r\ncomment without separator\r\n"
                                              "time=2=extra\r\nsound=5\r\nshade=0\r\npath=c:\\\\x\\=y\r\n");
    Options reread;
    EXPECT_EQ(reread.GetText("path"), "c:\\x=y");
    EXPECT_EQ(reread.GetInt("shade"), 0);
    EXPECT_EQ(reread.GetInt("sound"), 5);
}

TEST(Options, MissingFileRaisesAFileErrorNamingIt) {
    TempFolder folder;
    try {
        Options options;
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& e) {
        EXPECT_NE(e.Message().find("daten\\options.cfg"), std::string::npos) << e.Message();
    }
}

TEST(Options, FailedSaveRaisesCreateErrorAndKeepsTheOldFile) {
    TempFolder folder;
    WriteBytes("daten/options.cfg", "level=2\r\n");
    ::chmod("daten", 0555);
    ::chmod(folder.Path().c_str(), 0755);
    int code = testing_support::RunUnprivileged([] {
        Options options;
        options.SetInt("level", 0);
        try {
            options.Save();
            return 1;
        } catch (const EFCreateError& e) {
            if (e.Message().find("daten\\options.cfg") == std::string::npos)
                return 2;
        }
        return 0;
    });
    EXPECT_EQ(code, 0) << "1: no error, 2: message without the file name";
    ::chmod("daten", 0755);
    EXPECT_EQ(ReadBytes("daten/options.cfg"), "level=2\r\n");
}

TEST(Options, DestructorHandsASaveErrorToTheReporter) {
    TempFolder folder;
    WriteBytes("daten/options.cfg", "level=2\r\n");
    ::chmod("daten", 0555);
    ::chmod(folder.Path().c_str(), 0755);
    int code = testing_support::RunUnprivileged([] {
        std::string reported;
        OptionsSaveErrorReporter = [&](const Exception& e) { reported = e.Message(); };
        {
            Options options;
            options.SetInt("level", 0);
        }
        return reported.find("daten\\options.cfg") != std::string::npos ? 0 : 1;
    });
    EXPECT_EQ(code, 0) << "1: the reporter did not get the error naming the file";
    ::chmod("daten", 0755);
    EXPECT_EQ(ReadBytes("daten/options.cfg"), "level=2\r\n");
}

} // namespace
