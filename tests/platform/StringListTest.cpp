/*
 * Checks the string list: its index limits, the order of lines after edits, sorting, and splitting
 * a text into lines. Apart from the index test, the tests compare Text(), which puts CR LF after
 * every line, the last included.
 */
#include "platform/Exceptions.h"
#include "platform/TStringList.h"

#include <gtest/gtest.h>

namespace {

TEST(StringList, IndexErrorsNameTheIndex) {
    TStringList list;
    list.Add("a");
    EXPECT_THROW(list.Get(1), EStringListError);
    EXPECT_THROW(list.Get(-1), EStringListError);
    EXPECT_THROW(list.Put(1, "x"), EStringListError);
    EXPECT_THROW(list.Delete(1), EStringListError);
    // Index 1 would append to a list of one line, so Insert fails only from 2 on, while the calls
    // above already fail at 1.
    EXPECT_THROW(list.Insert(2, "x"), EStringListError);
    try {
        list.Get(7);
    } catch (const EStringListError& e) {
        EXPECT_EQ(e.Message(), "List index out of bounds (7)");
    }
}

TEST(StringList, InsertDeleteAndPutKeepOrder) {
    TStringList list;
    list.Add("b");
    list.Insert(0, "a");
    // Index 2 equals the count here, so this appends; the next insert pushes "d" on to index 3,
    // giving a, b, c, d.
    list.Insert(2, "d");
    list.Insert(2, "c");
    list.Put(3, "D");
    list.Delete(0);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Text(), "b\r\nc\r\nD\r\n");
}

TEST(StringList, SortIgnoresCaseAndKeepsEqualLinesInOrder) {
    TStringList list;
    for (const char* line :
         {"b", "B2", "a", "L0G0C000T0R01=3=x", "L0G0C000T0R00=5=y", "A", "\xe9", "\xc9z", "z"})
        list.Add(line);
    // 0xC9 folds to 0xE9, so "\xe9" is the beginning of "\xc9z" and comes first; unfolded, the
    // order would be reversed.
    list.Sort();
    EXPECT_EQ(list.Text(), std::string("a\r\nA\r\nb\r\nB2\r\nL0G0C000T0R00=5=y\r\nL0G0C000T0R01=3=x\r\nz\r\n"
                                       "\xe9\r\n\xc9z\r\n"));
}

TEST(StringList, SetTextSplitsLikeAFile) {
    TStringList list;
    list.SetText("x\ry\n\nz");
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(list.Get(2), "");
    // A 0 byte is text like any other, and the text comes back whole.
    const std::string withZero("a\0b\r\n\0\r\nc\r\n", 11);
    list.SetText(withZero);
    ASSERT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(1), std::string(1, '\0'));
    EXPECT_EQ(list.Text(), withZero);
}

} // namespace
