// The game's side of the record: games and answers as the game reports them, the time each answer
// took, the last game for the review, what the game reads back while the record is written on
// its own thread, and the notices the player is given when the record fails and recovers.

#include "learning/GameRecorder.h"
#include "learning/Schedule.h"

#include "support/Database.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <thread>

namespace {

using testing_support::Database;
using testing_support::TempFolder;
using testing_support::WriteBytes;
using Kind = GameRecorder::Notice::Kind;
using namespace std::chrono_literals;

// 2026-12-17 01:30:00 UTC.
constexpr std::int64_t December17 = 1797471000;

// Short waits, so that a lock held by another program is given up on and tried again quickly.
constexpr RecordWriter::Timing Quick{20ms, 20ms, 50ms};

struct Recorder {
    std::int64_t now = December17;
    std::int64_t ms = 50'000;
    GameRecorder recorder{AnswerLogFileName, [this] { return now; }, [this] { return ms; }, {}, Quick};

    /// Waits for the record's thread, then takes what it has to say.
    std::vector<GameRecorder::Notice> Settle() {
        EXPECT_TRUE(recorder.WaitUntilOpened(5s));
        recorder.Flush(5s);
        return recorder.TakeNotices();
    }
};

// The notices once there are any, waiting at most some seconds for the record's thread.
std::vector<GameRecorder::Notice> NoticesOf(GameRecorder& recorder) {
    for (int waited = 0; waited < 5000; waited += 5) {
        std::vector<GameRecorder::Notice> notices = recorder.TakeNotices();
        if (!notices.empty())
            return notices;
        std::this_thread::sleep_for(5ms);
    }
    return {};
}

std::vector<Kind> KindsOf(const std::vector<GameRecorder::Notice>& notices) {
    std::vector<Kind> kinds;
    for (const GameRecorder::Notice& notice : notices)
        kinds.push_back(notice.kind);
    return kinds;
}

// The record as another program reads it.
std::vector<RecordedAnswer> AnswersInFile(std::int64_t game) {
    AnswerLog log;
    if (log.Open() != AnswerLog::Opened::Existing)
        return {};
    return log.AnswersOf(game);
}

TEST(GameRecorder, KeepsEachAnswerWithItsTimeAndTheLastGameWithItsMistakesInOrder) {
    TempFolder folder;
    const GameStart easy{0, 1, 2, "Planets"};
    {
        Recorder r;
        r.recorder.OpenIfPresent();
        EXPECT_TRUE(r.Settle().empty());
        EXPECT_EQ(r.recorder.LastGame(), nullptr) << "no record, no game";

        r.recorder.StartGame({-1, 0, 0, "Planets"});
        EXPECT_FALSE(r.recorder.InGame()) << "the tutorial is not recorded";
        r.recorder.Answered("Planets", 1, 2, false);
        EXPECT_TRUE(r.Settle().empty());
        EXPECT_FALSE(std::filesystem::exists("daten/progress.db")) << "made by the first game that needs it";

        r.recorder.StartGame(easy);
        r.ms += 900; // the first question is posed after the start's pause
        r.recorder.QuestionPosed();
        r.ms += 2500;
        r.recorder.Answered("Planets", 15, 15, true);
        r.ms += 300;
        r.recorder.QuestionPosed();
        r.ms += 4100;
        r.recorder.Answered("Colours", 6, 22, false);
        r.recorder.QuestionPosed();
        r.ms += 700;
        r.recorder.Answered("Planets", 30, 31, false);
        r.recorder.QuestionPosed();
        r.recorder.Ended(1, 5, GameEnd::TimeUp, {{"Planets", 9}, {"Planets", 10}});
        EXPECT_FALSE(r.recorder.InGame());
        EXPECT_TRUE(r.Settle().empty());
        EXPECT_TRUE(std::filesystem::exists("daten/progress.db"));

        const std::vector<RecordedAnswer> kept = AnswersInFile(1);
        ASSERT_EQ(kept.size(), 3u);
        EXPECT_EQ(kept[0].answer, (Answer{"Planets", 15, 15, true, 2500, 0, 1}));
        EXPECT_EQ(kept[0].time, December17);
        EXPECT_EQ(kept[1].answer.milliseconds, 4100);
        const PlayedGame* last = r.recorder.LastGame();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->WrongAnswers(), 2);
    }

