// The export of the record: RFC 4180 CSV in UTF-8 with a header line, read row by row from the
// record into a new file that replaces the target whole at the end, or leaves it as it was.

#include "learning/CsvExport.h"

#include "platform/Texts.h"
#include "support/AnswerRecord.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::MakeAnswerRecord;
using testing_support::ReadBytes;
using testing_support::RowWatch;
using testing_support::TempFolder;
using testing_support::WriteBytes;

// Given to AnswerLog as its clock in the tests that record their own answers. It never advances,
// so two answers recorded one after the other carry the same second and the expected lines can be
// written out in full.
constexpr std::int64_t December17 = 1797471000; // 2026-12-17 01:30:00 UTC
// Relative to the working folder, like the other paths of these tests. Tests that write through
// AnswerLogFileName read back through this name, so both must lead to the same file.
constexpr const char* Record = "daten/progress.db";
// Fourteen columns, and the answer lines need as many fields: without items, asked_item and
// chosen_item stay empty but keep their commas. The line ends in CRLF, as the answers do.
constexpr const char* Header =
    "answered_at_utc,game,game_kind,level,game_type,column,asked,asked_element,asked_item,"
    "chosen,chosen_element,chosen_item,right,milliseconds\r\n";

// The three answers of MakeAnswerRecord(3), exported without items.
constexpr const char* ThreeAnswers =
    "2026-12-17T01:30:00Z,1,game,Hard,Select Path,Planets,1,\"Sphere 1, Kether\",,1,"
    "\"Sphere 1, Kether\",,1,800\r\n"
    "2026-12-17T01:30:01Z,1,game,Hard,Select Path,Planets,2,\"Sphere 2, Chokmah\",,8,"
    "\"Sphere 8, Hod\",,0,801\r\n"
    "2026-12-17T01:30:02Z,1,game,Hard,Select Path,Planets,3,\"Sphere 3, Binah\",,15,"
    "\"Path 15 (Heh), Chokmah to Tiphareth\",,0,802\r\n";

// The buffer holds seven octal digits and the terminator. Callers mask the mode to 07777 or less,
// so at most four digits arrive and snprintf cuts nothing off.
std::string Octal(mode_t mode) {
    char text[8];
    std::snprintf(text, sizeof text, "%o", static_cast<unsigned>(mode));
    return text;
}

// Every entry under the working folder: a file by its bytes and mode, a link by where it leads,
// a folder by its mode. The journal files a reader of the record may leave beside it are left out.
std::map<std::string, std::string> Entries() {
    // Sorted by name, so two snapshots compare equal whatever order the folder is walked in.
    std::map<std::string, std::string> entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(".")) {
        // Without the leading "./", so that a test can set an expected entry by a plain name such
        // as "other/real.csv".
        const std::string name = entry.path().lexically_relative(".").string();
        if (name.ends_with("-wal") || name.ends_with("-shm"))
            continue;
        // lstat looks at the entry itself, so a dangling link or a link to itself does not have to
        // resolve.
        struct stat st {};
        ::lstat(name.c_str(), &st);
        // Drops the file type bits and keeps the permissions with setuid, setgid and sticky:
        // 0100644 becomes "644".
        const std::string mode = Octal(st.st_mode & 07777);
        // Links have to be sorted out first: is_directory follows a link, and a link to a file
        // would otherwise be recorded by the bytes of the file it leads to.
        if (entry.is_symlink())
            entries[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            entries[name] = "folder " + mode;
        else
            entries[name] = mode + " " + ReadBytes(entry.path());
    }
    return entries;
}

// A new file's entry with `bytes`, in the mode this process gives new files.
std::string NewFile(const std::string& bytes) {
    // The umask can be read only by setting it, so it is 0 for a moment and put back by the next
    // call.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // Has to match how Entries writes a plain file. With a umask of 022, 0666 becomes 0644 and the
    // entry starts with "644 ".
    return Octal(0666 & ~mask) + " " + bytes;
}

