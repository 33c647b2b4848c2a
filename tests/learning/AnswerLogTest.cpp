// The record of answers: the file it makes, what it keeps and reads back, and how it treats files
// it cannot use, folders it cannot write and a record another program holds locked.

#include "learning/AnswerLog.h"
#include "learning/Schedule.h"

#include "support/Database.h"
#include "support/TempFolder.h"
#include "support/TimeZone.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using testing_support::Database;
using testing_support::ReadBytes;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using Opened = AnswerLog::Opened;
using namespace std::chrono_literals;

// 2026-12-17 01:30:00 UTC.
constexpr std::int64_t December17 = 1797471000;
// Lower case here, while the tests also make the folder as "DATEN". Direct access with this name
// works only where the folder was created in lower case.
constexpr const char* RecordFile = "daten/progress.db";
// The suffix is December17 written as UTC date and time, so a test expecting this name must give
// the log a clock that stands at that moment.
constexpr const char* MovedName = "daten/progress.db.broken-20261217-013000";

// With chosen left at 0 the answer is right: SomeAnswer(7) asks 7 and chooses 7, in 1207
// milliseconds. SomeAnswer(3, 4) is wrong. An answer that really has chosen 0 cannot be made this
// way and has to be written out.
Answer SomeAnswer(int asked, int chosen = 0) {
    return {"Planets", asked, chosen ? chosen : asked, chosen == 0 || chosen == asked, 1200 + asked, 2, 1};
}

// A record holding one game with `answers` answers, closed again.
void MakeRecord(int answers) {
    // The clock stands an hour before December17. The log is closed when the function returns, so
    // the tests can then read or damage the file.
    AnswerLog log(AnswerLogFileName, [] { return December17 - 3600; });
    // Only a fresh record will do: if one already existed, the game and answer ids the tests count
    // on would be different.
    if (log.Open() != Opened::Created)
        throw std::runtime_error("cannot make a record: " + log.LastError());
    const std::int64_t game = log.BeginGame({2, 1, 0, "Planets"});
    // The remainder keeps the asked element between 1 and 32, the range the record accepts,
    // however many answers are wanted.
    for (int i = 0; i < answers; ++i)
        log.RecordAnswer(game, SomeAnswer(i % 32 + 1));
}

TEST(AnswerLog, AFreshFileHasTheSchemaVersionAndWalJournal) {
    TempFolder folder;
    // The folder exists in upper case beforehand. On a case-sensitive file system a log that
    // ignored this would make a second folder "daten", which is checked below.
    fs::create_directory("DATEN");
    AnswerLog log;
    EXPECT_FALSE(log.Available()) << "nothing is open before Open()";
    // 0 is the id that stands for no game; real ids are above it.
    EXPECT_EQ(log.BeginGame({}), 0);
    ASSERT_EQ(log.Open(), Opened::Created) << log.LastError();
    EXPECT_TRUE(log.Available());
    EXPECT_TRUE(fs::exists("DATEN/progress.db")) << "the system path reuses the folder of any case";
    EXPECT_FALSE(fs::exists("daten"));

    // A second connection reads the file while the log still has it open, so the checks see what
    // has been committed and not the log's own idea of it.
    Database db("DATEN/progress.db");
    EXPECT_EQ(db.Text("PRAGMA user_version"), "3");
    // The WAL mode is stored in the database file, which is why another connection can see it.
    EXPECT_EQ(db.Text("PRAGMA journal_mode"), "wal");
    // Ordered by cid, the names come in the order of the table's columns, so a column moved or
    // inserted fails the test just as a missing one does.
    EXPECT_EQ(db.Column("SELECT name FROM pragma_table_info('game') ORDER BY cid"),
              (std::vector<std::string>{"id", "startedAt", "level", "gameType", "timeMode", "startColumn",
                                        "points", "questionCount", "ending", "kind"}));
    EXPECT_EQ(db.Column("SELECT name FROM pragma_table_info('answer') ORDER BY cid"),
              (std::vector<std::string>{"id", "answeredAt", "game", "columnName", "asked", "chosen",
                                        "correct", "milliseconds", "level", "gameType"}));
    EXPECT_EQ(db.Column("SELECT name FROM pragma_table_info('notReached') ORDER BY cid"),
              (std::vector<std::string>{"id", "game", "columnName", "asked"}));
    EXPECT_EQ(db.Column("SELECT name FROM pragma_table_info('card') ORDER BY cid"),
              (std::vector<std::string>{"columnName", "element", "stability", "difficulty", "firstAnswer",
                                        "lastAnswer", "due", "answers", "rights", "lapses"}));
    EXPECT_EQ(db.Column("SELECT name FROM pragma_table_info('daily') ORDER BY cid"),
              (std::vector<std::string>{"day", "answers", "rights"}));
}