    // After a restart the last game and the cards come from the record, exactly as they were.
    Recorder again;
    again.recorder.OpenIfPresent();
    again.Settle();
    const PlayedGame* last = again.recorder.LastGame();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->start, easy);
    EXPECT_EQ(last->ending, GameEnd::TimeUp);
    EXPECT_EQ(last->points, 1);
    EXPECT_EQ(last->Mistakes(), (std::vector<Mistake>{{"Colours", 6, 22, 4100},
                                                      {"Planets", 30, 31, 700},
                                                      {"Planets", 9, 0, 0},
                                                      {"Planets", 10, 0, 0}}));
    EXPECT_EQ(again.recorder.Cards().size(), 3u);
    EXPECT_EQ(again.recorder.Days(0, DayOf(December17)), (std::vector<DayTotals>{{DayOf(December17), 3, 1}}));
}

TEST(GameRecorder, ANewGameEndsTheOpenOneAsAbandonedKeepingItsAnswers) {
    TempFolder folder;
    Recorder r;
    r.recorder.Open();
    r.recorder.StartGame({2, 0, 0, "Planets"});
    r.recorder.QuestionPosed();
    r.recorder.Answered("Planets", 3, 4, false);
    r.recorder.StartGame({2, 0, 0, "Planets", GameKind::Retry});
    EXPECT_TRUE(r.recorder.InGame());
    ASSERT_NE(r.recorder.LastGame(), nullptr);
    EXPECT_EQ(r.recorder.LastGame()->ending, GameEnd::Abandoned);
    EXPECT_EQ(r.recorder.LastGame()->Mistakes(), (std::vector<Mistake>{{"Planets", 3, 4, 0}}));
    r.Settle();
    AnswerLog log;
    ASSERT_EQ(log.Open(), AnswerLog::Opened::Existing);
    EXPECT_EQ(log.LastEndedGame()->ending, GameEnd::Abandoned);
    r.recorder.Answered("Planets", 3, 3, true);
    r.recorder.Ended(1, 1, GameEnd::LastAnswer);
    EXPECT_EQ(r.recorder.LastGame()->start.kind, GameKind::Retry);
    r.recorder.Ended(0, 1, GameEnd::LastAnswer); // no game is open: nothing happens
    EXPECT_EQ(r.recorder.LastGame()->start.kind, GameKind::Retry);
    EXPECT_TRUE(r.Settle().empty());
}

