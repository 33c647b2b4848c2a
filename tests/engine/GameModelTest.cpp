/*
 * Checks the state a game keeps around its questions: start values, time budget, running flag,
 * points and the delivery of the built list. Each test works on its own small database.
 * BuildQuestions fills the list and sets the budget, and NextQuestion then hands the questions out
 * one by one. The running flag ties these together, as it decides whether the budget may be worked
 * out anew.
 */
#include "GameTestSupport.h"

#include <gtest/gtest.h>

using testing_support::FilledColumn;
using testing_support::GameOnDatabase;

namespace {

TEST(GameModel, StartsAsEasySelectPathWithoutLimitOnColumnOne) {
    GameOnDatabase t({FilledColumn(32)});
    Game& game = *t.game;
    EXPECT_EQ(game.GetLevel(), 0);
    EXPECT_EQ(game.GetGameType(), 0);
    EXPECT_EQ(game.GetTimeMode(), 0);
    EXPECT_EQ(game.GetStartColumn(), 1);
    EXPECT_EQ(game.IsRunning(), 0);
    EXPECT_EQ(game.points, 0);
    EXPECT_EQ(game.questionTotal, 0);
    EXPECT_EQ(game.timeLeft, 0);
    EXPECT_EQ(game.timeTotal, 0);
    EXPECT_EQ(game.GetItemRow(1), 0);
    // Values no question can have show that NextQuestion leaves both outputs untouched when
    // nothing has been built.
    int column = -5, row = -6;
    EXPECT_EQ(game.NextQuestion(column, row), -1);
    EXPECT_EQ(column, -5);
    EXPECT_EQ(row, -6);
}

TEST(GameModel, TimeBudgetFollowsGameTypeQuestionsAndTimeMode) {
    struct Case {
        int gameType, questions, timeMode, timeTotal, timeLeft;
    };
    // Type 0 allows 2 seconds a question and type 1 allows 4. Time mode 1 starts the clock at 7/4
    // of that total, rounded down: 93 questions give 186, and 186 * 7 / 4 = 325.5 becomes 325.
    // Modes 0 and 2 start at the total itself.
    const Case cases[] = {
        {1, 20, 1, 80, 140},  {1, 20, 2, 80, 80}, {0, 32, 1, 64, 112}, {0, 32, 0, 64, 64},
        {0, 93, 1, 186, 325}, {0, 1, 1, 2, 3},    {1, 0, 1, 0, 0},     {0, 156, 2, 312, 312},
    };
    GameOnDatabase t({FilledColumn(32)});
    Game& game = *t.game;
    for (const auto& c : cases) {
        game.SetGameType(c.gameType);
        game.SetTimeMode(c.timeMode);
        game.questionTotal = c.questions;
        game.UpdateTimeBudget();
        EXPECT_EQ(game.timeTotal, c.timeTotal) << c.gameType << "/" << c.questions << "/" << c.timeMode;
        EXPECT_EQ(game.timeLeft, c.timeLeft) << c.gameType << "/" << c.questions << "/" << c.timeMode;
    }
}

TEST(GameModel, ARunningGameKeepsItsClock) {
    GameOnDatabase t({FilledColumn(32)});
    Game& game = *t.game;
    game.SetTimeMode(2);
    EXPECT_EQ(game.BuildQuestions(), 32);
    EXPECT_EQ(game.timeLeft, 64);
    game.SetRunning(1);
    game.timeLeft = 17;
    // With type 1 a new budget would be 32 * 4 = 128. While the game runs, neither GetTimeMode nor
    // UpdateTimeBudget may apply it, so 17 and 64 stay.
    game.SetGameType(1);
    EXPECT_EQ(game.GetTimeMode(), 2);
    game.UpdateTimeBudget();
    EXPECT_EQ(game.timeLeft, 17);
    EXPECT_EQ(game.timeTotal, 64);
    // Once the game has ended, the next look at the time mode restores the full budget.
    game.SetRunning(0);
    // GetTimeMode is more than a getter: with no game running it works out the budget again, now
    // for type 1.
    EXPECT_EQ(game.GetTimeMode(), 2);
    EXPECT_EQ(game.timeLeft, 128);
}

TEST(GameModel, SettingTheStartColumnStopsARunningGame) {
    GameOnDatabase t({FilledColumn(32), FilledColumn(32)});
    Game& game = *t.game;
    game.SetRunning(1);
    // This clears the running flag, so the start column has to be set before SetRunning(1), not
    // after it.
    game.SetStartColumn(2);
    EXPECT_EQ(game.IsRunning(), 0);
    EXPECT_EQ(game.GetStartColumn(), 2);
}

TEST(GameModel, PointsCount) {
    GameOnDatabase t({FilledColumn(32)});
    Game& game = *t.game;
    game.SetPoints(3);
    game.AddPoint();
    EXPECT_EQ(game.GetPoints(), 4);
    EXPECT_EQ(game.points, 4);
}

TEST(GameModel, NextQuestionCountsDownThenLeavesTheOutputsAlone) {
    GameOnDatabase t({FilledColumn(5, 1, 5)});
    Game& game = *t.game;
    ASSERT_EQ(game.BuildQuestions(), 5);
    int column = 0, row = 0;
    // The result is the number of questions still to come, so 0 comes with the last question and
    // only a negative result means the end.
    for (int expected = 4; expected >= 0; --expected) {
        EXPECT_EQ(game.NextQuestion(column, row), expected);
        EXPECT_EQ(column, 1);
        EXPECT_GE(row, 1);
        EXPECT_LE(row, 5);
    }
    const int lastRow = row;
    EXPECT_EQ(game.NextQuestion(column, row), -1);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, lastRow);
    EXPECT_LT(game.NextQuestion(column, row), 0);
    EXPECT_EQ(row, lastRow);
    // A new build starts from the first question again.
    game.BuildQuestions();
    EXPECT_EQ(game.NextQuestion(column, row), 4);
}

} // namespace
