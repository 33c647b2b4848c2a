// The rules of a round on a small database: which answers are right, the points they earn, the
// steps to the next question and the end, and the game clock.

#include "GameTestSupport.h"

#include "engine/Round.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FilledColumn;
using testing_support::GameOnDatabase;
using testing_support::TempFolder;
using testing_support::TestColumn;

// Column 1: rows 1..3 filled; rows 4 and 5 share row 1's text, row 5 also its pictures; row 6
// shares its text with row 2 but shows other pictures.
TestColumn Shared() {
    TestColumn column = FilledColumn(3, 1, 3);
    column.items[1] = "Aleph=heb:1";
    column.items[4] = "Aleph=heb:2";
    column.items[5] = "Aleph=heb:1";
    column.items[6] = "item 2=astro:3";
    return column;
}

TEST(Round, AnAnswerIsRightWhenTextAndPicturesOfItsItemAreTheAskedOnes) {
    TempFolder folder;
    GameOnDatabase g({Shared()});
    Round round(*g.game, *g.db);
    struct Case {
        int asked, chosen;
        bool right;
    };
    const Case cases[] = {
        {1, 1, true},  {1, 5, true}, // the same item on another element is the same answer
        {1, 4, false},               // same text, other pictures
        {2, 6, false}, {2, 3, false},
        {3, 3, true},  {7, 8, true}, // two elements without item: nothing tells them apart
    };
    for (const Case& c : cases)
        EXPECT_EQ(round.IsRight(1, c.asked, c.chosen), c.right) << c.asked << " -> " << c.chosen;
}

TEST(Round, ARightAnswerCountsAPointExceptInTutorial) {
    TempFolder folder;
    GameOnDatabase g({Shared()});
    Round round(*g.game, *g.db);
    for (int level : {Level::Tutorial, Level::Easy, Level::Medium, Level::Hard}) {
        g.game->SetLevel(level);
        g.game->SetPoints(0);
        EXPECT_TRUE(round.Answer(1, 2, 2));
        EXPECT_FALSE(round.Answer(1, 2, 3));
        EXPECT_TRUE(round.Answer(1, 1, 5));
        EXPECT_EQ(g.game->points, level == Level::Tutorial ? 0 : 2) << "level " << level;
    }
}

TEST(Round, StepsThroughTheQuestionsAndEndsTheGameAfterTheLast) {
    TempFolder folder;
    GameOnDatabase g({FilledColumn(2, 1, 2), FilledColumn(2, 1, 2)});
    g.game->SetLevel(Level::Medium);
    g.game->SetStartColumn(1);
    const int total = g.game->BuildQuestions();
    ASSERT_GE(total, 3);
    g.game->SetRunning(1);
    Round round(*g.game, *g.db);

    int column = 0, row = 0;
    Round::Step first = round.Advance(column, row);
    EXPECT_EQ(first.remaining, total - 1);
    EXPECT_FALSE(first.over);
    EXPECT_TRUE(first.columnChanged) << "from no column to the first question's";
    int changes = 0;
    for (int asked = 2; asked <= total; ++asked) {
        const int lastColumn = column;
        const Round::Step step = round.Advance(column, row);
        EXPECT_EQ(step.remaining, total - asked);
        EXPECT_EQ(step.columnChanged, column != lastColumn);
        changes += step.columnChanged;
        EXPECT_TRUE(g.game->IsRunning());
    }
    EXPECT_GE(changes, 1) << "Medium walks the columns";

    const int lastColumn = column, lastRow = row;
    const Round::Step end = round.Advance(column, row);
    EXPECT_TRUE(end.over);
    EXPECT_LT(end.remaining, 0);
    EXPECT_FALSE(end.columnChanged);
    EXPECT_EQ(column, lastColumn);
    EXPECT_EQ(row, lastRow);
    EXPECT_FALSE(g.game->IsRunning());
}

