/*
 * Checks which questions each level puts on its list and in what order. A test describes its
 * columns, fixes the clock's second, and calls Build, which sets level and start column, builds
 * the list and drains it into cells of column and row. The helpers reduce those cells to rows or
 * to runs of columns for comparison. The random draws depend on the second, so several tests
 * repeat their checks over a range of seconds, and the checks hold for any draw.
 */
#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using testing_support::Cell;
using testing_support::FilledColumn;
using testing_support::GameOnDatabase;
using testing_support::TestColumn;

namespace {

std::vector<int> RowsOf(const std::vector<Cell>& cells) {
    std::vector<int> rows;
    for (const auto& cell : cells)
        rows.push_back(cell.second);
    return rows;
}

// Both ends are included; a last value below the first gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> values;
    for (int v = first; v <= last; ++v)
        values.push_back(v);
    return values;
}

std::vector<int> Sorted(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values;
}

// The columns of the questions in the order they come, each run of one column counted once.
std::vector<int> ColumnRuns(const std::vector<Cell>& cells) {
    std::vector<int> runs;
    for (const auto& cell : cells) {
        // Only the latest run is compared, so a column that comes back later counts again: columns
        // 1, 1, 2, 1 give the runs 1, 2, 1.
        if (runs.empty() || runs.back() != cell.first)
            runs.push_back(cell.first);
    }
    return runs;
}

TEST(QuestionBuild, EasyAndTutorialAskEveryFilledRowOfTheStartColumnOnce) {
    GameOnDatabase t({FilledColumn(32), FilledColumn(22, 11, 32)});
    for (int level : {-1, 0}) {
        for (int second = 1; second <= 10; ++second) {
            t.Second(second);
            const auto asked = t.Build(level, 2);
            ASSERT_EQ(t.game->questionTotal, 22);
            // Sorting removes the random order. Equality with 11..32 then proves that no row is
            // missing, repeated or outside the filled ones.
            EXPECT_EQ(Sorted(RowsOf(asked)), Range(11, 32)) << "level " << level << " second " << second;
            EXPECT_EQ(ColumnRuns(asked), std::vector<int>{2});
        }
    }
}

TEST(QuestionBuild, EasyLastQuestionIsTheHighestRowNotDrawn) {
    GameOnDatabase t({FilledColumn(5, 11, 32)});
    for (int second = 1; second <= 20; ++second) {
        t.Second(second);
        const auto rows = RowsOf(t.Build(0, 1));
        ASSERT_EQ(rows.size(), 5u);
        // The last question is left out, as it is not drawn but chosen by the rule checked below.
        const std::set<int> drawn(rows.begin(), rows.end() - 1);
        EXPECT_EQ(drawn.size(), 4u) << "second " << second;
        // Walks down from row 32 past the drawn rows. If 32 and 31 were drawn and 30 was not, the
        // last question must be 30. Four drawn rows can push it no lower than 28.
        int highestLeft = 32;
        while (drawn.count(highestLeft))
            --highestLeft;
        EXPECT_EQ(rows.back(), highestLeft) << "second " << second;
    }
}

TEST(QuestionBuild, EasyWithARowCountOfOneDrawsNothing) {
    TestColumn single = FilledColumn(1, 17, 17);
    TestColumn many = FilledColumn(1, 3, 20);
    GameOnDatabase t({single, many});
    // A row count of n gives n - 1 random draws and one final question. With n = 1 nothing is
    // drawn, so the result is the same in every second.
    for (int second = 1; second <= 5; ++second) {
        t.Second(second);
        EXPECT_EQ(t.Build(0, 1), (std::vector<Cell>{{1, 17}}));
        // Without a random draw the one question is the highest filled row.
        EXPECT_EQ(t.Build(0, 2), (std::vector<Cell>{{2, 20}}));
    }
}

TEST(QuestionBuild, MediumWalksWholeColumnsFromTheStartColumn) {
    struct Case {
        int start;
        std::vector<int> runs;
    };
    std::vector<TestColumn> columns(5, FilledColumn(32));
    // A sixth column without a row count lies above the last counted column: the walk never
    // reaches it from below.
    columns.push_back(FilledColumn(0));
    GameOnDatabase t(columns);
    // The 93 questions cover two whole columns and 29 rows of a third. The walk goes up from the
    // start column and, once past the last counted one, goes on below the start: from 4 it takes
    // 4, 5 and then 3.
    const Case cases[] = {{3, {3, 4, 5}}, {5, {5, 4, 3}}, {1, {1, 2, 3}}, {4, {4, 5, 3}}, {6, {6, 5, 4}}};
    for (const auto& c : cases) {
        const auto asked = t.Build(1, c.start);
        ASSERT_EQ(asked.size(), 93u) << "start " << c.start;
        EXPECT_EQ(ColumnRuns(asked), c.runs) << "start " << c.start;
        // Only the first two blocks of 32 hold a whole column; the third is cut off after 29
        // questions and cannot be compared with 1..32.
        for (int block = 0; block < 2; ++block) {
            const std::vector<Cell> whole(asked.begin() + block * 32, asked.begin() + (block + 1) * 32);
            EXPECT_EQ(Sorted(RowsOf(whole)), Range(1, 32)) << "start " << c.start << " block " << block;
        }
    }
}

TEST(QuestionBuild, MediumDrawsRowCountLessOneThenFollowsRowOrder) {
    std::vector<TestColumn> columns(4, FilledColumn(10));
    GameOnDatabase t(columns);
    for (int second = 1; second <= 5; ++second) {
        t.Second(second);
        const auto rows = RowsOf(t.Build(1, 1));
        ASSERT_EQ(rows.size(), 93u);
        const std::vector<int> first(rows.begin(), rows.begin() + 32);
        EXPECT_EQ(Sorted(first), Range(1, 32));
        // A row count of 10 gives 9 random draws. The other 23 rows of the column follow from
        // index 9 on in ascending order.
        EXPECT_TRUE(std::is_sorted(first.begin() + 9, first.end())) << "second " << second;
    }
}