TEST(AnswerLog, EveryAnswerSchedulesItsCardAndCountsItsDayInTheSameTransaction) {
    TempFolder folder;
    std::int64_t now = December17;
    // The clock reads the local variable by reference, so changing it between calls moves the
    // log's time.
    AnswerLog log(AnswerLogFileName, [&] { return now; });
    ASSERT_EQ(log.Open(), Opened::Created);
    const std::int64_t game = log.BeginGame({2, 0, 0, "Planets", GameKind::Review});
    ASSERT_TRUE(log.RecordAnswer(game, {"Planets", 15, 15, true, 900, 2, 0}));
    now += 3 * SecondsPerDay;
    // Element 16 was chosen wrongly, but the answer counts for the card of 15, the element asked:
    // two cards are expected below and none of them is for 16.
    ASSERT_TRUE(log.RecordAnswer(game, {"Planets", 15, 16, false, 900, 2, 0}));
    ASSERT_TRUE(log.RecordAnswer(game, {"Colours", 15, 15, true, 900, 2, 0}));

    // The expected card is built by the same steps as the recorded one: the first answer starts
    // from no card, the second from the state the first one left.
    CardState expected = Answered(nullptr, "Planets", 15, true, December17);
    expected = Answered(&expected, "Planets", 15, false, now);
    const std::vector<CardState> cards = log.Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0], Answered(nullptr, "Colours", 15, true, now)) << "cards by column name, then element";
    EXPECT_EQ(cards[1], expected);
    // Three days apart, the first day has 1 answer, right, and the second has 2, of which 1 is
    // right, counted over both columns.
    EXPECT_EQ(log.Days(0, DayOf(now)),
              (std::vector<DayTotals>{{DayOf(December17), 1, 1}, {DayOf(now), 2, 1}}));
    // Both ends of the range belong to it: asking from a day to the same day gives that day.
    EXPECT_EQ(log.Days(DayOf(now), DayOf(now)).size(), 1u);

    // An answer whose card cannot be written is not kept either.
    Database other(RecordFile);
    other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON daily BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // Moves on to a day that has no row yet, so counting the answer needs an insert into the daily
    // table, which the trigger refuses.
    now += SecondsPerDay;
    EXPECT_FALSE(log.RecordAnswer(game, {"Planets", 15, 15, true, 900, 2, 0}));
    // The answer and the card must be undone together with the day's count. Still 3 answers and
    // the old card show that no part of the refused answer stayed.
    EXPECT_EQ(log.AnswersOf(game).size(), 3u);
    EXPECT_EQ(log.Cards()[1], expected);
}

TEST(AnswerLog, ARecordOfTheFirstVersionIsBroughtUpToDateWithItsCardsReplayed) {
    TempFolder folder;
    fs::create_directory("daten");
    {
        // The tables as the first version of the game made them.
        Database v1(RecordFile);
        // This schema has no card or daily table, and its check on kind allows just 'game' and
        // 'retry'. The upgrade therefore has to fill two new tables from the answers and also let
        // the game table take the review kind. The version is set last, after the rows are in.
        v1.Exec(R"sql(
CREATE TABLE game (id INTEGER PRIMARY KEY, startedAt INTEGER NOT NULL, level INTEGER NOT NULL,
    gameType INTEGER NOT NULL, timeMode INTEGER NOT NULL, startColumn TEXT NOT NULL, points INTEGER,
    questionCount INTEGER, ending TEXT CHECK (ending IN ('last answer', 'time-out', 'abandoned')),
    kind TEXT NOT NULL DEFAULT 'game' CHECK (kind IN ('game', 'retry')));
CREATE TABLE answer (id INTEGER PRIMARY KEY, answeredAt INTEGER NOT NULL, game INTEGER NOT NULL REFERENCES game(id),
    columnName TEXT NOT NULL, asked INTEGER NOT NULL CHECK (asked BETWEEN 1 AND 32),
    chosen INTEGER NOT NULL CHECK (chosen BETWEEN 1 AND 32), correct INTEGER NOT NULL CHECK (correct IN (0, 1)),
    milliseconds INTEGER NOT NULL CHECK (milliseconds >= 0), level INTEGER NOT NULL, gameType INTEGER NOT NULL);
CREATE INDEX answerByGame ON answer(game, id);
CREATE TABLE notReached (id INTEGER PRIMARY KEY, game INTEGER NOT NULL REFERENCES game(id),
    columnName TEXT NOT NULL, asked INTEGER NOT NULL CHECK (asked BETWEEN 1 AND 32));
CREATE INDEX notReachedByGame ON notReached(game, id);
PRAGMA journal_mode = WAL;
INSERT INTO game VALUES (1, 1797000000, 0, 0, 0, 'Planets', 1, 3, 'last answer', 'retry');
INSERT INTO answer VALUES (1, 1797000000, 1, 'Planets', 4, 4, 1, 800, 0, 0);
INSERT INTO answer VALUES (2, 1797000100, 1, 'Planets', 9, 2, 0, 800, 0, 0);
INSERT INTO answer VALUES (3, 1797259300, 1, 'Planets', 4, 4, 1, 800, 0, 0);
INSERT INTO notReached VALUES (1, 1, 'Planets', 7);
PRAGMA user_version = 1;
)sql");
    }
    // The connection above was closed at the end of its block, so the log finds the file as a
    // stopped program leaves it.
    AnswerLog log(AnswerLogFileName, [] { return December17; });
    ASSERT_EQ(log.Open(), Opened::Existing) << log.LastError();
    // Element 4 was answered twice, so its card is the second answer applied to the result of the
    // first. Element 9 has the one wrong answer.
    CardState four = Answered(nullptr, "Planets", 4, true, 1797000000);
    four = Answered(&four, "Planets", 4, true, 1797259300);
    EXPECT_EQ(log.Cards(),
              (std::vector<CardState>{four, Answered(nullptr, "Planets", 9, false, 1797000100)}));
    // The first two answers lie 100 seconds apart and share a day, with 1 of 2 right. The third
    // came about three days later and has a day to itself.
    EXPECT_EQ(log.Days(0, DayOf(December17)),
              (std::vector<DayTotals>{{DayOf(1797000000), 2, 1}, {DayOf(1797259300), 1, 1}}));
    const std::optional<RecordedGame> kept = log.LastEndedGame();
    ASSERT_TRUE(kept.has_value());
    EXPECT_EQ(kept->start.kind, GameKind::Retry);
    // The row from the old table must still hang on its game after the upgrade.
    EXPECT_EQ(kept->notReached, (std::vector<Unanswered>{{"Planets", 7}}));
    EXPECT_GT(log.BeginGame({0, 0, 0, "Planets", GameKind::Review}), 1) << "review rounds are taken";
    Database db(RecordFile);
    EXPECT_EQ(db.Text("PRAGMA user_version"), "3");
    EXPECT_EQ(db.Text("PRAGMA foreign_key_check"), "");
    EXPECT_EQ(db.Text("PRAGMA integrity_check"), "ok");
}

