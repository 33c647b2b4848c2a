/*
 * Checks HighScoreStore against real files in a temporary folder, from loading through ranking to
 * the bytes on disk. A game's path runs through four calls in order: PrepareTable picks a group
 * and lists its entries, SubmitScore ranks a result in that list, ConfirmName puts it into
 * allScores, and Save writes allScores to daten/hiScore.txt. The relative paths rely on a
 * TempFolder being alive, so tests declare it before the store, which is then destroyed first.
 * Keys such as L2G1C000T1R00 carry level, game type, start column, time mode and zero-based rank.
 */
#include "scores/HighScoreStore.h"

#include "platform/Exceptions.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::ReadBytes;
using testing_support::RunUnprivileged;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using namespace std::string_literals;

namespace fs = std::filesystem;

// Ends the last line with a break too, so the result can be compared directly with a whole saved
// file or with Text(). An empty list gives an empty string.
std::string CrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The lines of group `group` holding `points`, best first, named N0, N1, ...
std::vector<std::string> GroupLines(const std::string& group, const std::vector<int>& points) {
    std::vector<std::string> lines;
    // The fixed "R0" leaves room for one rank digit, so this works for at most ten values. Points
    // are written in the order given, so callers must pass them descending: {20, 18} for
    // L0G0C000T0 gives L0G0C000T0R00=20=N0 and L0G0C000T0R01=18=N1.
    for (size_t rank = 0; rank < points.size(); ++rank)
        lines.push_back(group + "R0" + std::to_string(rank) + "=" + std::to_string(points[rank]) + "=N" +
                        std::to_string(rank));
    return lines;
}

void WriteScoreFile(const std::vector<std::string>& lines) {
    WriteBytes("daten/hiScore.txt", CrLf(lines));
}

TEST(HighScoreStore, FirstScoreEntersAtTheTopOfAnEmptyTable) {
    TempFolder folder;
    fs::create_directory("daten");
    HighScoreStore store;
    // No score file exists at this point, and that counts as an empty table, not as a load error.
    EXPECT_TRUE(store.loadError.empty());
    store.PrepareTable(0, 0, 0, 4, false);
    EXPECT_EQ(store.timeKeyPrefix, "L0G0C000T0");

    EXPECT_FALSE(store.SubmitScore(0, 0, 10)); // the reset at the start of a game
    EXPECT_EQ(store.scoreText, "");
    ASSERT_TRUE(store.SubmitScore(5, 0, 10));
    // Ranks count from 0 but places from 1, so newRank 0 is what PlacePoints and PlaceName show as
    // place 1. Their first argument is the time mode. Until a name is confirmed, the new entry
    // shows dots, while an unused place shows 0 points and dashes.
    EXPECT_EQ(store.newRank, 0);
    EXPECT_EQ(store.scoreText, "5");
    EXPECT_EQ(store.PlacePoints(0, 1), "5");
    EXPECT_EQ(store.PlaceName(0, 1), "............");
    EXPECT_EQ(store.PlacePoints(0, 2), "0");
    EXPECT_EQ(store.PlaceName(0, 2), "  ---    ");
    EXPECT_EQ(store.allScores.Count(), 0) << "nothing is stored before the name is confirmed";

    store.ConfirmName("Ann");
    EXPECT_EQ(store.PlaceName(0, 1), "Ann");
    EXPECT_EQ(store.allScores.Text(), "L0G0C000T0R00=5=Ann\r\n");
    store.Save();
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"), "L0G0C000T0R00=5=Ann\r\n");
}

TEST(HighScoreStore, UnconfirmedEntryIsGoneAtTheNextPrepare) {
    TempFolder folder;
    WriteScoreFile({"L0G0C000T0R00=4=Eva"});
    HighScoreStore store;
    store.PrepareTable(0, 0, 0, 1, false);
    ASSERT_TRUE(store.SubmitScore(9, 0, 10));
    // Preparing again rebuilds the list from allScores, which holds no trace of the 9 because
    // ConfirmName was not called. The list therefore goes back to Eva's 4 alone.
    store.PrepareTable(0, 0, 0, 1, false);
    EXPECT_EQ(store.currentList->Text(), "4=Eva\r\n");
    EXPECT_EQ(store.allScores.Text(), "L0G0C000T0R00=4=Eva\r\n");
}