TEST(QuestionBuild, MediumAndHardNeverAskACellWithoutItem) {
    TestColumn gappy = FilledColumn(32);
    // The text SSNILSS counts as no item, just like an empty one. Each column keeps 27 of its 32
    // rows, and six columns give 162 cells, still enough for the 156 questions of Hard.
    for (int r : {2, 9, 31})
        gappy.items[static_cast<size_t>(r)] = "SSNILSS";
    for (int r : {4, 32})
        gappy.items[static_cast<size_t>(r)] = "";
    std::vector<TestColumn> columns(6, gappy);
    GameOnDatabase t(columns);
    for (int level : {1, 2}) {
        for (int start = 1; start <= 6; ++start) {
            for (const auto& [column, row] : t.Build(level, start)) {
                EXPECT_EQ(t.db->GetEntry(column, row), "item " + std::to_string(row))
                    << "level " << level << " cell " << column << "/" << row;
            }
        }
    }
}

TEST(QuestionBuild, HardAsksDistinctPairsOfExistingColumns) {
    std::vector<TestColumn> columns(7, FilledColumn(32));
    GameOnDatabase t(columns);
    for (int second = 1; second <= 10; ++second) {
        t.Second(second);
        const auto asked = t.Build(2, 1);
        ASSERT_EQ(asked.size(), 156u);
        // 156 of the 7 * 32 = 224 cells are asked. A set drops duplicates, so its full size proves
        // that no pair comes twice.
        EXPECT_EQ(std::set<Cell>(asked.begin(), asked.end()).size(), 156u) << "second " << second;
        for (const auto& [column, row] : asked) {
            EXPECT_TRUE(column >= 1 && column <= 7) << column;
            EXPECT_TRUE(row >= 1 && row <= 32) << row;
        }
        // Taking one column after the other would give at most 7 runs, one for each column.
        EXPECT_GT(ColumnRuns(asked).size(), 7u) << "pairs are not drawn column by column";
    }
}

TEST(QuestionBuild, TheSameSecondGivesTheSameList) {
    std::vector<TestColumn> columns(6, FilledColumn(32));
    GameOnDatabase t(columns);
    for (int level : {0, 1, 2}) {
        // The fixed second makes the draw repeatable: two builds in 777 agree, and moving on to
        // 778 must change the list on each level.
        t.Second(777);
        const auto first = t.Build(level, 2);
        const auto again = t.Build(level, 2);
        EXPECT_EQ(first, again) << "level " << level;
        t.Second(778);
        EXPECT_NE(t.Build(level, 2), first) << "level " << level;
    }
}

TEST(QuestionBuild, AStarvedDatabaseEndsWithTheQuestionsItHas) {
    struct Case {
        const char* name;
        std::vector<TestColumn> columns;
        int level;
        int start;
        size_t asked;
    };
    // The expected numbers are what the columns can supply. The Medium case has 10 + 30 = 40
    // filled rows instead of 93, the Hard case 3 * 32 + 4 = 100 cells instead of 156. An Easy row
    // count of 30 over 22 filled rows ends at 22. Start columns that do not exist and an unknown
    // level give an empty list, not an error.
    const std::vector<Case> cases = {
        {"Easy row count above the filled rows", {FilledColumn(30, 11, 32)}, 0, 1, 22},
        {"Tutorial row count above the filled rows", {FilledColumn(99, 1, 3)}, -1, 1, 3},
        {"Easy row count 0", {FilledColumn(0)}, 0, 1, 0},
        {"Easy negative row count", {FilledColumn(-4)}, 0, 1, 0},
        {"Easy empty column", {FilledColumn(5, 1, 0)}, 0, 1, 0},
        {"Easy start column 0", {FilledColumn(32)}, 0, 0, 0},
        {"Easy start column above the columns", {FilledColumn(32)}, 0, 2, 0},
        {"Easy start column above the tables", {FilledColumn(32)}, 0, 21, 0},
        {"Medium with 40 entries", {FilledColumn(10, 1, 10), FilledColumn(30, 3, 32)}, 1, 1, 40},
        {"Medium without row counts", {FilledColumn(0), FilledColumn(0)}, 1, 2, 32},
        {"Medium start column above the columns", {FilledColumn(32)}, 1, 3, 0},
        {"Medium negative start column", {FilledColumn(32)}, 1, -1, 0},
        {"Hard with 100 pairs",
         {FilledColumn(32), FilledColumn(32), FilledColumn(32), FilledColumn(4, 1, 4)},
         2,
         1,
         100},
        {"Hard on empty columns", {FilledColumn(0, 1, 0)}, 2, 1, 0},
        {"unknown level", {FilledColumn(32)}, 3, 1, 0},
    };
    for (const auto& c : cases) {
        GameOnDatabase t(c.columns);
        const auto asked = t.Build(c.level, c.start);
        EXPECT_EQ(asked.size(), c.asked) << c.name;
        // The total has to be the number of questions really delivered, since the time budget and
        // the count of questions left are worked out from it.
        EXPECT_EQ(static_cast<size_t>(t.game->questionTotal), c.asked) << c.name;
        EXPECT_EQ(std::set<Cell>(asked.begin(), asked.end()).size(), asked.size()) << c.name;
        for (const auto& [column, row] : asked)
            EXPECT_FALSE(t.db->GetEntry(column, row).empty()) << c.name << " " << column << "/" << row;
    }
}

} // namespace