// Records of the second version counted UTC days; they are counted again by the player's days.
TEST(AnswerLog, ARecordOfTheSecondVersionHasItsDaysCountedAgainAsLocalDays) {
    TempFolder folder;
    // Set before any answer is recorded and kept until the test ends, since the zone decides to
    // which day an answer belongs.
    const testing_support::ScopedTimeZone adak(testing_support::AdakZone);
    // 2026-12-17 13:30 and 14:30 in Adak (UTC-10): one local day, two UTC days.
    const std::int64_t halfPastOne = December17 + 22 * 3600;
    {
        AnswerLog log(AnswerLogFileName, [] { return December17; });
        ASSERT_EQ(log.Open(), Opened::Created);
        const std::int64_t game = log.BeginGame({0, 0, 0, "Planets"});
        // The third argument gives the answer its own time in place of the clock's. The two
        // answers are an hour apart, at 23:30 and 00:30 UTC.
        log.RecordAnswer(game, SomeAnswer(1), halfPastOne);
        log.RecordAnswer(game, SomeAnswer(2, 3), halfPastOne + 3600);
    }
    {
        Database v2(RecordFile);
        // Turns the new record back into one of the second version: one answer on each of the UTC
        // days 20804 and 20805, as they would have been counted then. The answers themselves stay,
        // so the days can be counted from them again.
        v2.Exec("DELETE FROM daily; INSERT INTO daily VALUES (20804, 1, 1), (20805, 1, 0); PRAGMA "
                "user_version = 2");
    }
    AnswerLog log(AnswerLogFileName, [] { return December17; });
    ASSERT_EQ(log.Open(), Opened::Existing) << log.LastError();
    // Both answers fall on day 20804 in Adak: 2 answers, 1 of them right. A row left over for
    // 20805 would fail the comparison.
    EXPECT_EQ(log.Days(0, 30000), (std::vector<DayTotals>{{20804, 2, 1}}));
    EXPECT_EQ(Database(RecordFile).Text("PRAGMA user_version"), "3");
    // Two hours after the first answer it is 15:30 in Adak, still the same day, so the corrected
    // row goes on counting to 3 answers with 2 right.
    log.RecordAnswer(1, SomeAnswer(5), halfPastOne + 7200);
    EXPECT_EQ(log.Days(0, 30000), (std::vector<DayTotals>{{20804, 3, 2}}));
}

