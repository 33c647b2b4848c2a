// The record as the player meets it in the main window: a record another program holds locked
// during a timed game, the settings a retry or review round leaves alone, a time-out's questions
// not reached offered for review, and a message at quit that names the real place of a file.

#include "app/MainWindowFixture.h"

#include "data/Options.h"
#include "engine/Game.h"
#include "learning/AnswerLog.h"
#include "learning/GameRecorder.h"
#include "gui/ErrorBox.h"
#include "review/ReviewWindow.h"
#include "tree/SimpleTree.h"

#include "support/Database.h"

#include <QLabel>
#include <QTest>

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <optional>
#include <vector>

namespace {

using testing::HasSubstr;
using testing_support::Database;
using testing_support::MainWindowTest;
using namespace std::chrono_literals;

class RecordFlowTest : public MainWindowTest {
protected:
    /// Handles the window's events (the record's news among them) until `done` or some seconds
    /// have passed.
    static void HandleEventsUntil(const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < until) {
            ProcessEvents();
            QTest::qWait(10);
        }
    }
    bool ReviewShown() const { return W().Review() && W().Review()->isVisible(); }
};

// Another program holds the record's write lock while a timed game runs: the answers go on at
// once, the player is told once that they are not kept, with the clock stopped while the message
// is open; when the lock goes they are all written, and the player is told that too.
TEST_F(RecordFlowTest, ALockHeldByAnotherProgramDuringATimedGameCostsNoAnswerAndNoSecond) {
    SetStoredOption("startcol", "3");
    SetStoredOption("time", "1");
    Start();
    StartNewGame();
    AnswerOnTree(true);
    W().SettleRecord();
    ASSERT_TRUE(Part<QTimer>("Timer1")->isActive());

    std::vector<bool> clockRanUnderMessage;
    ScopedErrorReporter box([&](const std::string&, const std::string& message) {
        errors.push_back(message);
        clockRanUnderMessage.push_back(Part<QTimer>("Timer1")->isActive());
    });
    auto other = std::make_unique<Database>("daten/progress.db");
    other->Exec("BEGIN IMMEDIATE");
    for (int q = 0; q < 5; ++q)
        AnswerOnTree(q != 2);
    EXPECT_EQ(W().Recorder().Unwritten(), 5);
    HandleEventsUntil([&] { return !errors.empty(); });
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("not being kept"));
    EXPECT_THAT(clockRanUnderMessage, testing::ElementsAre(false)) << "no clock runs under a message";
    EXPECT_TRUE(Part<QTimer>("Timer1")->isActive()) << "the clock runs again once the message is closed";
    EXPECT_TRUE(W().GameModel().IsRunning());

    other->Exec("COMMIT");
    other.reset();
    ASSERT_TRUE(W().Recorder().Flush(10s));
    HandleEventsUntil([&] { return errors.size() >= 2; });
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_THAT(errors[1], HasSubstr("takes them again: the 5 answers"));
    AnswerLog log;
    ASSERT_EQ(log.Open(), AnswerLog::Opened::Existing);
    EXPECT_EQ(log.AnswersOf(1).size(), 6u) << "nothing lost";
}

// A record that cannot be used at all: the game says so once, and the review, the right answers
// and the repeats of a retry all work from what the game keeps in memory.
TEST_F(RecordFlowTest, WithoutARecordTheReviewRightAnswersAndRepeatsStillWorkAfterOneMessage) {
    std::filesystem::create_symlink("/dev/null", "daten/progress.db");
    SetStoredOption("startcol", "3");
    Start();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("not being kept"));
    StartNewGame();
    for (int q = 1; W().GameModel().IsRunning(); ++q)
        AnswerOnTree(q != 2 && q != 5 && q != 9);
    ASSERT_TRUE(ReviewShown());
    W().Review()->onRetry();
    ASSERT_EQ(W().GameModel().GetRoundKind(), RoundKind::Retry);
    ASSERT_EQ(W().QuestionCount(), 3);
    const int missed = W().CurRow();
    AnswerOnTree(false);
    EXPECT_EQ(W().Tree().CorrectionRight(), missed);
    EXPECT_EQ(W().GameModel().RepeatsToCome(), 1);
    while (W().GameModel().IsRunning())
        AnswerOnTree(true);
    W().SettleRecord();
    EXPECT_EQ(errors.size(), 1u) << "the one message stays the only one";
    EXPECT_TRUE(std::filesystem::is_symlink("daten/progress.db"));
}

