// The game's side of the record: games and answers as the game reports them, the time each answer
// took, the last game for the review, and the notices the player is given when the record fails.

#include "learning/GameRecorder.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace {

using testing_support::TempFolder;
using testing_support::WriteBytes;
using Notice = GameRecorder::Notice;

constexpr std::int64_t December17 = 1797471000;

struct Recorder {
    std::int64_t now = December17;
    std::int64_t ms = 50'000;
    AnswerLog log{AnswerLogFileName, [this] { return now; }};
    GameRecorder recorder{log, [this] { return ms; }};
};

TEST(GameRecorder, KeepsEachAnswerWithItsTimeAndTheLastGameWithItsMistakesInOrder) {
    TempFolder folder;
    const GameStart easy{0, 1, 2, "Planets"};
    {
        Recorder r;
        ASSERT_EQ(r.recorder.OpenIfPresent(), Notice::None);
        EXPECT_EQ(r.recorder.LastGame(), nullptr) << "no record, no game";

        EXPECT_EQ(r.recorder.StartGame({-1, 0, 0, "Planets"}), Notice::None);
        EXPECT_FALSE(r.recorder.InGame()) << "the tutorial is not recorded";
        EXPECT_EQ(r.recorder.Answered("Planets", 1, 2, false), Notice::None);
        EXPECT_FALSE(std::filesystem::exists("daten/progress.db")) << "made by the first game that needs it";

        ASSERT_EQ(r.recorder.StartGame(easy), Notice::None);
        EXPECT_TRUE(std::filesystem::exists("daten/progress.db"));
        r.ms += 900; // the first question is posed after the start's pause
        r.recorder.QuestionPosed();
        r.ms += 2500;
        EXPECT_EQ(r.recorder.Answered("Planets", 15, 15, true), Notice::None);
        r.ms += 300;
        r.recorder.QuestionPosed();
        r.ms += 4100;
        EXPECT_EQ(r.recorder.Answered("Colours", 6, 22, false), Notice::None);
        r.recorder.QuestionPosed();
        r.ms += 700;
        EXPECT_EQ(r.recorder.Answered("Planets", 30, 31, false), Notice::None);
        r.recorder.QuestionPosed();
        EXPECT_EQ(r.recorder.Ended(1, 5, GameEnd::TimeUp, {{"Planets", 9}, {"Planets", 10}}), Notice::None);
        EXPECT_FALSE(r.recorder.InGame());

        const std::vector<RecordedAnswer> kept = r.log.AnswersOf(1);
        ASSERT_EQ(kept.size(), 3u);
        EXPECT_EQ(kept[0].answer, (Answer{"Planets", 15, 15, true, 2500, 0, 1}));
        EXPECT_EQ(kept[1].answer.milliseconds, 4100);
        const PlayedGame* last = r.recorder.LastGame();
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->WrongAnswers(), 2);
    }

    // After a restart the last game comes from the record, exactly as it was played.
    Recorder again;
    ASSERT_EQ(again.recorder.OpenIfPresent(), Notice::None);
    const PlayedGame* last = again.recorder.LastGame();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->start, easy);
    EXPECT_EQ(last->ending, GameEnd::TimeUp);
    EXPECT_EQ(last->points, 1);
    EXPECT_EQ(last->Mistakes(), (std::vector<Mistake>{{"Colours", 6, 22, 4100},
                                                      {"Planets", 30, 31, 700},
                                                      {"Planets", 9, 0, 0},
                                                      {"Planets", 10, 0, 0}}));
}

TEST(GameRecorder, ANewGameEndsTheOpenOneAsAbandonedKeepingItsAnswers) {
    TempFolder folder;
    Recorder r;
    ASSERT_EQ(r.recorder.Open(), Notice::None);
    ASSERT_EQ(r.recorder.StartGame({2, 0, 0, "Planets"}), Notice::None);
    r.recorder.QuestionPosed();
    ASSERT_EQ(r.recorder.Answered("Planets", 3, 4, false), Notice::None);
    ASSERT_EQ(r.recorder.StartGame({2, 0, 0, "Planets", GameKind::Retry}), Notice::None);
    EXPECT_TRUE(r.recorder.InGame());
    ASSERT_NE(r.recorder.LastGame(), nullptr);
    EXPECT_EQ(r.recorder.LastGame()->ending, GameEnd::Abandoned);
    EXPECT_EQ(r.recorder.LastGame()->Mistakes(), (std::vector<Mistake>{{"Planets", 3, 4, 0}}));
    EXPECT_EQ(r.log.LastEndedGame()->ending, GameEnd::Abandoned);
    EXPECT_EQ(r.recorder.Ended(0, 1, GameEnd::LastAnswer), Notice::None);
    EXPECT_EQ(r.recorder.LastGame()->start.kind, GameKind::Retry);
    EXPECT_EQ(r.recorder.Ended(0, 1, GameEnd::LastAnswer), Notice::None)
        << "no game is open: nothing happens";
}

TEST(GameRecorder, ARecordThatCannotBeWrittenIsSaidOncePerRunAndTheGameIsStillReviewed) {
    TempFolder folder;
    // The child may run as "nobody" (see RunUnprivileged), who must be able to enter.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms(0755));
    std::filesystem::create_directory("daten");
    std::filesystem::permissions("daten", std::filesystem::perms(0555));
    const int result = testing_support::RunUnprivileged([] {
        Recorder r;
        if (r.recorder.Open() != Notice::NotKept)
            return 1;
        if (r.recorder.Message(Notice::NotKept).find("not being kept") == std::string::npos)
            return 2;
        for (int game = 0; game < 2; ++game) {
            // Said once per run: every later call is silent.
            if (r.recorder.StartGame({0, 0, 0, "Planets"}) != Notice::None)
                return 3;
            r.recorder.QuestionPosed();
            if (r.recorder.Answered("Planets", 5, 6, false) != Notice::None ||
                r.recorder.Ended(0, 1, GameEnd::LastAnswer) != Notice::None)
                return 4;
        }
        // Kept in memory for the review.
        const PlayedGame* last = r.recorder.LastGame();
        if (!last || last->Mistakes() != std::vector<Mistake>{{"Planets", 5, 6, 0}})
            return 5;
        return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(std::filesystem::exists("daten/progress.db"));
}

TEST(GameRecorder, AnUnreadableRecordIsMovedAsideAndThePlayerToldWhere) {
    TempFolder folder;
    WriteBytes("daten/progress.db", std::string(4096, 'x'));
    Recorder r;
    EXPECT_EQ(r.recorder.Open(), Notice::MovedAside);
    const std::string message = r.recorder.Message(Notice::MovedAside);
    EXPECT_NE(message.find("progress.db.broken-20261217-013000"), std::string::npos) << message;
    EXPECT_NE(message.find("new record"), std::string::npos) << message;
    EXPECT_EQ(r.recorder.StartGame({0, 0, 0, "Planets"}), Notice::None) << "the new record takes games";
}

} // namespace