TEST(AnswerLog, AGameIsStoredWithUtcSecondsColumnNamesAndHowItEnded) {
    TempFolder folder;
    std::int64_t now = December17;
    AnswerLog log(AnswerLogFileName, [&] { return now; });
    ASSERT_EQ(log.Open(), Opened::Created) << log.LastError();
    const std::int64_t game = log.BeginGame({3, 2, 1, "Hebrew letters"});
    ASSERT_GT(game, 0) << log.LastError();
    // Seven seconds lie between the start and the answer, so the two stored times, ending in 000
    // and 007, cannot be mistaken for each other.
    now += 7;
    ASSERT_TRUE(log.RecordAnswer(game, {"Hebrew letters", 5, 9, false, 4321, 3, 2})) << log.LastError();

    Database db(RecordFile);
    // Joining with NULL gives NULL in SQL, so the columns that are empty while a game runs go
    // through ifnull; without it the whole row would read as nothing.
    const std::string row =
        "SELECT startedAt || '|' || level || '|' || gameType || '|' || timeMode || '|' || "
        "startColumn || '|' || ifnull(points, 'NULL') || '|' || "
        "ifnull(questionCount, 'NULL') || '|' || ifnull(ending, 'NULL') FROM game";
    EXPECT_EQ(db.Text(row), "1797471000|3|2|1|Hebrew letters|NULL|NULL|NULL")
        << "a running game has no ending";
    EXPECT_EQ(
        db.Text("SELECT answeredAt || '|' || game || '|' || columnName || '|' || asked || '|' || chosen || "
                "'|' || correct || '|' || milliseconds || '|' || level || '|' || gameType FROM answer"),
        "1797471007|" + std::to_string(game) + "|Hebrew letters|5|9|0|4321|3|2");

    const std::pair<GameEnd, const char*> endings[] = {{GameEnd::LastAnswer, "last answer"},
                                                       {GameEnd::TimeUp, "time-out"},
                                                       {GameEnd::Abandoned, "abandoned"}};
    // Each way of ending gets a game of its own, because a game can be ended just once.
    for (const auto& [how, stored] : endings) {
        const std::int64_t ended = log.BeginGame({3, 2, 1, "Planets"});
        ASSERT_TRUE(log.EndGame(ended, 17, 20, how)) << log.LastError();
        EXPECT_EQ(db.Text("SELECT points || '|' || questionCount || '|' || ending FROM game WHERE id = " +
                          std::to_string(ended)),
                  std::string("17|20|") + stored);
    }
}

TEST(AnswerLog, AnswersReadBackInOrderPerGameAndSurviveReopening) {
    TempFolder folder;
    std::int64_t now = December17;
    const AnswerLog::Clock clock = [&] { return now; };
    std::vector<Answer> first;
    std::int64_t game = 0;
    {
        AnswerLog log(AnswerLogFileName, clock);
        ASSERT_EQ(log.Open(), Opened::Created) << log.LastError();
        game = log.BeginGame({1, 0, 0, "Planets"});
        const std::int64_t other = log.BeginGame({1, 0, 0, "Colours"});
        for (int i = 0; i < 5; ++i) {
            // Two answers share each second: the order of recording decides, not the time.
            now += i % 2;
            // The correct flag is set only for the fourth answer, although its asked and chosen
            // elements, 29 and 4, differ. The log must keep what it is given and not work the flag
            // out again.
            first.push_back({i % 2 ? "Colours" : "Planets", 32 - i, i + 1, i == 3, 100 * i, 1, 0});
            ASSERT_TRUE(log.RecordAnswer(game, first.back())) << log.LastError();
            // Answers of a second game are recorded in between, so reading back has to select by
            // game and cannot simply take the whole table.
            ASSERT_TRUE(log.RecordAnswer(other, SomeAnswer(7)));
        }
        ASSERT_TRUE(log.EndGame(game, 1, 5, GameEnd::LastAnswer));
        // The second ending must not replace the first. The log tells this from a database error
        // by a message of its own.
        EXPECT_FALSE(log.EndGame(game, 2, 5, GameEnd::Abandoned)) << "a game ends once";
        EXPECT_NE(log.LastError().find("not running"), std::string::npos) << log.LastError();
    }

    AnswerLog reopened(AnswerLogFileName, clock);
    ASSERT_EQ(reopened.Open(), Opened::Existing) << reopened.LastError();
    const std::vector<RecordedAnswer> back = reopened.AnswersOf(game);
    ASSERT_EQ(back.size(), first.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].answer, first[i]) << i;
        if (i > 0) {
            EXPECT_GT(back[i].id, back[i - 1].id) << i;
        }
    }
    EXPECT_EQ(back.front().time, December17);
    // The clock moved on at the second and the fourth answer, by one second each, so the last one
    // is 2 seconds after the first.
    EXPECT_EQ(back.back().time, December17 + 2);
    EXPECT_TRUE(reopened.AnswersOf(game + 100).empty());

    const std::int64_t next = reopened.BeginGame({1, 0, 0, "Planets"});
    // Ids go on rising after the file is reopened, so a new game cannot mix its answers with those
    // of an old one.
    EXPECT_GT(next, game);
    EXPECT_TRUE(reopened.RecordAnswer(next, SomeAnswer(1)));
    EXPECT_EQ(reopened.AnswersOf(game).size(), first.size());
}