TEST(Round, TheClockCountsDownTimesOutAndInTutorialCountsUp) {
    TempFolder folder;
    GameOnDatabase g({FilledColumn(3)});
    Round round(*g.game, *g.db);
    using Tick = Round::Tick;

    EXPECT_EQ(round.ClockTick(), Tick::Stopped) << "no game runs";

    g.game->SetLevel(Level::Easy);
    g.game->SetRunning(1);
    g.game->timeLeft = 1;
    EXPECT_EQ(round.ClockTick(), Tick::Second);
    EXPECT_EQ(g.game->timeLeft, 0);
    EXPECT_EQ(round.ClockTick(), Tick::TimeUp) << "below 0, not at 0";
    EXPECT_EQ(g.game->timeLeft, -1);
    EXPECT_FALSE(g.game->IsRunning());
    EXPECT_EQ(round.ClockTick(), Tick::Stopped);

    g.game->SetLevel(Level::Tutorial);
    g.game->SetRunning(1);
    g.game->timeLeft = 0;
    for (int second = 1; second <= 3; ++second) {
        EXPECT_EQ(round.ClockTick(), Tick::TutorialSecond);
        EXPECT_EQ(round.tutorialSeconds, second);
    }
    EXPECT_EQ(g.game->timeLeft, 0) << "Tutorial never times out";
    g.game->SetRunning(0);
    EXPECT_EQ(round.ClockTick(), Tick::Stopped);
    EXPECT_EQ(round.tutorialSeconds, 0) << "the count starts again once a tick finds no game";
}

} // namespace

namespace {

// A prepared round plays exactly its list, in order, skipping cells without an item; it has no
// clock and enters no high score; the next build is classic again.
TEST(PreparedRound, PlaysExactlyItsQuestionsWithoutClockOrHighScores) {
    TempFolder folder;
    GameOnDatabase g({FilledColumn(3, 1, 5), FilledColumn(3, 1, 5)});
    using Q = Game::Question;
    g.game->SetLevel(Level::Hard);
    g.game->SetTimeMode(TimeMode::HardLimit);
    g.game->PrepareRound({{2, 4}, {1, 1}, {1, 9}, {3, 1}, {2, 0}, {1, 5}}, RoundKind::Retry);
    EXPECT_EQ(g.game->GetRoundKind(), RoundKind::Classic) << "until the build";

    ASSERT_EQ(g.game->BuildQuestions(), 3) << "row 9 is empty, column 3 and row 0 do not exist";
    EXPECT_EQ(g.game->GetRoundKind(), RoundKind::Retry);
    EXPECT_FALSE(g.game->EntersHighScores());
    EXPECT_FALSE(g.game->HasTimeLimit());
    g.game->SetRunning(1);

    Round round(*g.game, *g.db);
    int column = 0, row = 0;
    std::vector<Q> asked;
    EXPECT_TRUE(g.game->QuestionsLeft().empty()) << "nothing asked yet";
    while (!round.Advance(column, row).over) {
        asked.push_back({column, row});
        if (asked.size() == 2) {
            EXPECT_EQ(g.game->QuestionsLeft(), (std::vector<Q>{{1, 1}, {1, 5}}));
            EXPECT_EQ(round.ClockTick(), Round::Tick::Stopped) << "no clock in a retry";
            EXPECT_TRUE(g.game->IsRunning()) << "the stopped clock does not end the round";
        }
    }
    EXPECT_EQ(asked, (std::vector<Q>{{2, 4}, {1, 1}, {1, 5}}));
    EXPECT_TRUE(g.game->QuestionsLeft().empty()) << "past the last question";

    g.game->SetLevel(Level::Easy);
    EXPECT_EQ(g.game->BuildQuestions(), 3) << "classic again: the start column's rows";
    EXPECT_EQ(g.game->GetRoundKind(), RoundKind::Classic);
    EXPECT_TRUE(g.game->EntersHighScores());
    EXPECT_TRUE(g.game->HasTimeLimit());
}

} // namespace