// Follows links, unlike Entries. A file that cannot be examined gives 0, which no case expects, so
// a missing file fails the comparison.
mode_t ModeOf(const std::string& file) {
    struct stat st {};
    return ::stat(file.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// For tests that need neither progress, cancelling nor items: the control is dropped on return,
// and with no items given the two item columns stay empty.
ExportResult Export(const std::string& target, std::string& error, const std::string& record = Record) {
    ExportControl control;
    return ExportAnswers(record, target, control, error);
}

TEST(CsvExport, OneQuotedLinePerAnswerInUtf8AfterAHeader) {
    TempFolder folder;
    // A field with a comma or a quote is enclosed in quotes and its inner quotes are doubled, so ,
    // "Noir" turns into , ""Noir"" within the field. The byte 0xE9 of the input comes out as the
    // two UTF-8 bytes C3 A9.
    const std::string expected =
        std::string(Header) +
        "2026-12-17T01:30:00Z,1,retry,Medium,Select Item,\"Caf\xC3\xA9, \"\"Noir\"\"\",15,"
        "\"Path 15 (Heh), Chokmah to Tiphareth\",\"Cr\xC3\xA8me, \"\"Br\xC3\xBBl\xC3\xA9\"\"\",2,"
        "\"Sphere 2, Chokmah\",,0,1234\r\n"
        "2026-12-17T01:30:00Z,1,retry,Medium,Select Item,Planets,6,\"Sphere 6, Tiphareth\",Sun,6,"
        "\"Sphere 6, Tiphareth\",Sun,1,800\r\n";
    // The items of the game's database (Windows-1252): the chosen item of the first answer is unknown.
    const ExportItems items = {{{"Caf\xE9, \"Noir\"", 15}, "Cr\xE8me, \"Br\xFBl\xE9\""},
                               {{"Planets", 6}, "Sun"}};
    {
        // Lives until the end of the block, so the first export runs beside an open log and the
        // second after it is destroyed.
        AnswerLog log(AnswerLogFileName, [] { return December17; });
        ASSERT_EQ(log.Open(), AnswerLog::Opened::Created);
        const std::int64_t game = log.BeginGame({1, 1, 0, "Planets", GameKind::Retry});
        // A column name with a comma, a quote and a Windows-1252 letter (0xE9, e acute).
        ASSERT_TRUE(log.RecordAnswer(game, {"Caf\xE9, \"Noir\"", 15, 2, false, 1234, 1, 1}));
        // Items are looked up by column and number. Planets with 6 is in the list, so Sun fills
        // both item fields here; the first answer chose 2, which its column has no entry for, and
        // that field stays empty.
        ASSERT_TRUE(log.RecordAnswer(game, {"Planets", 6, 6, true, 800, 1, 1}));

        // While the game holds the record open, as when the player exports from the menu.
        ExportControl control;
        std::string error;
        ASSERT_EQ(ExportAnswers(Record, "answers.csv", control, error, items), ExportResult::Written)
            << error;
        EXPECT_EQ(ReadBytes("answers.csv"), expected);
        EXPECT_EQ(control.rowsTotal, 2);
        EXPECT_EQ(control.rowsDone, 2);
    }
    // A record nobody holds open (no journal beside it) reads the same.
    std::string error;
    ExportControl control;
    ASSERT_EQ(ExportAnswers(Record, "again.csv", control, error, items), ExportResult::Written) << error;
    EXPECT_EQ(ReadBytes("again.csv"), expected);
}

TEST(CsvExport, TheFileKeepsItsWordsWhateverTranslatorTheGameHas) {
    TempFolder folder;
    // Puts angle brackets round whatever is translated, so a word that went through the translator
    // would show up in the file as, say, <Hard>.
    texts::SetTranslator([](const char*, const char* source) { return "<" + std::string(source) + ">"; });
    {
        AnswerLog log(AnswerLogFileName, [] { return December17; });
        ASSERT_EQ(log.Open(), AnswerLog::Opened::Created);
        const std::int64_t game = log.BeginGame({2, 0, 0, "Planets", GameKind::Review});
        ASSERT_TRUE(log.RecordAnswer(game, {"Planets", 32, 9, false, 700, 2, 0}));
    }
    std::string error;
    const ExportResult result = Export("answers.csv", error);
    // Taken out before the result is checked: a failed ASSERT returns from the test at once, and
    // the translator would stay set for the tests that follow in this process.
    texts::SetTranslator({});
    ASSERT_EQ(result, ExportResult::Written) << error;
    EXPECT_EQ(ReadBytes("answers.csv"),
              std::string(Header) + "2026-12-17T01:30:00Z,1,review,Hard,Select Path,Planets,32,"
                                    "\"Path 32 (Tau), Yesod to Malkuth\",,9,\"Sphere 9, Yesod\",,0,700\r\n");
}

TEST(CsvExport, AnEmptyRecordGivesTheHeaderAlone) {
    TempFolder folder;
    MakeAnswerRecord(0);
    ExportControl control;
    std::string error;
    ASSERT_EQ(ExportAnswers(Record, "answers.csv", control, error), ExportResult::Written) << error;
    EXPECT_EQ(ReadBytes("answers.csv"), Header);
    EXPECT_EQ(control.rowsTotal, 0);
}

TEST(CsvExport, TheGameKeepsRecordingWhileItRuns) {
    TempFolder folder;
    MakeAnswerRecord(2000);
    AnswerLog log;
    ASSERT_EQ(log.Open(), AnswerLog::Opened::Existing);
    bool recorded = false;
    // Writes through the log's own connection while the export is partway through its rows. If row
    // 1000 were not reached, recorded would stay false, so the check below also shows that the
    // callback ran.
    RowWatch watch([&](std::int64_t row) {
        if (row == 1000)
            recorded = log.RecordAnswer(1, {"Planets", 5, 5, true, 700, 2, 0});
    });
    ExportControl control;
    std::string error;
    ASSERT_EQ(ExportAnswers(Record, "answers.csv", control, error), ExportResult::Written) << error;
    EXPECT_TRUE(recorded) << log.LastError();
    const std::string csv = ReadBytes("answers.csv");
    // The header and 2000 answers make 2001 line ends. Had the answer added at row 1000 got in,
    // there would be 2002.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 2001) << "the answers as they were when it began";
    EXPECT_EQ(control.rowsTotal, 2000);
    // The same number for another reason: 2000 answers from the start and the one recorded during
    // the export, with no header.
    EXPECT_EQ(log.AnswersOf(1).size(), 2001u);
}

TEST(CsvExport, ACancelledExportLeavesTheOldFileByteForByte) {
    // The row of the answers being read when the export is cancelled; 0: before it starts.
    for (const int cancelAt : {0, 1, 700}) {
        SCOPED_TRACE("cancelled at row " + std::to_string(cancelAt));
        TempFolder folder;
        MakeAnswerRecord(2000);
        WriteBytes("answers.csv", "the old export\r\n");
        // Differs from the 0644 a new file gets under a umask of 022, so a file put in its place
        // with default permissions would show in Entries.
        fs::permissions("answers.csv", fs::perms(0640));
        const auto before = Entries();

        ExportControl control;
        // Case 0 is cancelled through this line alone. The watch serves the other cases, as rows
        // count from 1.
        control.cancel = cancelAt == 0;
        RowWatch watch([&](std::int64_t row) {
            if (row == cancelAt)
                control.cancel = true;
        });
        std::string error;
        EXPECT_EQ(ExportAnswers(Record, "answers.csv", control, error), ExportResult::Cancelled) << error;
        EXPECT_EQ(Entries(), before) << "the old file as it was, and no other file";
        // The row on which the cancel arrives is not counted: at row 700, 699 are done, and at row
        // 1 none. For case 0, max turns -1 into 0.
        EXPECT_EQ(control.rowsDone, std::max(0, cancelAt - 1)) << "stops at the row it is cancelled on";
        // Cancelled before the start, the export ends without having set the total. In the other
        // cases the total is known by the first row.
        EXPECT_EQ(control.rowsTotal, cancelAt == 0 ? 0 : 2000);
    }
}

TEST(CsvExport, ALinkStaysALinkAndTheFileItLeadsToIsReplaced) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> links; // link, what it names
        const char* target;                                     // where the export is asked to go
        const char* replaced;                                   // the file written
    };
    // A relative link counts from the folder it lies in: "../other/real.csv" inside links is
    // other/real.csv. Taken from the working folder, it would lead out of the temporary folder.
    const Case cases[] = {
        {"a link to a file", {{"answers.csv", "other/real.csv"}}, "answers.csv", "other/real.csv"},
        {"a dangling link", {{"answers.csv", "other/new.csv"}}, "answers.csv", "other/new.csv"},
        {"a chain of links",
         {{"answers.csv", "hop.csv"}, {"hop.csv", "other/real.csv"}},
         "answers.csv",
         "other/real.csv"},
        {"a link relative to its own folder",
         {{"links/answers.csv", "../other/real.csv"}},
         "links/answers.csv",
         "other/real.csv"},
        {"an absolute link", {{"answers.csv", "@/other/real.csv"}}, "answers.csv", "other/real.csv"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MakeAnswerRecord(3);
        // Made in every case, so the folder "other" exists for the dangling link too. There
        // real.csv has to keep its "old" while new.csv appears beside it.
        WriteBytes("other/real.csv", "old");
        fs::create_directories("links");
        for (const auto& [link, to] : c.links) {
            // The temporary folder's path is known only at run time, so "@" marks its place:
            // "@/other/real.csv" becomes that path followed by "/other/real.csv".
            const std::string text = to[0] == '@' ? folder.Path().string() + (to + 1) : to;
            fs::create_symlink(text, link);
        }
        auto expected = Entries();
        // The one entry allowed to change. A link overwritten by a file, or a leftover temporary
        // file, would make the maps differ.
        expected[c.replaced] = NewFile(std::string(Header) + ThreeAnswers);

        std::string error;
        ASSERT_EQ(Export(c.target, error), ExportResult::Written) << error;
        EXPECT_EQ(Entries(), expected) << "the links as they were, the file they lead to replaced";
    }
}

TEST(CsvExport, AReplacedFileKeepsItsModeAndANewOneFollowsTheUmask) {
    struct Case {
        mode_t existing; // 0: no file yet
        mode_t umask;
        mode_t expected;
    };
    // With 0640 under 077, applying the umask would give 0600, so the mode has to come from the
    // old file. The 0444 case shows that a read-only file is replaced as well. With no old file,
    // 0666 less the umask holds: 002 gives 0664.
    const Case cases[] = {
        {0600, 022, 0600}, {0640, 077, 0640}, {0664, 022, 0664}, {0444, 022, 0444},
        {0, 022, 0644},    {0, 077, 0600},    {0, 002, 0664},
    };
    using Writer = std::function<bool(const std::string&, std::string&)>;
    // Both ways of writing go through the same table, so a change to the mode handling of one of
    // them alone shows up here.
    const std::pair<const char*, Writer> writers[] = {
        {"ExportAnswers", [](const std::string& file,
                             std::string& error) { return Export(file, error) == ExportResult::Written; }},
        {"WriteAtomically",
         [](const std::string& file, std::string& error) { return WriteAtomically(file, "a,b\r\n", error); }},
    };
    for (const auto& [writer, write] : writers) {
        for (const Case& c : cases) {
            // to_string prints decimal: a failure with 0640 under 022 reads "existing 416, umask
            // 18".
            SCOPED_TRACE(std::string(writer) + ": existing " + std::to_string(c.existing) + ", umask " +
                         std::to_string(c.umask));
            TempFolder folder;
            MakeAnswerRecord(3);
            if (c.existing) {
                // The mode is set by chmod after the file is made, because the umask would take
                // bits away at creation.
                WriteBytes("answers.csv", "old");
                ::chmod("answers.csv", c.existing);
            }
            // Changed around the write alone, after the record is made, and put back before the
            // ASSERT can leave the test.
            const mode_t previous = ::umask(c.umask);
            std::string error;
            const bool written = write("answers.csv", error);
            ::umask(previous);
            ASSERT_TRUE(written) << error;
            EXPECT_EQ(ModeOf("answers.csv"), c.expected);
        }
    }
}

TEST(CsvExport, AReplacedFileKeepsItsOwner) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser can give a file to another user";
    TempFolder folder;
    MakeAnswerRecord(3);
    WriteBytes("answers.csv", "old");
    // A file newly created by the superuser would normally belong to user 0, so the ids below can
    // match only if the owner is carried over to the replacement.
    ASSERT_EQ(::chown("answers.csv", 65534, 65534), 0);
    std::string error;
    ASSERT_EQ(Export("answers.csv", error), ExportResult::Written) << error;
    struct stat st {};
    ASSERT_EQ(::stat("answers.csv", &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65534u);
}

TEST(CsvExport, AnyNameTheFolderTakesWorks) {
    // The long names have 250 and 255 bytes, the latter the longest most Linux file systems take.
    // A temporary name formed by adding to the target's would not fit. The last name holds a
    // comma, quotes, a line break and a two-byte letter.
    for (const std::string& name :
         {std::string(246, 'a') + ".csv", std::string(251, 'b') + ".csv", std::string(".hidden.csv"),
          std::string("-dash, \"quotes\"\nand \xC3\xBC.csv")}) {
        // Shows the length in place of the name: 250, 255, 11 or 26.
        SCOPED_TRACE(name.size());
        TempFolder folder;
        MakeAnswerRecord(3);
        auto expected = Entries();
        expected[name] = NewFile(std::string(Header) + ThreeAnswers);
        std::string error;
        ASSERT_EQ(Export(name, error), ExportResult::Written) << error;
        EXPECT_EQ(Entries(), expected);
    }
}

TEST(CsvExport, FailuresNameThePathAndTheReasonAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        // Runs inside the temporary folder after the record and old.csv are made, and before the
        // snapshot, so what it creates counts as already there.
        std::function<void()> setUp;
        const char* record;
        const char* target;
        // Every piece has to occur in the error. Reasons come from strerror, so they follow the
        // wording of the system the test runs on.
        std::vector<std::string> told; // what the error says
    };
    const Case cases[] = {
        {"no record", [] {}, "daten/none.db", "answers.csv", {"daten/none.db", std::strerror(ENOENT)}},
        {"a record that is a folder", [] {}, "daten", "answers.csv", {"daten", "not a file"}},
        {"a text file for a record",
         [] { WriteBytes("daten/notes.db", "These are notes, not a record of answers.\n"); },
         "daten/notes.db",
         "answers.csv",
         {"daten/notes.db is not a record of answers"}},
        {"a database of something else",
         [] {
             sqlite3* db = nullptr;
             // Opening creates the file and the CREATE TABLE makes it a real database. Unlike the
             // text file it can be read as SQLite, and it fails on the absent table, hence "no
             // such table" in the error.
             sqlite3_open("daten/other.db", &db);
             sqlite3_exec(db, "CREATE TABLE other (x)", nullptr, nullptr, nullptr);
             sqlite3_close(db);
         },
         "daten/other.db",
         "answers.csv",
         {"daten/other.db is not a record of answers", "no such table"}},
        {"no folder for the file", [] {}, Record, "missing/answers.csv", {"missing", std::strerror(ENOENT)}},
        {"a folder in the file's place",
         [] { fs::create_directory("answers.csv"); },
         Record,
         "answers.csv",
         {"answers.csv", std::strerror(EISDIR)}},
        {"a link to itself",
         [] { fs::create_symlink("loop.csv", "loop.csv"); },
         Record,
         "loop.csv",
         {"loop.csv", std::strerror(ELOOP)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        MakeAnswerRecord(3);
        WriteBytes("old.csv", "old");
        c.setUp();
        const auto before = Entries();
        std::string error;
        EXPECT_EQ(Export(c.target, error, c.record), ExportResult::Failed);
        for (const std::string& text : c.told)
            EXPECT_NE(error.find(text), std::string::npos) << error;
        EXPECT_EQ(Entries(), before);
    }
}

TEST(CsvExport, AFolderThatCannotBeWrittenIsNamedAndKeepsItsFile) {
    TempFolder folder;
    MakeAnswerRecord(3);
    WriteBytes("locked/answers.csv", "old");
    // Everyone may read the record (and put its journal index beside it); no one may write the folder.
    fs::permissions(folder.Path(), fs::perms(0755));
    fs::permissions("daten", fs::perms(0777));
    // Without write permission on the folder no file can be created or renamed in it, even though
    // its files can be read.
    fs::permissions("locked", fs::perms(0555));
    // Taken after the permissions are set, since the modes are part of the snapshot.
    const auto before = Entries();
    // Permission bits do not hold back the superuser, so the export has to run without privileges
    // to fail. The outcome comes back as a number, which is checked outside.
    const int code = testing_support::RunUnprivileged([] {
        std::string error;
        if (Export("locked/answers.csv", error) != ExportResult::Failed)
            return 1;
        if (error.find("locked") != std::string::npos &&
            error.find(std::strerror(EACCES)) != std::string::npos)
            return 0;
        // The number cannot carry the text, so the error is printed here.
        std::cerr << error << "\n";
        return 2;
    });
    EXPECT_EQ(code, 0) << "1: written anyway, 2: the error names neither the folder nor the reason";
    EXPECT_EQ(Entries(), before);
}

TEST(CsvExport, AWriteThatFailsMidwayLeavesTheOldFile) {
    TempFolder folder;
    // A line takes about 100 bytes, so 5000 answers come to some 500,000 against a limit of
    // 65,536. The record is built before the limit is set, as the limit applies to whatever file
    // the process writes.
    MakeAnswerRecord(5000);
    WriteBytes("answers.csv", "old");
    const auto before = Entries();
    // Files may grow to 64 KiB only, far less than the export needs.
    rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    // Only the soft limit is lowered. The hard one stays, so that the old value can be set again
    // without privileges.
    const rlimit small{64 * 1024, limit.rlim_max};
    // Writing past the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets
    // the write fail with EFBIG, the reason the error must give. This has to come before the limit
    // is lowered.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string error;
    const ExportResult result = Export("answers.csv", error);
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // Both the limit and the signal are back to normal before the checks, so a failure report is
    // not written under the limit.
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(result, ExportResult::Failed);
    EXPECT_NE(error.find("answers.csv: " + std::string(std::strerror(EFBIG))), std::string::npos) << error;
    EXPECT_EQ(Entries(), before);
}

TEST(CsvExport, TheFileIsReplacedWholeOrLeftAsItWas) {
    TempFolder folder;
    WriteBytes("answers.csv", "old");
    std::string error;
    ASSERT_TRUE(WriteAtomically("answers.csv", "new,text\r\n", error)) << error;
    EXPECT_EQ(ReadBytes("answers.csv"), "new,text\r\n");
    // No record is made in this test, so answers.csv is the one entry that may be in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("."))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file left behind";

    // A folder the file cannot be written into: an error that names it, nothing changed.
    EXPECT_FALSE(WriteAtomically("missing/answers.csv", "x", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    // The missing folder must not be created on the way to the failure.
    EXPECT_FALSE(std::filesystem::exists("missing"));
}

} // namespace