TEST(AnswerLog, TheLastEndedGameReadsBackWithItsKindAnswersAndTheQuestionsItDidNotReach) {
    TempFolder folder;
    AnswerLog log(AnswerLogFileName, [] { return December17; });
    ASSERT_EQ(log.Open(), Opened::Created) << log.LastError();
    EXPECT_FALSE(log.LastEndedGame().has_value()) << "no game has ended";

    const std::int64_t first = log.BeginGame({0, 0, 2, "Planets"});
    ASSERT_TRUE(log.RecordAnswer(first, SomeAnswer(3, 4)));
    // The questions not reached are stored along with the ending and not while the game runs.
    ASSERT_TRUE(log.EndGame(first, 0, 3, GameEnd::TimeUp, {{"Planets", 9}, {"Colours", 17}}));
    const GameStart retryStart{0, 0, 2, "Planets", GameKind::Retry};
    const std::int64_t retry = log.BeginGame(retryStart);
    ASSERT_TRUE(log.RecordAnswer(retry, SomeAnswer(4)));
    ASSERT_TRUE(log.RecordAnswer(retry, SomeAnswer(9, 1)));
    ASSERT_TRUE(log.EndGame(retry, 1, 3, GameEnd::Abandoned));
    const std::int64_t running = log.BeginGame({1, 0, 0, "Planets"});
    ASSERT_TRUE(log.RecordAnswer(running, SomeAnswer(5)));
    // The id after the newest game belongs to no game. The count of 4 further down shows that the
    // question passed here was not kept.
    EXPECT_FALSE(log.EndGame(running + 1, 0, 0, GameEnd::TimeUp, {{"Planets", 1}}))
        << "an unknown game keeps nothing, its questions not reached included";

    std::optional<RecordedGame> last = log.LastEndedGame();
    ASSERT_TRUE(last.has_value()) << log.LastError();
    // Of the three games the newest is still running, so the one before it is the last that ended.
    EXPECT_EQ(last->id, retry) << "the running game has not ended";
    EXPECT_EQ(last->start, retryStart);
    EXPECT_EQ(last->startedAt, December17);
    EXPECT_EQ(last->points, 1);
    EXPECT_EQ(last->questionCount, 3);
    EXPECT_EQ(last->ending, GameEnd::Abandoned);
    ASSERT_EQ(last->answers.size(), 2u);
    EXPECT_EQ(last->answers[1].answer, SomeAnswer(9, 1));
    // The retry was ended without such a list. The two questions stored for the first game must
    // not appear here.
    EXPECT_TRUE(last->notReached.empty());

    ASSERT_TRUE(log.EndGame(running, 1, 93, GameEnd::TimeUp, {{"Colours", 30}, {"Planets", 2}}));
    last = log.LastEndedGame();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->start.kind, GameKind::Game);
    EXPECT_EQ(last->ending, GameEnd::TimeUp);
    // Read back in the order they were given: sorted by column and element this list would look
    // the same, but the rows' ids keep the order.
    EXPECT_EQ(last->notReached, (std::vector<Unanswered>{{"Colours", 30}, {"Planets", 2}}));
    Database db(RecordFile);
    // Two from the first game and two from the last; the retry and the refused end added none.
    EXPECT_EQ(db.Text("SELECT count(*) FROM notReached"), "4") << "the refused end kept nothing";
    EXPECT_EQ(db.Text("SELECT group_concat(kind) FROM game"), "game,retry,game");
}