// A retry or a review round plays in a level and game type of its own; the player's own stay the
// settings, while the round runs, when it ends and when the game quits in the middle of it.
TEST_F(RecordFlowTest, RoundsLeaveThePlayersLevelAndGameTypeAsTheyWere) {
    struct Case {
        const char* name;
        int level;
        int gameType;
        bool finish;
    };
    const Case cases[] = {
        {"review due in the tutorial, played to the end", -1, 0, true},
        {"review due in the tutorial, quit in the middle", -1, 1, false},
        {"review due at Hard, Select Item", 2, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case begins without a record: ten new cards to learn.
        for (const char* file : {"daten/progress.db", "daten/progress.db-wal", "daten/progress.db-shm"})
            std::filesystem::remove(file);
        SetStoredOption("startcol", "3");
        SetStoredOption("level", std::to_string(c.level));
        SetStoredOption("gametype", std::to_string(c.gameType));
        Start();
        Action("MenueReviewDue")->trigger();
        ASSERT_TRUE(W().GameModel().IsRunning());
        EXPECT_EQ(W().GameModel().GetRoundKind(), RoundKind::Review);
        if (c.finish) {
            while (W().GameModel().IsRunning()) {
                if (W().GameModel().GetGameType() == GameType::SelectItem)
                    AnswerInTable(RightEntry());
                else
                    AnswerOnTree(true);
            }
            EXPECT_EQ(W().GameModel().GetLevel(), c.level) << "the player's level again after the round";
            EXPECT_EQ(W().GameModel().GetGameType(), c.gameType);
        }
        Quit();
        EXPECT_EQ(StoredOption("level"), std::to_string(c.level));
        EXPECT_EQ(StoredOption("gametype"), std::to_string(c.gameType));
    }
}

TEST_F(RecordFlowTest, ARetryLeavesThePlayersChoicesAsTheSettings) {
    SetStoredOption("startcol", "3");
    SetStoredOption("gametype", "1");
    Start();
    StartNewGame();
    for (int q = 1; W().GameModel().IsRunning(); ++q)
        AnswerInTable(q == 2 ? WrongEntry() : RightEntry());
    ASSERT_TRUE(ReviewShown());
    Action("MenueRandom")->trigger(); // the player now plays "Select Path" at Medium
    Action("MenueMedium")->trigger();
    W().Review()->onRetry();
    ASSERT_TRUE(W().GameModel().IsRunning());
    EXPECT_EQ(W().GameModel().GetGameType(), GameType::SelectItem) << "retried as it was played";
    Quit();
    EXPECT_EQ(StoredOption("gametype"), "0");
    EXPECT_EQ(StoredOption("level"), "1");
}

// Out of time with questions left: they are offered for review even when no answer was wrong.
TEST_F(RecordFlowTest, ATimeOutWithQuestionsNotReachedOffersThemForReview) {
    SetStoredOption("startcol", "3");
    SetStoredOption("time", "2");
    Start();
    StartNewGame();
    AnswerOnTree(true);
    AnswerOnTree(true);
    for (int tick = 0; tick <= W().GameModel().timeTotal; ++tick)
        ClockTick();
    ASSERT_FALSE(W().GameModel().IsRunning());
    ASSERT_TRUE(ReviewShown()) << "not \"No mistakes\"";
    EXPECT_EQ(W().Review()->RowCount(), 20);
    const QLabel* title = W().Review()->findChild<QLabel*>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_THAT(title->text().toStdString(), HasSubstr("0 mistakes, 20 not reached"));
}

// The game folder deleted while the game runs: the message at quit names where the settings
// file was, not the game's own name for it.
TEST_F(RecordFlowTest, AMessageAtQuitAfterTheFolderWasDeletedNamesTheRealPath) {
    // As the entry point has it: a settings file that cannot be written is shown like any error.
    const auto before = OptionsSaveErrorReporter;
    OptionsSaveErrorReporter = [this](const Exception& error) { errors.push_back(error.Message()); };
    Start();
    const std::string folder = std::filesystem::current_path().string();
    std::filesystem::remove_all(folder);
    Quit();
    OptionsSaveErrorReporter = before;
    EXPECT_THAT(errors, testing::Contains(HasSubstr(folder + "/daten/options.cfg")));
    EXPECT_THAT(errors, testing::Contains(HasSubstr(folder + "/daten/hiScore.txt")));
    std::filesystem::create_directory(folder); // for the fixture to remove
}

} // namespace