TEST(GameRecorder, ARecordThatCannotBeWrittenIsSaidOncePerRunAndTheGameIsStillReviewed) {
    TempFolder folder;
    // The child may run as "nobody" (see RunUnprivileged), who must be able to enter.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    std::filesystem::create_directory("daten");
    std::filesystem::permissions("daten", std::filesystem::perms(0555));
    const int result = testing_support::RunUnprivileged([] {
        Recorder r;
        r.recorder.Open();
        if (!r.recorder.WaitUntilOpened(5s))
            return 1;
        const std::vector<GameRecorder::Notice> notices = r.recorder.TakeNotices();
        if (KindsOf(notices) != std::vector<Kind>{Kind::NotKept} ||
            notices[0].text.find("not being kept") == std::string::npos)
            return 2;
        for (int game = 0; game < 2; ++game) {
            r.recorder.StartGame({0, 0, 0, "Planets"});
            r.recorder.QuestionPosed();
            r.recorder.Answered("Planets", 5, 6, false);
            r.recorder.Ended(0, 1, GameEnd::LastAnswer);
        }
        // Said once per run: the attempts that follow are silent.
        r.recorder.Flush(100ms);
        if (!r.recorder.TakeNotices().empty())
            return 3;
        // Kept in memory for the review and the progress.
        const PlayedGame* last = r.recorder.LastGame();
        if (!last || last->Mistakes() != std::vector<Mistake>{{"Planets", 5, 6, 0}})
            return 5;
        if (r.recorder.Cards().size() != 1 || r.recorder.Cards()[0].answers != 2)
            return 6;
        if (r.recorder.Unwritten() != 2 || r.recorder.Close() != 2)
            return 7;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists("daten/progress.db"));
}

TEST(GameRecorder, AnUnreadableRecordIsMovedAsideAndThePlayerToldWhere) {
    TempFolder folder;
    WriteBytes("daten/progress.db", std::string(4096, 'x'));
    Recorder r;
    r.recorder.Open();
    const std::vector<GameRecorder::Notice> notices = r.Settle();
    ASSERT_EQ(KindsOf(notices), std::vector<Kind>{Kind::MovedAside});
    EXPECT_NE(notices[0].text.find("progress.db.broken-20261217-013000"), std::string::npos)
        << notices[0].text;
    EXPECT_NE(notices[0].text.find("new record"), std::string::npos) << notices[0].text;
    r.recorder.StartGame({0, 0, 0, "Planets"});
    r.recorder.Answered("Planets", 1, 1, true);
    EXPECT_TRUE(r.Settle().empty());
    EXPECT_EQ(AnswersInFile(1).size(), 1u) << "the new record takes games";
}

// Another program (a backup, a second reader) holds the record's write lock for a while: every
// answer meanwhile is taken at once, held, and written in order when the lock goes; the player
// hears once that answers are not kept and once that they are again, with how many were held.
TEST(GameRecorder, AnswersGivenWhileAnotherProgramHoldsTheRecordAreHeldAndWrittenInOrderAfterwards) {
    TempFolder folder;
    Recorder r;
    r.recorder.Open();
    r.recorder.StartGame({0, 0, 0, "Planets"});
    r.recorder.Answered("Planets", 1, 1, true);
    ASSERT_TRUE(r.Settle().empty());

    Database other("daten/progress.db");
    other.Exec("BEGIN IMMEDIATE");
    for (int asked = 2; asked <= 6; ++asked) {
        r.now += 10;
        r.recorder.Answered("Planets", asked, asked == 4 ? 5 : asked, asked != 4);
    }
    EXPECT_EQ(KindsOf(NoticesOf(r.recorder)), std::vector<Kind>{Kind::NotKept});
    EXPECT_FALSE(r.recorder.Flush(100ms)) << "nothing gets through the lock";
    EXPECT_EQ(r.recorder.Unwritten(), 5);
    EXPECT_EQ(r.recorder.Cards().size(), 6u) << "the game reads its answers back meanwhile";
    r.recorder.Answered("Planets", 7, 7, true);
    r.recorder.Flush(100ms);
    EXPECT_TRUE(r.recorder.TakeNotices().empty()) << "said once";

    other.Exec("COMMIT");
    ASSERT_TRUE(r.recorder.Flush(5s));
    const std::vector<GameRecorder::Notice> notices = r.recorder.TakeNotices();
    ASSERT_EQ(KindsOf(notices), std::vector<Kind>{Kind::KeptAgain});
    EXPECT_NE(notices[0].text.find("6 answers"), std::string::npos) << notices[0].text;
    const std::vector<RecordedAnswer> kept = AnswersInFile(1);
    ASSERT_EQ(kept.size(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(kept[static_cast<size_t>(i)].answer.asked, i + 1) << "in the order given";
    EXPECT_EQ(kept[5].time, December17 + 50) << "each at the time it was given, not when written";
    EXPECT_FALSE(kept[3].answer.right);
}

// The review lists the last game of this run first while the record does not hold it: the
// recorder tells by the game's record id, known only once its end is written, and known from the
// record itself in the next run. A game left at once changes nothing.
TEST(GameRecorder, TheLastGameHasItsRecordIdOnceTheRecordHoldsItsEnd) {
    TempFolder folder;
    std::int64_t id = 0;
    {
        Recorder r;
        EXPECT_EQ(r.recorder.LastGameId(), 0) << "no last game";
        r.recorder.StartGame({0, 0, 0, "Planets"});
        r.recorder.Answered("Planets", 1, 2, false);
        r.recorder.Ended(0, 1, GameEnd::LastAnswer);
        ASSERT_TRUE(r.Settle().empty());
        EXPECT_EQ(r.recorder.LastGameId(), 1);

        Database other("daten/progress.db");
        other.Exec("BEGIN IMMEDIATE");
        r.now += 60;
        r.recorder.StartGame({1, 0, 0, "Tarot"});
        r.recorder.Answered("Tarot", 3, 4, false);
        r.recorder.Ended(0, 1, GameEnd::LastAnswer);
        r.recorder.StartGame({1, 0, 0, "Tarot"});
        r.recorder.Ended(0, 0, GameEnd::Abandoned);
        EXPECT_FALSE(r.recorder.Flush(100ms));
        ASSERT_NE(r.recorder.LastGame(), nullptr);
        EXPECT_EQ(r.recorder.LastGame()->start.startColumn, "Tarot");
        EXPECT_EQ(r.recorder.LastGame()->startedAt, December17 + 60);
        EXPECT_EQ(r.recorder.LastGameId(), 0) << "held behind the lock";
        other.Exec("COMMIT");
        ASSERT_TRUE(r.recorder.Flush(5s));
        id = r.recorder.LastGameId();
        EXPECT_EQ(id, 2) << "the game left at once (3) is not the last game";
        EXPECT_EQ(Database("daten/progress.db").Text("SELECT startColumn FROM game WHERE id = 2"), "Tarot");
    }
    Recorder next;
    next.recorder.OpenIfPresent();
    next.Settle();
    EXPECT_EQ(next.recorder.LastGameId(), id);
    ASSERT_NE(next.recorder.LastGame(), nullptr);
    EXPECT_EQ(next.recorder.LastGame()->startedAt, December17 + 60);
}

TEST(GameRecorder, AtTheEndALockThatStaysCostsOnlyTheUsualWaitAndTheLostAnswersAreCounted) {
    TempFolder folder;
    Recorder r;
    r.recorder.Open();
    r.recorder.StartGame({0, 0, 0, "Planets"});
    r.Settle();
    Database other("daten/progress.db");
    other.Exec("BEGIN IMMEDIATE");
    r.recorder.Answered("Planets", 1, 1, true);
    r.recorder.Answered("Planets", 2, 2, true);
    r.recorder.Ended(2, 2, GameEnd::LastAnswer);
    EXPECT_EQ(r.recorder.Close(), 2);
    other.Exec("COMMIT");
    EXPECT_TRUE(AnswersInFile(1).empty());
}

// A game started and left at once has nothing to review: the game before it, with its mistakes,
// stays the one reviewed, in this run and from the record in the next.
TEST(GameRecorder, AGameLeftBeforeItsFirstAnswerDoesNotReplaceTheLastGame) {
    TempFolder folder;
    {
        Recorder r;
        r.recorder.StartGame({0, 0, 0, "Planets"});
        r.recorder.Answered("Planets", 3, 4, false);
        r.recorder.Ended(0, 1, GameEnd::LastAnswer);
        r.recorder.StartGame({1, 1, 0, "Colours"});
        r.recorder.StartGame({2, 0, 0, "Planets"}); // the first left as it began
        r.recorder.Ended(0, 0, GameEnd::Abandoned);
        ASSERT_NE(r.recorder.LastGame(), nullptr);
        EXPECT_EQ(r.recorder.LastGame()->Mistakes(), (std::vector<Mistake>{{"Planets", 3, 4, 0}}));
    }
    Recorder again;
    again.recorder.OpenIfPresent();
    again.Settle();
    ASSERT_NE(again.recorder.LastGame(), nullptr);
    EXPECT_EQ(again.recorder.LastGame()->start.level, 0);
    EXPECT_EQ(again.recorder.LastGame()->WrongAnswers(), 1);
}

// A run that was killed leaves its game running in the record; the next run ends it as
// abandoned, with the points of its answers, so that it is reviewed like any game left early.
TEST(GameRecorder, AGameLeftRunningByAKilledRunIsEndedAsAbandonedAtTheNextStart) {
    TempFolder folder;
    {
        AnswerLog killed(AnswerLogFileName, [] { return December17; });
        ASSERT_EQ(killed.Open(), AnswerLog::Opened::Created);
        const std::int64_t game = killed.BeginGame({1, 0, 0, "Planets"});
        killed.RecordAnswer(game, {"Planets", 3, 3, true, 900, 1, 0});
        killed.RecordAnswer(game, {"Planets", 4, 9, false, 900, 1, 0});
    }
    Recorder r;
    r.recorder.OpenIfPresent();
    r.Settle();
    const PlayedGame* last = r.recorder.LastGame();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->ending, GameEnd::Abandoned);
    EXPECT_EQ(last->points, 1);
    EXPECT_EQ(last->Mistakes(), (std::vector<Mistake>{{"Planets", 4, 9, 900}}));
    EXPECT_EQ(Database("daten/progress.db").Text("SELECT count(*) FROM game WHERE ending IS NULL"), "0");
}

// Answers recorded while the system clock was 166 days ahead: once the clock is right again, those
// cards are due by their own intervals from now, not in 166 days, in memory and in the file.
TEST(GameRecorder, CardsAnsweredWhileTheClockWasAheadAreDueByTheirIntervalFromTheNextStart) {
    TempFolder folder;
    const std::int64_t ahead = December17 + 166 * SecondsPerDay;
    {
        AnswerLog skewed(AnswerLogFileName, [ahead] { return ahead; });
        ASSERT_EQ(skewed.Open(), AnswerLog::Opened::Created);
        const std::int64_t game = skewed.BeginGame({0, 0, 0, "Planets"});
        skewed.RecordAnswer(game, {"Planets", 3, 3, true, 900, 0, 0});
        skewed.RecordAnswer(game, {"Planets", 4, 9, false, 900, 0, 0});
    }
    Recorder r;
    r.recorder.OpenIfPresent();
    r.Settle();
    for (const CardState& card : r.recorder.Cards()) {
        const CardState asRecorded = ::Answered(nullptr, "Planets", card.element, card.element == 3, ahead);
        EXPECT_EQ(card.lastAnswer, December17);
        EXPECT_EQ(card.due, December17 + (asRecorded.due - ahead)) << card.element;
    }
    EXPECT_EQ(Database("daten/progress.db").Text("SELECT max(due) FROM card"),
              std::to_string(::Answered(nullptr, "Planets", 3, true, December17).due));
}

// Answers given before the record has been opened (the check of a large record takes a moment)
// count on top of what it holds once it is open.
TEST(GameRecorder, AnswersGivenWhileTheRecordOpensCountOnTopOfWhatItHolds) {
    TempFolder folder;
    {
        Recorder first;
        first.recorder.StartGame({0, 0, 0, "Planets"});
        first.recorder.Answered("Planets", 1, 1, true);
        first.recorder.Ended(1, 1, GameEnd::LastAnswer);
    }
    Recorder r;
    r.now += SecondsPerDay;
    r.recorder.StartGame({0, 0, 0, "Planets"});
    r.recorder.Answered("Planets", 1, 1, true);
    r.recorder.Answered("Planets", 2, 3, false);
    r.Settle();
    std::vector<CardState> cards = r.recorder.Cards();
    ASSERT_EQ(cards.size(), 2u);
    EXPECT_EQ(cards[0].element, 1);
    EXPECT_EQ(cards[0].answers, 2) << "yesterday's answer from the record, today's on top";
    EXPECT_EQ(r.recorder.Days(0, DayOf(r.now)).size(), 2u);
}

} // namespace
