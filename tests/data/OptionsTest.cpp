/*
 * Checks the settings store by writing daten/options.cfg as raw bytes, constructing Options on it
 * and comparing the values it returns and the bytes it leaves behind. The TempFolder comes first
 * because the paths are relative to the working folder, and the file must exist before Options is
 * constructed, as a missing one raises EFOpenError. Destroying Options saves its changes, so tests
 * that compare saved bytes close an inner block before reading the file. Two tests take write
 * permission away to see how a failed save is reported.
 */
#include "data/Options.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using namespace std::string_literals;

namespace {

TEST(Options, ReadsTheFirstLineWhoseKeyIsTheName) {
    TempFolder folder;
    WriteBytes("daten/options.cfg", "# settings\r\nlevelX=2\r\nlevel=1\r\nsound=5\r\nname=a\\=b\\\\c\r\n"
                                    "bad=12x\r\nneg=-3\r\nempty=\r\nbig=99999999999\r\ntime=1=extra\r\n"
                                    "shade\r\nshade\\=1\r\ndebug =1\r\nlevel=2\r\n");
    Options options;
    // Unusable values read as 0: "12x", the empty one and 99999999999, which overflows an int. So
    // do "shade", whose only "=" is escaped, and "debug", whose stored key ends in a blank. The
    // first "level" line wins over the later one.
    const std::vector<std::pair<std::string, int>> ints = {
        {"level", 1},   {"sound", 5}, {"bad", 0},   {"neg", -3},  {"empty", 0}, {"big", 0},
        {"missing", 0}, {"name", 0},  {"Sound", 0}, {"shade", 0}, {"debug", 0}, {"lev", 0},
    };
    for (const auto& [key, value] : ints)
        EXPECT_EQ(options.GetInt(key), value) << key;
    EXPECT_EQ(options.GetText("name"), "a=b\\c");
    EXPECT_EQ(options.GetText("time"), "1=extra");
    EXPECT_EQ(options.GetText("missing"), "");
}

TEST(Options, LinesThatOnlyBeginWithASettingsNameStayAsTheyAre) {
    TempFolder folder;
    WriteBytes("daten/options.cfg", "soundcard=hw:0\r\ntimeout=30\r\nlevelname=Adept\r\nlevel\r\nsound=5\r\n"
                                    "level=1\r\n");
    {
        Options options;
        EXPECT_EQ(options.GetInt("sound"), 5);
        EXPECT_EQ(options.GetInt("level"), 1);
        EXPECT_EQ(options.GetInt("time"), 0);
        options.SetInt("sound", 3);
        options.SetInt("level", 2);
        options.SetInt("time", 1);
    }
    // No line has the exact key "time", so "time=1" is appended instead of overwriting
    // "timeout=30". The bare "level" line has no separator and is passed over too.
    EXPECT_EQ(ReadBytes("daten/options.cfg"), "soundcard=hw:0\r\ntimeout=30\r\nlevelname=Adept\r\nlevel\r\n"
                                              "sound=3\r\nlevel=2\r\ntime=1\r\n");
}

TEST(Options, MarkedUtf8FileReadsRightAndIsSavedAsWindows1252) {
    TempFolder folder;
    // The literal is split before "e" because a hex escape takes in as many hex digits as follow,
    // and "e" is one.
    WriteBytes("daten/options.cfg", "\xef\xbb\xbfsound=5\r\n# Gr\xc3\xb6\xc3\x9f"
                                    "e \xe2\x82\xac\r\nlevel=2\r\n");
    {
        Options options;
        EXPECT_EQ(options.GetInt("sound"), 5);
        EXPECT_EQ(options.GetInt("level"), 2);
        options.SetInt("sound", 4);
    }
    EXPECT_EQ(ReadBytes("daten/options.cfg"), "sound=4\r\n# Gr\xf6\xdf"
                                              "e \x80\r\nlevel=2\r\n");
}

TEST(Options, ZeroByteKeepsEveryLineAfterIt) {
    TempFolder folder;
    // The s suffix keeps the zero byte; a plain literal would end the string at "# a".
    const std::string before = "sound=5\r\n# a\0b\r\nlevel=2\r\nshade=1\r\n"s;
    WriteBytes("daten/options.cfg", before);
    {
        Options options;
        EXPECT_EQ(options.GetInt("level"), 2);
        EXPECT_EQ(options.GetInt("shade"), 1);
        options.SetInt("level", 2);
    }
    EXPECT_EQ(ReadBytes("daten/options.cfg"), before);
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
    // Only the field after the key changes, so "=extra" survives. The bare LF ends become CR LF,
    // and the last line gains one before new keys are appended.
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
    // Root ignores the 0555 mode, so the save has to run without privileges to fail.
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
        // The reporter writes to a local by reference, so Options must be destroyed in the inner
        // block while "reported" still exists, and before it is searched.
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