TEST(HighScoreStore, ScoreMustBeatTheNinthPlace) {
    TempFolder folder;
    WriteScoreFile(GroupLines("L0G0C000T0", {20, 18, 16, 14, 12, 11, 10, 9, 7}));
    HighScoreStore store;
    store.PrepareTable(0, 0, 0, 1, false);
    // With nine places taken, the threshold is the ninth score. Equalling it is not enough: 7 is
    // refused and leaves the list alone, while 8 takes rank 8 and pushes the old 7 out, so the
    // count stays at nine.
    EXPECT_EQ(store.entryThreshold, 7);

    EXPECT_FALSE(store.SubmitScore(7, 0, 20));
    EXPECT_EQ(store.scoreText, "");
    EXPECT_EQ(store.currentList->Count(), 9);

    ASSERT_TRUE(store.SubmitScore(8, 0, 20));
    EXPECT_EQ(store.newRank, 8);
    EXPECT_EQ(store.currentList->Count(), 9);
    EXPECT_EQ(store.currentList->Line(8), "8=............");
    store.ConfirmName("Neu");
    EXPECT_EQ(store.allScores.GetKeyField("L0G0C000T0R08", 0), "8=Neu");
    // The entry that was pushed out must not survive under a tenth rank key, where it would remain
    // in the file.
    EXPECT_EQ(store.allScores.FindKeyLine("L0G0C000T0R09", 0), -1);
    EXPECT_EQ(store.allScores.Count(), 9);

    // A better score pushes the places below it down by one rank.
    store.PrepareTable(0, 0, 0, 1, false);
    // 19 lands between 20 and 18 at rank 1. The old ranks 1 to 7 each move down one, and Neu's 8
    // drops off the end.
    ASSERT_TRUE(store.SubmitScore(19, 0, 20));
    store.ConfirmName("Top");
    EXPECT_EQ(store.allScores.Text(),
              CrLf({"L0G0C000T0R00=20=N0", "L0G0C000T0R01=19=Top", "L0G0C000T0R02=18=N1",
                    "L0G0C000T0R03=16=N2", "L0G0C000T0R04=14=N3", "L0G0C000T0R05=12=N4",
                    "L0G0C000T0R06=11=N5", "L0G0C000T0R07=10=N6", "L0G0C000T0R08=9=N7"}));
}

TEST(HighScoreStore, EqualScoreRanksBelowAndCurScoreHoldsTheGroup) {
    TempFolder folder;
    WriteScoreFile({"L2G1C000T1R00=10=Ann", "L2G1C000T1R01=5=Bo"});
    HighScoreStore store;
    store.PrepareTable(1, 2, 1, 1, true);
    // A tie goes below the entry that was there first, so the second 10 gets rank 1 and Bo moves
    // to rank 2. The file curScore is already written here, before the name is known, which is why
    // it holds the dots.
    ASSERT_TRUE(store.SubmitScore(10, 0, 156));
    EXPECT_EQ(store.newRank, 1);
    EXPECT_EQ(ReadBytes("curScore"), "10=Ann\r\n10=............\r\n5=Bo\r\n");
    store.ConfirmName("Cy");
    EXPECT_EQ(store.allScores.Text(),
              CrLf({"L2G1C000T1R00=10=Ann", "L2G1C000T1R01=10=Cy", "L2G1C000T1R02=5=Bo"}));
}

// The time bonus is added only when at least nine tenths of the questions are right: none in mode
// 0, half the seconds left in mode 1, all of them in mode 2. Halving rounds down, so 18 points
// with 31 s in mode 1 give 18 + 15 = 33. The limit is not rounded down: nine tenths of 93 is 83.7,
// so 83 gets nothing while 84 gets 84 + 20 = 104. Likewise 156 questions need 141, not 140.
TEST(HighScoreStore, TimeBonusNeedsNineTenthsRight) {
    struct Case {
        int timeMode, points, timeLeft, questions, score;
    };
    const Case cases[] = {
        {1, 18, 30, 20, 33}, {2, 18, 30, 20, 48},  {1, 17, 30, 20, 17},   {2, 17, 30, 20, 17},
        {0, 18, 30, 20, 18}, {0, 20, 30, 20, 20},  {1, 18, 31, 20, 33},   {2, 9, 5, 10, 14},
        {1, 9, 5, 10, 11},   {2, 4, 5, 5, 4},      {2, 5, 5, 5, 10},      {2, 0, 0, 20, 0},
        {1, 83, 40, 93, 83}, {1, 84, 40, 93, 104}, {2, 140, 9, 156, 140}, {2, 141, 9, 156, 150},
    };
    TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.timeMode) + ", " + std::to_string(c.points) + " of " +
                     std::to_string(c.questions) + ", " + std::to_string(c.timeLeft) + " s left");
        HighScoreStore store;
        store.PrepareTable(0, 0, c.timeMode, 1, false);
        // A total of 0 is refused even by an empty table. No name is confirmed or saved in this
        // loop, so each new store starts empty despite the shared folder.
        EXPECT_EQ(store.SubmitScore(c.points, c.timeLeft, c.questions), c.score > 0);
        EXPECT_EQ(store.score, c.score);
    }
}

