// The rules of a round on a small database: which answers are right, the points they earn, the
// steps to the next question and the end, and the game clock.

#include "GameTestSupport.h"

#include "engine/Round.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

using testing_support::FilledColumn;
using testing_support::GameOnDatabase;
using testing_support::TempFolder;
using testing_support::TestColumn;

// Column 1: rows 1..3 filled; rows 4 and 5 share row 1's text, row 5 also its pictures; row 6
// shares its text with row 2 but shows other pictures.
TestColumn Shared() {
    // The row count stays 3 although six rows end up with an item. Rows 7 to 32 stay empty, and
    // the test of right answers uses two of them as elements without an item.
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
    // The comparison is by content, not by row number: 1 -> 5 is right because both rows hold
    // "Aleph=heb:1", while 1 -> 4 fails on the pictures alone.
    for (const Case& c : cases)
        EXPECT_EQ(round.IsRight(1, c.asked, c.chosen), c.right) << c.asked << " -> " << c.chosen;
}

TEST(Round, ARightAnswerCountsAPointExceptInTutorial) {
    TempFolder folder;
    GameOnDatabase g({Shared()});
    Round round(*g.game, *g.db);
    for (int level : {Level::Tutorial, Level::Easy, Level::Medium, Level::Hard}) {
        g.game->SetLevel(level);
        // One game serves all four levels, so the points of the level before have to be cleared.
        g.game->SetPoints(0);
        EXPECT_TRUE(round.Answer(1, 2, 2));
        // Of the three answers two are right. This wrong one in between takes no point away, so
        // the sum is 2, and 0 in Tutorial, where the verdicts are the same but nothing is counted.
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
    // Each column has two filled rows, so three questions cannot come from one column. That
    // guarantees the change of column expected after the loop.
    ASSERT_GE(total, 3);
    g.game->SetRunning(1);
    Round round(*g.game, *g.db);

    // Advance reads the column it is given as the one asked before and overwrites it with the new
    // one. Starting at 0, which is no column, makes the first question count as a change.
    int column = 0, row = 0;
    Round::Step first = round.Advance(column, row);
    EXPECT_EQ(first.remaining, total - 1);
    EXPECT_FALSE(first.over);
    EXPECT_TRUE(first.columnChanged) << "from no column to the first question's";
    int changes = 0;
    for (int asked = 2; asked <= total; ++asked) {
        // Kept before the call, because Advance replaces the value in place.
        const int lastColumn = column;
        const Round::Step step = round.Advance(column, row);
        EXPECT_EQ(step.remaining, total - asked);
        EXPECT_EQ(step.columnChanged, column != lastColumn);
        changes += step.columnChanged;
        EXPECT_TRUE(g.game->IsRunning());
    }
    EXPECT_GE(changes, 1) << "Medium walks the columns";

    // The call after the last question keeps column and row as they were, so the last question can
    // still be shown. It also clears the running flag itself; the caller need not do so.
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
    // A clock at 1 still lasts two ticks: the first takes it to 0 and the game goes on, the second
    // takes it to -1, reports the time as up and ends the game. From then on a tick finds no game.
    g.game->timeLeft = 1;
    EXPECT_EQ(round.ClockTick(), Tick::Second);
    EXPECT_EQ(g.game->timeLeft, 0);
    EXPECT_EQ(round.ClockTick(), Tick::TimeUp) << "below 0, not at 0";
    EXPECT_EQ(g.game->timeLeft, -1);
    EXPECT_FALSE(g.game->IsRunning());
    EXPECT_EQ(round.ClockTick(), Tick::Stopped);

    g.game->SetLevel(Level::Tutorial);
    g.game->SetRunning(1);
    // Outside Tutorial a clock at 0 would run out on the next tick. Here it stays at 0 and
    // tutorialSeconds counts 1, 2, 3 instead.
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

// A prepared round plays its list, skipping cells without an item: a review in its order, a
// retry in some order of its own; it has no clock and enters no high score; the next build is
// classic again.
TEST(PreparedRound, PlaysItsQuestionsWithoutClockOrHighScores) {
    TempFolder folder;
    GameOnDatabase g({FilledColumn(3, 1, 5), FilledColumn(3, 1, 5)});
    using Q = Game::Question;
    for (RoundKind kind : {RoundKind::Review, RoundKind::Retry}) {
        SCOPED_TRACE(kind == RoundKind::Retry ? "retry" : "review");
        // Hard level and a hard time limit are set on purpose: a prepared round has to ignore
        // both, as the checks after the build show.
        g.game->SetLevel(Level::Hard);
        g.game->SetTimeMode(TimeMode::HardLimit);
        // The call only stores the list and the kind; both take effect with the next
        // BuildQuestions. Of the six entries, {2, 4}, {1, 1} and {1, 5} name a filled cell.
        g.game->PrepareRound({{2, 4}, {1, 1}, {1, 9}, {3, 1}, {2, 0}, {1, 5}}, kind);
        EXPECT_EQ(g.game->GetRoundKind(), RoundKind::Classic) << "until the build";

        ASSERT_EQ(g.game->BuildQuestions(), 3) << "row 9 is empty, column 3 and row 0 do not exist";
        EXPECT_EQ(g.game->GetRoundKind(), kind);
        EXPECT_FALSE(g.game->EntersHighScores());
        EXPECT_FALSE(g.game->HasTimeLimit());
        g.game->SetRunning(1);

        Round round(*g.game, *g.db);
        int column = 0, row = 0;
        std::vector<Q> asked, leftAfterOne;
        // Three questions are waiting, yet the list of those left is empty until the first one has
        // been asked.
        EXPECT_TRUE(g.game->QuestionsLeft().empty()) << "nothing asked yet";
        while (!round.Advance(column, row).over) {
            asked.push_back({column, row});
            // The list is taken while the second question is being asked, so that the comparison
            // below can tell whether that question is included.
            if (asked.size() == 2) {
                leftAfterOne = g.game->QuestionsLeft();
                EXPECT_EQ(round.ClockTick(), Round::Tick::Stopped) << "no clock in a round";
                EXPECT_TRUE(g.game->IsRunning()) << "the stopped clock does not end the round";
            }
        }
        const std::vector<Q> listed{{2, 4}, {1, 1}, {1, 5}};
        if (kind == RoundKind::Review) {
            EXPECT_EQ(asked, listed);
        } else {
            EXPECT_THAT(asked, testing::UnorderedElementsAreArray(listed));
        }
        // The question being asked counts as left until the next one comes. Of three questions,
        // the second and the third are therefore expected.
        EXPECT_EQ(leftAfterOne, std::vector<Q>(asked.begin() + 1, asked.end()));
        EXPECT_TRUE(g.game->QuestionsLeft().empty()) << "past the last question";

        // The prepared list serves one build only. This second build falls back to the level: Easy
        // on column 1 with a row count of 3 gives 3 questions, and the time limit set above
        // applies again.
        g.game->SetLevel(Level::Easy);
        EXPECT_EQ(g.game->BuildQuestions(), 3) << "classic again: the start column's rows";
        EXPECT_EQ(g.game->GetRoundKind(), RoundKind::Classic);
        EXPECT_TRUE(g.game->EntersHighScores());
        EXPECT_TRUE(g.game->HasTimeLimit());
    }
}

// A retry is asked in a new order, drawn by the question generator: the same in the same second,
// another in another.
TEST(PreparedRound, ARetryIsAskedInARandomOrderOfItsQuestions) {
    TempFolder folder;
    GameOnDatabase g({FilledColumn(8, 1, 8)});
    const std::vector<int> missed{1, 2, 3, 4, 5, 6, 7, 8};
    const auto retryAt = [&](std::int64_t second) {
        // The second has to be fixed before the build, because the order is drawn there.
        g.Second(second);
        std::vector<Game::Question> list;
        for (int r : missed)
            list.push_back({1, r});
        // Each call prepares the list anew, since a build uses it up and the next one would be a
        // classic game.
        g.game->PrepareRound(list, RoundKind::Retry);
        g.game->BuildQuestions();
        std::vector<int> asked;
        for (const testing_support::Cell& cell : g.Drain())
            asked.push_back(cell.second);
        return asked;
    };
    std::set<std::vector<int>> orders;
    for (std::int64_t second = 1000; second < 1010; ++second) {
        const std::vector<int> asked = retryAt(second);
        EXPECT_THAT(asked, testing::UnorderedElementsAreArray(missed)) << second;
        // Repeating the whole call shows that the order depends on the second alone and not on how
        // many rounds were drawn before.
        EXPECT_EQ(retryAt(second), asked) << "the same second, the same order";
        orders.insert(asked);
    }
    EXPECT_FALSE(orders.count(missed)) << "ten retries never kept the order missed";
    // Eight questions have 40320 possible orders, so ten seconds should give nearly as many
    // different ones. One chance repeat is allowed.
    EXPECT_GE(orders.size(), 9u);
}

// Plays the prepared round built on `g` to its end, answering wrong at the askings `wrong`
// (1-based, repeats counted); returns the rows asked, in order.
std::vector<int> PlayRound(GameOnDatabase& g, const std::set<int>& wrong) {
    g.game->SetRunning(1);
    // The game is reused from case to case, so points left from the round before would spoil the
    // caller's check of the sum.
    g.game->SetPoints(0);
    Round round(*g.game, *g.db);
    std::vector<int> asked;
    int column = 0, row = 0;
    // The first Advance asks the first question. The loop ends at the step that reports the end,
    // and that step brings no question, so its row is not recorded.
    for (Round::Step step = round.Advance(column, row); !step.over; step = round.Advance(column, row)) {
        asked.push_back(row);
        // questionTotal grows with each repeat that is queued, so the sum also holds in the middle
        // of a round: with 6 built and the first one missed, the second asking leaves 7 - 2 = 5.
        EXPECT_EQ(step.remaining, g.game->questionTotal - static_cast<int>(asked.size()))
            << "the repeats queued are among the questions left";
        // The row just asked is already in the list, so its size is the 1-based number of this
        // asking. A question that comes back has a new number and can be right or wrong
        // independently of its first asking.
        const bool miss = wrong.count(static_cast<int>(asked.size())) != 0;
        // A wrong answer is the next row, with the last row wrapping round to 1. In columns with
        // only a few filled rows it may be an empty row, which is just as wrong, as the rows asked
        // hold distinct texts.
        EXPECT_EQ(round.Answer(column, row, miss ? row % Game::RowCount + 1 : row), !miss);
    }
    return asked;
}

std::vector<Game::Question> InColumnOne(std::initializer_list<int> rows) {
    std::vector<Game::Question> list;
    for (int r : rows)
        list.push_back({1, r});
    return list;
}

// A miss comes back after three other questions, or last when fewer are left, until it is
// answered right or has been asked three times.
TEST(RoundRepeats, AMissedQuestionComesBackUntilRightAndAtMostThreeTimesInAll) {
    TempFolder folder;
    GameOnDatabase g({FilledColumn(6, 1, 6)});
    struct Case {
        const char* name;
        std::initializer_list<int> rows;
        std::set<int> wrong;
        std::vector<int> asked;
    };
    // The numbers in `wrong` count askings, not rows. With the first two of six missed, row 1
    // returns after 2, 3, 4, and row 2 after 3, 4, 1, where the repeat of row 1 counts as one of
    // the three others. With rows 1 to 5 and the askings 1, 5 and 7 missed, row 1 is asked at
    // exactly those three places and then dropped, although its last answer was wrong too.
    const Case cases[] = {
        {"no miss", {1, 2, 3, 4, 5, 6}, {}, {1, 2, 3, 4, 5, 6}},
        {"the first missed", {1, 2, 3, 4, 5, 6}, {1}, {1, 2, 3, 4, 1, 5, 6}},
        {"three left after the miss", {1, 2, 3, 4, 5, 6}, {3}, {1, 2, 3, 4, 5, 6, 3}},
        {"two left: last", {1, 2, 3, 4, 5, 6}, {4}, {1, 2, 3, 4, 5, 6, 4}},
        {"the last missed", {1, 2, 3, 4, 5, 6}, {6}, {1, 2, 3, 4, 5, 6, 6}},
        {"two misses in a row", {1, 2, 3, 4, 5, 6}, {1, 2}, {1, 2, 3, 4, 1, 2, 5, 6}},
        {"right on the repeat", {1, 2, 3, 4, 5, 6}, {2}, {1, 2, 3, 4, 5, 2, 6}},
        {"missed twice, right the third time", {1, 2, 3, 4, 5, 6}, {1, 5}, {1, 2, 3, 4, 1, 5, 6, 1}},
        {"missed three times", {1, 2, 3, 4, 5}, {1, 5, 7}, {1, 2, 3, 4, 1, 5, 1}},
        {"missed three times at the end", {1, 2, 3}, {3, 4, 5}, {1, 2, 3, 3, 3}},
        {"every answer wrong", {1, 2}, {1, 2, 3, 4, 5, 6}, {1, 2, 1, 2, 1, 2}},
        {"one question, right", {4}, {}, {4}},
        {"one question, right on the repeat", {4}, {1}, {4, 4}},
        {"one question, always wrong", {4}, {1, 2, 3}, {4, 4, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g.game->SetLevel(Level::Easy);
        g.game->PrepareRound(InColumnOne(c.rows), RoundKind::Review);
        // Kept before playing, because questionTotal grows with the repeats while BuiltQuestions
        // has to stay at this number.
        const int built = g.game->BuildQuestions();
        EXPECT_EQ(PlayRound(g, c.wrong), c.asked);
        EXPECT_EQ(g.game->questionTotal, static_cast<int>(c.asked.size()));
        EXPECT_EQ(g.game->BuiltQuestions(), built);
        // A right answer earns its point on a repeat too, so the points are the askings less the
        // wrong ones: 8 askings with 2 misses give 6, and one question missed three times gives 0.
        EXPECT_EQ(g.game->points, static_cast<int>(c.asked.size() - c.wrong.size()));
        EXPECT_FALSE(g.game->IsRunning());
    }
}

// A retry repeats its misses as a review does; a classic game never does, and its list, order
// and count stay as built.
TEST(RoundRepeats, ARetryRepeatsItsMissesAClassicGameNever) {
    TempFolder folder;
    GameOnDatabase g({FilledColumn(6, 1, 6)});
    g.game->PrepareRound(InColumnOne({1, 2, 3, 4, 5, 6}), RoundKind::Retry);
    g.game->BuildQuestions();
    // The order of a retry is random, so the test cannot name the missed row. It compares
    // positions instead: the row at index 0 has to return at index 4, after three others.
    const std::vector<int> retried = PlayRound(g, {1});
    ASSERT_EQ(retried.size(), 7u);
    EXPECT_EQ(retried[4], retried[0]);

    g.game->SetLevel(Level::Easy);
    // Nothing has been prepared since the retry was built, so this build gives a classic game. Its
    // six wrong answers must leave six askings.
    g.game->BuildQuestions();
    EXPECT_THAT(PlayRound(g, {1, 2, 3, 4, 5, 6}), testing::UnorderedElementsAre(1, 2, 3, 4, 5, 6));
    EXPECT_EQ(g.game->questionTotal, 6);
}

// While repeats are to come the round's count says how many; a second wrong answer to the same
// asking queues nothing more.
TEST(RoundRepeats, TheCountTellsTheRepeatsToComeAndOneAskingQueuesOneRepeat) {
    TempFolder folder;
    // Row 6 holds an item but is not in the round, which makes it a wrong answer to each of the
    // five questions.
    GameOnDatabase g({FilledColumn(6, 1, 6)});
    g.game->PrepareRound(InColumnOne({1, 2, 3, 4, 5}), RoundKind::Review);
    g.game->BuildQuestions();
    g.game->SetRunning(1);
    Round round(*g.game, *g.db);
    int column = 0, row = 0;
    round.Advance(column, row);
    EXPECT_EQ(RoundCountText(*g.game), "Review, 5 questions");
    EXPECT_FALSE(round.Answer(column, row, 6));
    EXPECT_FALSE(round.Answer(column, row, 6)) << "still wrong, but no second repeat";
    // Two wrong answers have been given to the first asking, but the total goes from 5 to 6 and
    // not to 7.
    EXPECT_EQ(g.game->questionTotal, 6);
    round.Advance(column, row);
    EXPECT_FALSE(round.Answer(column, row, 6));
    EXPECT_EQ(g.game->RepeatsToCome(), 2);
    // The text names the 5 questions built, not the total of 7, and gives the repeats apart from
    // them.
    EXPECT_EQ(RoundCountText(*g.game), "Review, 5 questions, 2 to repeat");
    // Question 2 is being asked and so comes first. Then follow 3, 4 and the repeat of 1, then the
    // repeat of 2 after its own three others, and 5 is pushed to the end.
    EXPECT_EQ(g.game->QuestionsLeft(), InColumnOne({2, 3, 4, 1, 2, 5}));
    // Three steps lead from question 2 over 3 and 4 to the repeat of 1. Once asked, that repeat no
    // longer counts as one to come, so only that of 2 is left.
    round.Advance(column, row);
    round.Advance(column, row);
    round.Advance(column, row);
    ASSERT_EQ(row, 1) << "the first repeat is asked now";
    EXPECT_EQ(g.game->RepeatsToCome(), 1);
}

TEST(RoundRepeats, TheCountNamesTheKindTheQuestionsAndTheRepeatsToCome) {
    struct Case {
        RoundKind kind;
        int questions, toRepeat;
        const char* text;
    };
    // One question is named in the singular, and the part about repeats is left out when there are
    // none.
    const Case cases[] = {
        {RoundKind::Retry, 3, 0, "Retry, 3 questions"},
        {RoundKind::Retry, 1, 1, "Retry, 1 question, 1 to repeat"},
        {RoundKind::Review, 30, 2, "Review, 30 questions, 2 to repeat"},
        {RoundKind::Review, 1, 0, "Review, 1 question"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RoundCountText(c.kind, c.questions, c.toRepeat), c.text);
}

// The largest round, every answer wrong: each question asked three times, and the round ends.
TEST(RoundRepeats, TheLargestRoundMissedThroughoutAsksEachQuestionThreeTimes) {
    TempFolder folder;
    GameOnDatabase g(
        {FilledColumn(32), FilledColumn(32), FilledColumn(32), FilledColumn(32), FilledColumn(32)});
    std::vector<Game::Question> all;
    for (int c = 1; c <= 5; ++c) {
        for (int r = 1; r <= Game::RowCount; ++r)
            all.push_back({c, r});
    }
    g.game->PrepareRound(all, RoundKind::Review);
    // The list names all cells of five full columns, more than a round may hold; the build cuts it
    // to HardQuestions.
    ASSERT_EQ(g.game->BuildQuestions(), Game::HardQuestions);
    std::set<int> everyAsking;
    // One number more than the round can reach, so that a surplus asking would also be answered
    // wrong and show up in the size.
    for (int q = 1; q <= Game::HardQuestions * Game::MaxAskings + 1; ++q)
        everyAsking.insert(q);
    EXPECT_EQ(PlayRound(g, everyAsking).size(), static_cast<size_t>(Game::HardQuestions * Game::MaxAskings));
    EXPECT_EQ(g.game->BuiltQuestions(), Game::HardQuestions);
    EXPECT_EQ(g.game->points, 0);
}

} // namespace

namespace {

// The game in progress: the round asks its questions itself and tells the window what an answer
// did, in every game type and level, right and wrong.
TEST(GameInProgress, AnAnswerTellsItsVerdictTheQuestionItAnsweredAndTheMarksItLeaves) {
    TempFolder folder;
    GameOnDatabase g({Shared()});
    Round round(*g.game, *g.db);
    struct Case {
        int type, level, chosen;
        bool right;
        // Elements are given by row, and 0 stands for none. The two flash fields hold the elements
        // in the order they flash.
        int flashFirst, flashSecond, marked, pause;
        bool endStopsClock;
    };
    // Asked: row 1 of column 1; row 5 holds the same item, row 2 another.
    const Case cases[] = {
        {GameType::SelectPath, Level::Easy, 5, true, 0, 0, 1, 200, false},
        {GameType::SelectPath, Level::Tutorial, 2, false, 0, 0, 1, 200, false},
        {GameType::SelectPath, Level::Medium, 2, false, 0, 0, 1, 200, false},
        {GameType::SelectPath, Level::Hard, 5, true, 5, 1, 0, 200, false},
        {GameType::SelectPath, Level::Hard, 2, false, 2, 1, 0, 200, false},
        {GameType::SelectItem, Level::Easy, 5, true, 1, 1, 5, 300, true},
        {GameType::SelectItem, Level::Easy, 2, false, 1, 2, 1, 300, true},
        {GameType::SelectItem, Level::Hard, 2, false, 1, 2, 1, 300, true},
    };
    for (const Case& c : cases) {
        g.game->SetGameType(c.type);
        g.game->SetLevel(c.level);
        // Ask sets the question directly, with no list built and no game running, so each case
        // starts from the same question whatever its level.
        round.Ask(1, 1);
        const Round::Outcome o = round.Answer(c.chosen);
        const std::string where = "type " + std::to_string(c.type) + " level " + std::to_string(c.level) +
                                  " chosen " + std::to_string(c.chosen);
        EXPECT_EQ(o.right, c.right) << where;
        EXPECT_EQ(o.column, 1) << where;
        EXPECT_EQ(o.asked, 1) << where;
        EXPECT_EQ(o.chosen, c.chosen) << where;
        EXPECT_EQ(o.flashFirst, c.flashFirst) << where;
        EXPECT_EQ(o.flashSecond, c.flashSecond) << where;
        EXPECT_EQ(o.marked, c.marked) << where;
        EXPECT_EQ(o.pause, c.pause) << where;
        EXPECT_EQ(o.endStopsClock, c.endStopsClock) << where;
        EXPECT_EQ(round.Column(), 1) << "the question stays until Next";
        EXPECT_EQ(round.Row(), 1);
    }
}

TEST(GameInProgress, BeginAsksTheFirstQuestionAndNextWalksToTheEnd) {
    TempFolder folder;
    GameOnDatabase g({FilledColumn(2, 1, 2), FilledColumn(2, 1, 2)});
    g.game->SetLevel(Level::Medium);
    g.game->SetStartColumn(1);
    // No build and no SetRunning come before Begin: it does both itself, asks the first question
    // and returns the total. What is left after that question comes back through the argument.
    Round round(*g.game, *g.db);
    int remaining = -1;
    const int total = round.Begin(remaining);
    ASSERT_GE(total, 3);
    EXPECT_EQ(round.QuestionCount(), total);
    EXPECT_EQ(remaining, total - 1);
    EXPECT_TRUE(g.game->IsRunning());
    EXPECT_GE(round.Row(), 1);
    std::set<std::pair<int, int>> asked{{round.Column(), round.Row()}};
    // Starts at 1 because Begin has already asked the first question. The first Next is then
    // expected to leave total - 2.
    int steps = 1;
    for (Round::Step step = round.Next(); !step.over; step = round.Next()) {
        EXPECT_EQ(step.remaining, total - 1 - steps);
        asked.insert({round.Column(), round.Row()});
        ++steps;
    }
    EXPECT_EQ(steps, total);
    EXPECT_EQ(static_cast<int>(asked.size()), total) << "each question asked once";
    EXPECT_FALSE(g.game->IsRunning());

    // A start column with nothing to ask starts nothing.
    GameOnDatabase empty({FilledColumn(2, 1, 2), FilledColumn(2, 1, 0)});
    // Column 2 has a row count of 2 but no texts, so it is the missing items that leave the list
    // empty.
    empty.game->SetStartColumn(2);
    Round none(*empty.game, *empty.db);
    EXPECT_EQ(none.Begin(remaining), 0);
    EXPECT_FALSE(empty.game->IsRunning());
    // Column and Row read 1 even though nothing was asked. They cannot tell whether there is a
    // question; the count returned by Begin can.
    EXPECT_EQ(none.Column(), 1);
    EXPECT_EQ(none.Row(), 1);
}

// A missed question in a retry comes back, and the game in progress counts it.
TEST(GameInProgress, AMissInARetryLengthensTheGame) {
    TempFolder folder;
    GameOnDatabase g({FilledColumn(6, 1, 6)});
    g.game->PrepareRound({{1, 1}, {1, 2}, {1, 3}, {1, 4}}, RoundKind::Retry);
    Round round(*g.game, *g.db);
    int remaining = 0;
    ASSERT_EQ(round.Begin(remaining), 4);
    // A retry draws its order, so the first question may be any of the four and has to be read
    // from the round.
    const int missed = round.Row();
    // Picks another of the six filled rows, which is wrong because their texts differ: row 4 gives
    // 5, and a row 6 would wrap to 1.
    EXPECT_FALSE(round.Answer(missed % 6 + 1).right);
    EXPECT_EQ(round.QuestionCount(), 5);
    // The asking by Begin is already counted. The loop answers nothing, so no further repeat is
    // queued, and the missed row can come back just once, after the three other questions.
    int asks = 1;
    for (Round::Step step = round.Next(); !step.over; step = round.Next())
        asks += round.Row() == missed ? 1 : 0;
    EXPECT_EQ(asks, 2) << "asked again once";
}

} // namespace
