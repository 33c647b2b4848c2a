/*
 * Checks the two ways a game fills its one item table: sorted by text, or shuffled. Both builds
 * return the number of filled entries, and GetItemRow reads them from entry 1, giving 0 past the
 * end. The shuffled build keeps its order while it is asked for the same column again. As both
 * share the table, a build for another column or a sorted build in between ends that.
 */
#include "GameTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

using testing_support::FilledColumn;
using testing_support::GameOnDatabase;
using testing_support::TestColumn;

namespace {

std::vector<int> ItemRows(const Game& game, int n) {
    std::vector<int> rows;
    for (int i = 1; i <= n; ++i)
        rows.push_back(game.GetItemRow(i));
    return rows;
}

// Works on a copy, so the caller's list keeps the order that later checks compare.
std::vector<int> Sorted(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values;
}

TEST(ItemList, SortedByBytesWithEqualTextsInRowOrder) {
    TestColumn column;
    column.items[1] = "\xe9t\xe9";
    column.items[3] = "b";
    column.items[5] = "B";
    column.items[7] = "a";
    column.items[9] = "b";
    column.items[11] = "b=heb:1";
    GameOnDatabase t({column, FilledColumn(32)});
    Game& game = *t.game;
    // A longer list first, so that stale entries past the new end would show.
    ASSERT_EQ(game.BuildSortedItems(2), 32);
    ASSERT_EQ(game.BuildSortedItems(1), 6);
    // Bytes compare as unsigned: "B" (0x42) comes before "a" (0x61), and 0xE9 comes last. "b"
    // precedes the longer "b=heb:1", and the equal texts in rows 3 and 9 keep their row order. The
    // row count of this column is 0, so the 6 comes from the texts alone.
    EXPECT_EQ(ItemRows(game, 6), (std::vector<int>{5, 7, 3, 9, 11, 1}));
    EXPECT_EQ(game.RandomList[1].text, "B");
    EXPECT_EQ(game.RandomList[5].text, "b=heb:1");
    EXPECT_EQ(game.RandomList[6].text, "\xe9t\xe9");
    for (int i : {7, 32, 33})
        EXPECT_EQ(game.GetItemRow(i), 0) << "entry " << i;
    for (int i : {0, -1, 34, 1000})
        EXPECT_EQ(game.GetItemRow(i), 0) << "entry " << i;
}

TEST(ItemList, ShuffledOrderStaysWhileTheColumnStays) {
    TestColumn paths = FilledColumn(22, 11, 32);
    GameOnDatabase t({FilledColumn(32), paths});
    Game& game = *t.game;
    ResetShuffleGenerator();
    ASSERT_EQ(game.BuildShuffledItems(1), 32);
    const auto first = ItemRows(game, 32);
    std::vector<int> all(32);
    for (int r = 1; r <= 32; ++r)
        all[static_cast<size_t>(r - 1)] = r;
    EXPECT_EQ(Sorted(first), all);
    EXPECT_NE(first, all) << "not shuffled";

    EXPECT_EQ(game.BuildShuffledItems(1), 32);
    EXPECT_EQ(ItemRows(game, 32), first);

    ASSERT_EQ(game.BuildShuffledItems(2), 22);
    const auto paths22 = ItemRows(game, 22);
    EXPECT_EQ(Sorted(paths22).front(), 11);
    // Entry 23 was filled by the 32 items of column 1 and has to be cleared by the shorter list.
    EXPECT_EQ(game.GetItemRow(23), 0);

    ASSERT_EQ(game.BuildShuffledItems(1), 32);
    EXPECT_NE(ItemRows(game, 32), first) << "back to the column, the table gets a new order";
}

TEST(ItemList, TheSortedBuildForgetsTheShuffledColumn) {
    GameOnDatabase t({FilledColumn(32), FilledColumn(10, 1, 10, "other")});
    Game& game = *t.game;
    ResetShuffleGenerator();
    ASSERT_EQ(game.BuildShuffledItems(1), 32);
    const auto shuffled = ItemRows(game, 32);
    // This overwrites the table with column 2. If column 1 still passed for the one shuffled last,
    // the next build would leave these ten entries standing.
    ASSERT_EQ(game.BuildSortedItems(2), 10);
    ASSERT_EQ(game.BuildShuffledItems(1), 32);
    const auto again = ItemRows(game, 32);
    EXPECT_EQ(Sorted(again), Sorted(shuffled)) << "the list must hold column 1 again";
    // rfind with position 0 tests the start of the text: 0 means it begins with "item", as column
    // 1's texts do and column 2's "other" texts do not.
    EXPECT_EQ(game.RandomList[1].text.rfind("item", 0), 0u);
    EXPECT_NE(again, shuffled);
}

TEST(ItemList, ColumnWithoutItemsGivesNoEntries) {
    // A last row of 0 lies below the first, so column 1 gets no text at all.
    GameOnDatabase t({FilledColumn(0, 1, 0), FilledColumn(32)});
    Game& game = *t.game;
    // Fills entry 1 first, so that the 0 read below shows it was cleared.
    game.BuildSortedItems(2);
    EXPECT_EQ(game.BuildSortedItems(1), 0);
    EXPECT_EQ(game.GetItemRow(1), 0);
    EXPECT_EQ(game.BuildShuffledItems(1), 0);
    EXPECT_EQ(game.BuildShuffledItems(5), 0);
    EXPECT_EQ(game.BuildSortedItems(0), 0);
}

} // namespace