TEST(HighScoreStore, NameIsStoredEscapedAndShownAsTyped) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    // Both "=" and the backslash get a backslash in front, since "=" separates the fields of a
    // line. Escaping the backslash as well keeps a typed p\=q distinct from an escaped p=q: it is
    // stored as p\\\=q. The empty name must come back empty, not as the dashes of an unused place.
    const Case cases[] = {
        {"a=b\\c", "a\\=b\\\\c"}, {"=", "\\="}, {"end\\", "end\\\\"}, {"p\\=q", "p\\\\\\=q"}, {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        TempFolder folder;
        fs::create_directory("daten");
        {
            HighScoreStore store;
            store.PrepareTable(0, 0, 2, 1, false);
            ASSERT_TRUE(store.SubmitScore(7, 0, 10));
            store.ConfirmName(c.typed);
            EXPECT_EQ(store.allScores.GetKeyField("L0G0C000T2R00", 0), std::string("7=") + c.stored);
            store.Save();
        }
        // A second store has only the saved file to go by, so this checks reading and unescaping
        // rather than what the first one kept in memory.
        HighScoreStore reread;
        reread.PrepareTable(0, 0, 2, 1, false);
        EXPECT_EQ(reread.PlacePoints(2, 1), "7");
        EXPECT_EQ(reread.PlaceName(2, 1), c.typed);
    }
}

TEST(HighScoreStore, StartColumnSeparatesEasyGroupsOnlyWhenAsked) {
    struct Case {
        int gameType, level, column;
        bool separate;
        const char* keyPrefix;
        int entries; // of the file below, in the prepared time mode 0 group
    };
    // The column enters the key only at level 0 and only when separation is asked for; otherwise
    // it is 000. Level 1 with column 3 thus still gives L1G0C000, while game type 1 at level 0
    // keeps C012.
    const Case cases[] = {
        {0, 0, 2, true, "L0G0C002", 2}, {0, 0, 3, true, "L0G0C003", 1},  {0, 0, 3, false, "L0G0C000", 0},
        {0, 1, 3, true, "L1G0C000", 1}, {1, 2, 12, true, "L2G1C000", 0}, {1, 0, 12, true, "L0G1C012", 0},
    };
    TempFolder folder;
    WriteScoreFile({"L0G0C002T0R00=9=A", "L0G0C002T0R01=3=B", "L0G0C003T0R00=5=C", "L1G0C000T0R00=6=D",
                    "L0G0C002T1R00=4=E"});
    // One store serves all cases, so the counts also show that PrepareTable clears the previous
    // group's lists: 2 entries, then 1, then 0.
    HighScoreStore store;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyPrefix);
        store.PrepareTable(c.gameType, c.level, 0, c.column, c.separate);
        EXPECT_EQ(store.keyPrefix, c.keyPrefix);
        EXPECT_EQ(store.timeKeyPrefix, std::string(c.keyPrefix) + "T0");
        EXPECT_EQ(store.timeLists[0].Count(), c.entries);
    }

    // The three time modes of one group side by side; the game's own mode is the current one.
    store.PrepareTable(0, 0, 1, 2, true);
    EXPECT_EQ(store.timeLists[0].Count(), 2);
    EXPECT_EQ(store.timeLists[1].Text(), "4=E\r\n");
    EXPECT_EQ(store.timeLists[2].Count(), 0);
    // The current list is the prepared mode's element of timeLists itself, not a copy, so a
    // submitted score shows up in both.
    EXPECT_EQ(store.currentList, &store.timeLists[1]);
    ASSERT_TRUE(store.SubmitScore(2, 0, 20));
    store.ConfirmName("F");
    EXPECT_EQ(store.allScores.GetKeyField("L0G0C002T1R01", 0), "2=F");
}