TEST(AnswerLog, AnswersOutsideTheRecordsRulesAreRefusedAndNothingIsKept) {
    TempFolder folder;
    AnswerLog log;
    ASSERT_EQ(log.Open(), Opened::Created);
    const std::int64_t game = log.BeginGame({1, 0, 0, "Planets"});
    // Each case breaks one rule and keeps the other values acceptable, so a refusal can be put
    // down to that rule. "asked 33", for example, chooses 1, which is in range.
    const struct {
        const char* name;
        std::int64_t game;
        Answer answer;
    } cases[] = {
        {"no game", 0, SomeAnswer(1)},
        {"a game never begun", game + 1, SomeAnswer(1)},
        {"asked 0", game, SomeAnswer(0, 1)},
        {"asked 33", game, SomeAnswer(33, 1)},
        {"chosen 0", game, {"Planets", 1, 0, false, 10, 1, 0}},
        {"chosen 33", game, SomeAnswer(1, 33)},
        {"negative time", game, {"Planets", 1, 1, true, -1, 1, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(log.RecordAnswer(c.game, c.answer)) << c.name;
        // A refusal has to leave a reason, not just return false.
        EXPECT_FALSE(log.LastError().empty()) << c.name;
    }
    EXPECT_TRUE(log.AnswersOf(game).empty());
    EXPECT_TRUE(log.AnswersOf(0).empty());
    EXPECT_FALSE(log.EndGame(game + 1, 0, 0, GameEnd::Abandoned));
    // 32 is the highest element allowed, so this tests the upper end of the range as well as the
    // log's state after seven refusals.
    EXPECT_TRUE(log.RecordAnswer(game, SomeAnswer(32)))
        << "refusals leave the record usable: " << log.LastError();
}

TEST(AnswerLog, UnusableFilesAreMovedAsideIntactAndANewRecordStarts) {
    const struct {
        const char* name;
        // Run inside the case's own folder, after "daten" has been created there. It has to leave
        // a closed file at RecordFile.
        std::function<void()> make;
    } cases[] = {
        {"not a database", [] { WriteBytes(RecordFile, std::string(5000, 'x') + "\r\nlevel=2\r\n"); }},
        {"empty tables under another name",
         [] {
             // The version is left unset, which SQLite reads as 0, so the file is a sound database
             // that simply is not a record.
             Database db(RecordFile);
             db.Exec("CREATE TABLE notes (text TEXT); INSERT INTO notes VALUES ('mine')");
         }},
        {"newer version",
         [] {
             MakeRecord(3);
             // One above the version this log writes. The tables fit and the rows are good, so the
             // number alone must be enough to keep the log from using the file.
             Database(RecordFile).Exec("PRAGMA user_version = 4");
         }},
        {"tables of another shape under the first version",
         [] {
             // The version number promises tables that are not there, so checking the number alone
             // would accept this file. The next two cases do the same for the other versions.
             Database db(RecordFile);
             db.Exec("CREATE TABLE answer (id INTEGER PRIMARY KEY); PRAGMA user_version = 1");
         }},
        {"tables of another shape under the second version",
         [] {
             Database db(RecordFile);
             db.Exec("CREATE TABLE answer (id INTEGER PRIMARY KEY); PRAGMA user_version = 2");
         }},
        {"tables of another shape under this version",
         [] {
             Database db(RecordFile);
             db.Exec("CREATE TABLE answer (id INTEGER PRIMARY KEY); PRAGMA user_version = 3");
         }},
        {"truncated",
         [] {
             // The many answers make the file large enough that cutting it in half takes away
             // pages in use, while the start of the file stays readable.
             MakeRecord(2000);
             fs::resize_file(RecordFile, fs::file_size(RecordFile) / 2);
         }},
        {"scribbled page",
         [] {
             MakeRecord(2000);
             std::string bytes = ReadBytes(RecordFile);
             // Overwrites 4096 bytes from offset 20480 on and keeps the file's length. The start
             // of the file is untouched, so it still looks like a database and the damage lies
             // further in.
             bytes.replace(5 * 4096, 4096, std::string(4096, '\xff'));
             WriteBytes(RecordFile, bytes);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        fs::create_directory("daten");
        c.make();
        // SQLite removes the journal when the last connection closes. If one were left, the file
        // alone would not be the whole record and the comparison of bytes below would not mean
        // much.
        ASSERT_FALSE(fs::exists(std::string(RecordFile) + "-wal")) << "the fixture left its journal";
        const std::string original = ReadBytes(RecordFile);

        AnswerLog log(AnswerLogFileName, [] { return December17; });
        ASSERT_EQ(log.Open(), Opened::MovedAside) << log.LastError();
        EXPECT_EQ(log.MovedTo(), fs::absolute(MovedName).string());
        EXPECT_FALSE(log.LastError().empty()) << "the reason stays for the message";
        ASSERT_TRUE(fs::exists(MovedName));
        // Compared inside EXPECT_TRUE, so a failure does not print thousands of bytes. The file
        // must be the same even after the log has tried to open it.
        EXPECT_TRUE(ReadBytes(MovedName) == original) << "the file moved aside is the file as it was";

        ASSERT_TRUE(log.Available());
        // The new record is used in full, with a game, an answer and a read, since a log that only
        // claims to be available would pass the check above.
        const std::int64_t game = log.BeginGame({1, 0, 0, "Planets"});
        ASSERT_TRUE(log.RecordAnswer(game, SomeAnswer(4))) << log.LastError();
        ASSERT_EQ(log.AnswersOf(game).size(), 1u);
        EXPECT_EQ(log.AnswersOf(game).front().answer, SomeAnswer(4));
        EXPECT_EQ(Database(RecordFile).Text("PRAGMA user_version"), "3");
    }
}

TEST(AnswerLog, AJournalGoesAsideWithItsFileAndNeitherIsChanged) {
    TempFolder folder;
    MakeRecord(40);
    const std::string journal = std::string(RecordFile) + "-wal";
    {
        // A newer version's last writes, still in the journal when that program stopped.
        Database newer(RecordFile);
        // Automatic checkpoints are switched off, so the new version number and the deletion of
        // answers 31 to 40 stay in the journal. The main file alone still looks like a record of
        // the present version with 40 answers.
        newer.Exec(
            "PRAGMA wal_autocheckpoint = 0; PRAGMA user_version = 4; DELETE FROM answer WHERE id > 30");
        // Copied while the connection is open. Closing it would write the journal into the main
        // file and delete it, and the state to be tested would be gone.
        fs::copy_file(RecordFile, "file.copy");
        fs::copy_file(journal, "journal.copy");
    }
    // Puts both files back as they were before the connection closed, which is the state a program
    // leaves when it stops without closing.
    fs::copy_file("file.copy", RecordFile, fs::copy_options::overwrite_existing);
    fs::copy_file("journal.copy", journal, fs::copy_options::overwrite_existing);
    // The shared-memory index belongs to the connection that is gone. SQLite builds it again from
    // the journal, so the test starts without one.
    fs::remove(std::string(RecordFile) + "-shm");

    AnswerLog log(AnswerLogFileName, [] { return December17; });
    // The version 4 stands only in the journal, so the log has to take the journal into account to
    // see that the file is too new, and still leave both files as they were.
    ASSERT_EQ(log.Open(), Opened::MovedAside) << log.LastError();
    EXPECT_TRUE(ReadBytes(MovedName) == ReadBytes("file.copy"));
    EXPECT_TRUE(ReadBytes(std::string(MovedName) + "-wal") == ReadBytes("journal.copy"));
    const std::int64_t game = log.BeginGame({1, 0, 0, "Planets"});
    ASSERT_TRUE(log.RecordAnswer(game, SomeAnswer(2))) << log.LastError();
    EXPECT_EQ(log.AnswersOf(game).size(), 1u);
    // SQLite finds a journal by the database's name. One left behind beside the new file would be
    // taken for its own, so the single answer just recorded must be the only one.
    EXPECT_EQ(Database(RecordFile).Text("SELECT count(*) FROM answer"), "1")
        << "nothing of the old journal came into the new record";

    // Opened only after the bytes were compared, as opening and closing may write the journal into
    // the file. Version 4 and 30 answers prove that file and journal still belong together under
    // the new name.
    Database moved(MovedName);
    EXPECT_EQ(moved.Text("PRAGMA user_version"), "4");
    EXPECT_EQ(moved.Text("SELECT count(*) FROM answer"), "30");
}

TEST(AnswerLog, AMovedAsideNameInUseGetsANumberAndNothingIsOverwritten) {
    TempFolder folder;
    WriteBytes(RecordFile, "unusable");
    WriteBytes(MovedName, "older");
    // A journal under a name counts as that name taken: it would be read with the file moved there.
    WriteBytes(std::string(MovedName) + "-2-wal", "journal");
    AnswerLog log(AnswerLogFileName, [] { return December17; });
    ASSERT_EQ(log.Open(), Opened::MovedAside);
    // The plain name is taken by a file and "-2" by a journal, so "-3" is the first that is free.
    EXPECT_EQ(log.MovedTo(), fs::absolute(std::string(MovedName) + "-3").string());
    EXPECT_EQ(ReadBytes(std::string(MovedName) + "-3"), "unusable");
    EXPECT_EQ(ReadBytes(MovedName), "older");
    EXPECT_EQ(ReadBytes(std::string(MovedName) + "-2-wal"), "journal");
}

TEST(AnswerLog, AFolderOrFileItCannotWriteLeavesTheLogUnavailableAndTheFileAsItIs) {
    const struct {
        const char* name;
        const char* content; // of the record file, or null for none
        // 0555 allows entering and listing the folder but no new, renamed or deleted entries, so a
        // file in it cannot be moved aside.
        fs::perms folder;
        fs::perms file;
    } cases[] = {
        {"no record in a read-only folder", nullptr, fs::perms(0555), fs::perms(0666)},
        {"a record in a read-only folder", "record", fs::perms(0555), fs::perms(0666)},
        {"a read-only record", "record", fs::perms(0777), fs::perms(0444)},
        {"a damaged file in a read-only folder", "not a database", fs::perms(0555), fs::perms(0666)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        // The child may run as "nobody" (see RunUnprivileged), who must be able to enter.
        fs::permissions(folder.Path(), fs::perms(0755));
        std::string original;
        if (c.content) {
            // "record" is a sign for making a real record with 3 answers; other texts are written
            // to the file as they stand.
            if (std::string(c.content) == "record")
                MakeRecord(3);
            else
                WriteBytes(RecordFile, c.content);
            // Read before the permissions are set, as the measure for the check that nothing was
            // changed.
            original = ReadBytes(RecordFile);
            fs::permissions(RecordFile, c.file);
        } else {
            fs::create_directory("daten");
        }
        // Set last, because creating the file needs a folder that can still be written to.
        fs::permissions("daten", c.folder);

        // Permissions do not hold back a privileged user, so the log runs in a child without such
        // rights. The number returned tells which step failed: 1 the opening, 2 the state after
        // it, 3 a call that should have been refused; 0 means that all went as expected.
        const int result = testing_support::RunUnprivileged([] {
            AnswerLog log;
            if (log.Open() != Opened::Unavailable)
                return 1;
            if (log.Available() || log.LastError().empty() || !log.MovedTo().empty())
                return 2;
            if (log.BeginGame({1, 0, 0, "Planets"}) != 0 || log.RecordAnswer(1, SomeAnswer(1)) ||
                log.EndGame(1, 0, 0, GameEnd::Abandoned) || !log.AnswersOf(1).empty())
                return 3;
            return 0;
        });
        EXPECT_EQ(result, 0);
        // Gives the owner full access again, so that the checks can look into the folder and it
        // can be cleared away.
        fs::permissions("daten", fs::perms::owner_all, fs::perm_options::add);
        EXPECT_EQ(fs::exists(RecordFile), c.content != nullptr);
        if (c.content) {
            EXPECT_TRUE(ReadBytes(RecordFile) == original) << "the file is left as it was";
        }
        // Counts what is in the folder, so that a journal, an index or a copy left behind would be
        // noticed whatever its name.
        int entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator("daten"))
            ++entries;
        EXPECT_EQ(entries, c.content ? 1 : 0) << "nothing moved aside or left behind";
    }
}

TEST(AnswerLog, WritesFailWhileAnotherProgramHoldsTheWriteLockAndWorkAfterwards) {
    TempFolder folder;
    AnswerLog log(AnswerLogFileName, {}, 50ms);
    ASSERT_EQ(log.Open(), Opened::Created);
    const std::int64_t game = log.BeginGame({1, 0, 0, "Planets"});
    ASSERT_TRUE(log.RecordAnswer(game, SomeAnswer(1)));

    Database other(RecordFile);
    // Takes the write lock at once, before anything is written, and holds it until the COMMIT. In
    // WAL mode this stops other writers but not readers.
    other.Exec("BEGIN IMMEDIATE");
    EXPECT_FALSE(log.RecordAnswer(game, SomeAnswer(2)));
    EXPECT_NE(log.LastError().find("locked"), std::string::npos) << log.LastError();
    // The three kinds of write fail each in their own way: RecordAnswer and EndGame return false,
    // BeginGame returns 0.
    EXPECT_EQ(log.BeginGame({1, 0, 0, "Planets"}), 0);
    EXPECT_FALSE(log.EndGame(game, 1, 2, GameEnd::LastAnswer));
    EXPECT_EQ(log.AnswersOf(game).size(), 1u) << "reading goes on beside the writer";
    other.Exec("COMMIT");

    EXPECT_TRUE(log.RecordAnswer(game, SomeAnswer(3))) << log.LastError();
    // The game can still be ended, so the attempt refused under the lock did not mark it as ended.
    EXPECT_TRUE(log.EndGame(game, 2, 2, GameEnd::LastAnswer)) << log.LastError();
    const std::vector<RecordedAnswer> back = log.AnswersOf(game);
    // Answers 1 and 3 only: the one refused under the lock is lost and is not written later on its
    // own.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].answer.asked, 3);
}

TEST(AnswerLog, AWriteThatFailsForLackOfSpaceReturnsFalseAndKeepsWhatWasWritten) {
    TempFolder folder;
    // The child may run as another user, who has to create the record's folder and file in here.
    fs::permissions(folder.Path(), fs::perms(0777));
    // The file size limit stands in for a full disk; it applies to the child only.
    const int result = testing_support::RunUnprivileged([] {
        // Writing past the limit raises this signal, which would end the process. Ignored, it
        // leaves the write to fail with an error that SQLite can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // 256 KiB as both the soft and the hard limit. It counts for each file separately, so the
        // database or its journal may be the first to reach it.
        const rlimit limit{256 * 1024, 256 * 1024};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 1;
        AnswerLog log;
        if (log.Open() != Opened::Created)
            return 2;
        const std::int64_t game = log.BeginGame({1, 0, 0, "Planets"});
        size_t kept = 0;
        // Writes until the log refuses. The bound of 100000 ends the loop if the limit should not
        // take effect, and that is then reported as 3, like a log that could not keep even one
        // answer.
        while (kept < 100000 && log.RecordAnswer(game, SomeAnswer(static_cast<int>(kept % 32) + 1)))
            ++kept;
        if (kept == 100000 || kept == 0)
            return 3;
        if (log.LastError().empty())
            return 4;
        // Exactly the answers reported as recorded must be there: a smaller number would mean one
        // was lost, a larger one that the refused answer was kept after all.
        if (log.AnswersOf(game).size() != kept)
            return 5;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

} // namespace