TEST(HighScoreStore, RanksAfterAGapAreNotRead) {
    TempFolder folder;
    WriteScoreFile({"L0G0C000T0R00=9=A", "L0G0C000T0R01=8=B", "L0G0C000T0R03=2=D"});
    HighScoreStore store;
    store.PrepareTable(0, 0, 0, 1, false);
    // Reading stops at the first missing rank, so D at R03 stays hidden behind the absent R02.
    EXPECT_EQ(store.currentList->Count(), 2);
    ASSERT_TRUE(store.SubmitScore(5, 0, 10));
    EXPECT_EQ(store.newRank, 2);
    store.ConfirmName("C");
    // The new key is appended after the three lines already loaded, as order is only restored on
    // saving. It also fills the gap, so the next PrepareTable reaches D.
    EXPECT_EQ(store.allScores.Line(3), "L0G0C000T0R02=5=C");

    store.PrepareTable(0, 0, 0, 1, false);
    EXPECT_EQ(store.currentList->Text(), "9=A\r\n8=B\r\n5=C\r\n2=D\r\n");
}

TEST(HighScoreStore, RankLinesAreWrittenWholeSoNoOldFieldLeaks) {
    TempFolder folder;
    // Hand-edited: extra fields behind Ann, an unescaped "=" in Bo's name.
    WriteScoreFile({"L0G0C000T0R00=20=Ann=extra=more", "L0G0C000T0R01=9=Bo=b", "L0G0C000T0R02=5=Cy"});
    HighScoreStore store;
    store.PrepareTable(0, 0, 0, 1, false);
    // Points and name are the first two fields after the key, and an unescaped "=" ends the name,
    // so Bo=b reads as Bo. When Dee moves the others down, their lines are replaced whole;
    // changing only the first fields would leave "extra=more" behind Dee at R00.
    EXPECT_EQ(store.currentList->Text(), "20=Ann\r\n9=Bo\r\n5=Cy\r\n");
    ASSERT_TRUE(store.SubmitScore(30, 0, 40));
    store.ConfirmName("Dee");
    EXPECT_EQ(store.allScores.Text(), CrLf({"L0G0C000T0R00=30=Dee", "L0G0C000T0R01=20=Ann",
                                            "L0G0C000T0R02=9=Bo", "L0G0C000T0R03=5=Cy"}));
}

TEST(HighScoreStore, ZeroBytesAndAUtf8MarkLoseNoEntry) {
    struct Case {
        const char* name;
        std::string file;
        std::vector<std::string> shown; // names of places 1, 2, 3 of group L0G0C000T0
        std::string saved;
    };
    // The s suffix keeps the text after a 0 byte, where a plain literal would end. The last case
    // has no such byte and needs none. There the mark is dropped and the UTF-8 text becomes
    // single-byte: ü turns into FC, the euro sign into 80, and the Hebrew letter, which has no
    // code there, into a question mark.
    const std::vector<Case> cases = {
        {"0 byte in a name",
         "L0G0C000T0R00=12=A\0nn\r\nL0G0C000T0R01=7=Bob\r\nL2G1C000T2R00=30=Eve\r\n"s,
         {"A\0nn"s, "Bob", "  ---    "},
         "L0G0C000T0R00=12=A\0nn\r\nL0G0C000T0R01=7=Bob\r\nL2G1C000T2R00=30=Eve\r\n"s},
        {"0 byte in a line of its own",
         "L0G0C000T0R00=12=Ann\r\n\0\r\nL0G0C000T0R01=7=Bob\r\n"s,
         {"Ann", "Bob", "  ---    "},
         "\0\r\nL0G0C000T0R00=12=Ann\r\nL0G0C000T0R01=7=Bob\r\n"s},
        {"UTF-8 with a mark",
         "\xef\xbb\xbfL0G0C000T0R00=12=J\xc3\xbcrgen\r\nL0G0C000T0R01=7=\xe2\x82\xac\xd7\x90\r\n",
         {"J\xfcrgen", "\x80?", "  ---    "},
         "L0G0C000T0R00=12=J\xfcrgen\r\nL0G0C000T0R01=7=\x80?\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        WriteBytes("daten/hiScore.txt", c.file);
        HighScoreStore store;
        store.PrepareTable(0, 0, 0, 1, false);
        for (int place = 1; place <= 3; ++place)
            EXPECT_EQ(store.PlaceName(0, place), c.shown[static_cast<size_t>(place - 1)]) << place;
        store.Save();
        EXPECT_EQ(ReadBytes("daten/hiScore.txt"), c.saved);
    }
}

TEST(HighScoreStore, SaveSortsEveryLineRegardlessOfCaseWithCrLf) {
    TempFolder folder;
    // Bare line feeds are accepted on input but saved as CR LF. Sorting by byte value would put
    // Zeta before alpha, so the expected order depends on ignoring case. Lines that are not scores
    // are kept and sorted along with the rest.
    WriteBytes("daten/hiScore.txt", "Zeta\nL1G0C000T0R00=4=Max\nalpha=1\nL0G0C000T0R00=6=Eva\nmid\n");
    HighScoreStore store;
    store.PrepareTable(0, 0, 0, 1, false);
    ASSERT_TRUE(store.SubmitScore(3, 0, 10));
    store.ConfirmName("Ina");
    store.Save();
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"), CrLf({"alpha=1", "L0G0C000T0R00=6=Eva", "L0G0C000T0R01=3=Ina",
                                                    "L1G0C000T0R00=4=Max", "mid", "Zeta"}));
}

TEST(HighScoreStore, FailedWritesRaiseAndKeepTheOldFile) {
    TempFolder folder;
    const std::string old = CrLf(GroupLines("L0G0C000T0", {20, 18, 16, 14, 12, 11, 10, 9, 7}));
    WriteBytes("daten/hiScore.txt", old);
    fs::permissions("daten", fs::perms(0555));
    fs::permissions(folder.Path(), fs::perms(0555));

    // Permission bits do not stop a privileged user, so the store has to run without such rights
    // for the writes to fail. Each nonzero result names the step that went wrong.
    const int result = RunUnprivileged([] {
        HighScoreStore store;
        if (!store.loadError.empty())
            return 1;
        store.PrepareTable(0, 0, 0, 1, false);
        try {
            store.SubmitScore(15, 0, 20); // "curScore" cannot be written
            return 2;
        } catch (const EFCreateError&) {
        }
        // The list is updated before curScore is written, so the entry is in place despite the
        // exception: 15 ranks behind 20, 18 and 16, and the old ninth place is gone.
        if (store.currentList->Count() != 9 || store.newRank != 3)
            return 3;
        try {
            store.Save();
            return 4;
        } catch (const EFCreateError&) {
        }
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"), old);
    EXPECT_FALSE(fs::exists("curScore"));
    // Exactly one entry in the folder means the failed save left no partial or temporary file
    // beside the old one.
    EXPECT_EQ(std::distance(fs::directory_iterator("daten"), fs::directory_iterator()), 1);
}

TEST(HighScoreStore, UnreadableFileIsNeverSavedOver) {
    TempFolder folder;
    const std::string old = "L0G0C000T0R00=6=Eva\r\n";
    WriteBytes("daten/hiScore.txt", old);
    fs::permissions("daten/hiScore.txt", fs::perms::none);
    // Only the file itself is closed; both folders stay writable. The system would thus allow
    // replacing the file, and its unchanged content shows that the store itself holds back after a
    // failed load.
    fs::permissions("daten", fs::perms::all);
    fs::permissions(folder.Path(), fs::perms::all);

    const int result = RunUnprivileged([] {
        HighScoreStore store;
        if (store.loadError.empty() || store.allScores.Count() != 0)
            return 1;
        store.PrepareTable(0, 0, 0, 1, false);
        if (!store.SubmitScore(3, 0, 10))
            return 2;
        store.ConfirmName("Max");
        // Save returns without raising here, although the confirmed score does not reach the disk.
        store.Save();
        return 0;
    });
    EXPECT_EQ(result, 0);
    // Reading must be allowed again before the content can be compared when the test runs as an
    // ordinary user.
    fs::permissions("daten/hiScore.txt", fs::perms::owner_read);
    EXPECT_EQ(ReadBytes("daten/hiScore.txt"), old);

    // A folder where the file should be: nothing to read, and nothing is put in its place.
    fs::remove("daten/hiScore.txt");
    fs::create_directory("daten/hiScore.txt");
    HighScoreStore store;
    EXPECT_FALSE(store.loadError.empty());
    EXPECT_NO_THROW(store.Save());
    EXPECT_TRUE(fs::is_directory("daten/hiScore.txt"));
}

} // namespace
