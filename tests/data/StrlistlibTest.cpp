/*
 * Pins down how TExtStrList finds, reads and writes "key=field=field" lines, mostly through tables
 * of inputs and expected results. Two lookup families are kept apart: the plain key methods accept
 * a line that merely begins with the key, while the exact ones need the whole key followed by an
 * unescaped separator. Both setters rest on the same field numbering and escape rules, which the
 * static functions are tested for on single strings. The number helpers PadNumber and DecimalToInt
 * are covered at the end.
 */
#include "data/Strlistlib.h"
#include "platform/Exceptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TExtStrList ListOf(const std::vector<std::string>& lines) {
    TExtStrList list;
    for (const auto& line : lines)
        list.Add(line);
    return list;
}

TEST(Strlistlib, FindKeyLineIsAPrefixTestFromTheStartIndex) {
    const TExtStrList list = ListOf({"levels=1", "level=2", "timeout=5", ""});
    struct Case {
        std::string key;
        int start;
        int expected;
    };
    // "level" from index 0 stops at "levels=1", because nothing checks what follows the key. An
    // empty key finds nothing although it is a prefix of any line, and a start past the end gives
    // -1 rather than an error.
    const std::vector<Case> cases = {
        {"level", 0, 0},       {"level", 1, 1}, {"Level", 0, -1}, {"time", 0, 2},   {"timeout=5", 0, 2},
        {"timeout=5x", 0, -1}, {"", 0, -1},     {"level", 2, -1}, {"level", 9, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.FindKeyLine(c.key, c.start), c.expected) << c.key << " from " << c.start;
}

TEST(Strlistlib, ExactKeyLineNeedsTheWholeKeyBeforeTheFirstSeparator) {
    const TExtStrList list =
        ListOf({"levels=1", "level", "level\\=x=3", "timeout=5", "level=2", "=v", "level=9", "level\\\\=4"});
    struct Case {
        std::string key;
        int start;
        int expected;
    };
    // From index 0, "level" passes "levels=1", the bare "level" without a separator, and
    // "level\=x=3", whose key runs on through the escaped "=", and lands on index 4. A negative
    // start counts as 0. Keys are compared in their stored form: one trailing backslash finds
    // nothing, two find index 7. The empty key is refused even though "=v" has one.
    const std::vector<Case> cases = {
        {"level", 0, 4},    {"level", 5, 6},     {"level", -3, 4}, {"levels", 0, 0}, {"time", 0, -1},
        {"timeout", 0, 3},  {"Level", 0, -1},    {"", 0, -1},      {"lev", 0, -1},   {"level\\=x", 0, 2},
        {"level\\", 0, -1}, {"level\\\\", 0, 7}, {"level", 7, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(list.FindExactKeyLine(c.key, c.start), c.expected) << c.key << " from " << c.start;
    EXPECT_EQ(list.GetExactKeyField("level", 0), "2");
    EXPECT_EQ(list.GetExactKeyField("time", 0), "");
    // The prefix lookup beside it is unchanged.
    EXPECT_EQ(list.FindKeyLine("level", 1), 1);
}

TEST(Strlistlib, SetExactKeyFieldLeavesLinesThatOnlyBeginWithTheKey) {
    struct Case {
        std::vector<std::string> before;
        std::string key;
        int n;
        std::string value;
        int result;
        std::vector<std::string> after;
    };
    // The result is 1 when an existing line was changed and 2 when a line was appended. Fields
    // missing before the target are created empty: writing field 4 of "level=1" gives
    // "level=1==y", where field 3 is the empty one. A bare "time" does not count as a match, so a
    // new line is added after it.
    const std::vector<Case> cases = {
        {{"timeout=5", "levelname=Adept", "level=1=x"},
         "level",
         2,
         "3",
         1,
         {"timeout=5", "levelname=Adept", "level=3=x"}},
        {{"level=1=x"}, "level", 3, "y", 1, {"level=1=y"}},
        {{"level=1"}, "level", 4, "y", 1, {"level=1==y"}},
        {{"timeout=5", "time"}, "time", 2, "1", 2, {"timeout=5", "time", "time=1"}},
        {{"soundcard=hw:0"}, "sound", 3, "v", 2, {"soundcard=hw:0", "sound==v"}},
        {{}, "shade", 0, "0", 2, {"shade=0"}},
    };
    for (const auto& c : cases) {
        TExtStrList list = ListOf(c.before);
        EXPECT_EQ(list.SetExactKeyField(c.key, c.n, c.value), c.result) << c.key << " " << c.n;
        std::vector<std::string> after;
        for (int i = 0; i < list.Count(); ++i)
            after.push_back(list.Line(i));
        EXPECT_EQ(after, c.after) << c.key << " " << c.n;
    }
}

TEST(Strlistlib, FieldsFollowTheEscapeState) {
    struct Case {
        std::string line;
        int count;
        std::vector<std::pair<int, std::string>> fields;
    };
    // Field 1 is the key, later fields count up from 2, and field 0 is everything after the first
    // separator, further separators included. A line without a separator counts as one field, yet
    // field 1 reads as empty. In "k=a\\\=b=c" the first two backslashes cancel and the third
    // escapes the "=", so the next separator is the one before "c".
    const std::vector<Case> cases = {
        {"abc", 1, {{0, ""}, {1, ""}, {2, ""}}},
        {"abc=", 2, {{0, ""}, {1, "abc"}, {2, ""}}},
        {"k=v", 2, {{0, "v"}, {1, "k"}, {2, "v"}, {3, ""}}},
        {"k=a=b", 3, {{0, "a=b"}, {1, "k"}, {2, "a"}, {3, "b"}, {4, ""}}},
        {"=v", 2, {{0, "v"}, {1, ""}, {2, "v"}}},
        {"k==x", 3, {{0, "=x"}, {2, ""}, {3, "x"}}},
        // An escaped separator is text and stays raw in the field.
        {"k=a\\=b", 2, {{0, "a\\=b"}, {2, "a\\=b"}, {3, ""}}},
        // A backslash not followed by "=" keeps the state on until the next "=".
        {"x\\y=z", 1, {{0, ""}, {1, ""}}},
        // Two backslashes cancel: the "=" after them separates.
        {"k=a\\\\=b", 3, {{2, "a\\\\"}, {3, "b"}}},
        {"k=a\\\\\\=b=c", 3, {{2, "a\\\\\\=b"}, {3, "c"}}},
        {"", 1, {{0, ""}, {1, ""}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TExtStrList::CountFields(c.line), c.count) << c.line;
        for (const auto& [n, text] : c.fields)
            EXPECT_EQ(TExtStrList::GetField(c.line, n), text) << c.line << " field " << n;
    }
}

TEST(Strlistlib, FieldStartGivesTheOpeningSeparator) {
    // Positions count from 1. In "k=a=b" field 2 opens with the "=" at 2 and field 3 with the one
    // at 4, while field 1 has no separator before it and gives 0. Fields that do not exist give
    // -1.
    const std::vector<std::pair<int, int>> cases = {{1, 0}, {2, 2}, {3, 4}, {4, -1}, {0, -1}, {-3, -1}};
    for (const auto& [n, position] : cases)
        EXPECT_EQ(TExtStrList::FieldStart("k=a=b", n), position) << "field " << n;
    EXPECT_EQ(TExtStrList::FieldStart("k\\=a=b", 2), 5);
}

TEST(Strlistlib, LineAndKeyFieldsReadTheList) {
    const TExtStrList list = ListOf({"misc=x", "0001gfx=1=a", "0001rowx=22"});
    EXPECT_EQ(list.GetLineField(1, 3), "a");
    EXPECT_EQ(list.GetKeyField("0001rowx", 0), "22");
    EXPECT_EQ(list.GetKeyField("0001gfx", 0), "1=a");
    // A missing key reads as empty text, the same as an empty value, whereas a line index outside
    // the list throws.
    EXPECT_EQ(list.GetKeyField("0002gfx", 0), "");
    EXPECT_THROW(list.GetLineField(3, 0), EStringListError);
    EXPECT_THROW(list.GetLineField(-1, 0), EStringListError);
}

TEST(Strlistlib, SetKeyFieldChangesTheFirstMatchingLineInPlace) {
    struct Case {
        std::vector<std::string> before;
        std::string key;
        int n;
        std::string value;
        int result;
        std::vector<std::string> after;
    };
    // Field 0 is written as field 2 alone: "K=a=b" becomes "K=x=b", although reading field 0 would
    // return "a=b". An escaped separator belongs to its field and is replaced with it. As the
    // lookup goes by prefix, setting "level" changes "levelX=2" when that line comes first;
    // SetExactKeyField avoids this.
    const std::vector<Case> cases = {
        {{}, "sound", 2, "7", 2, {"sound=7"}},
        {{"sound=7"}, "sound", 2, "3", 1, {"sound=3"}},
        {{"sound=7"}, "sound", 3, "3", 1, {"sound=7=3"}},
        {{"a", "K=5", "b"}, "K", 3, "value", 1, {"a", "K=5=value", "b"}},
        {{"K=5=name"}, "K", 2, "value", 1, {"K=value=name"}},
        {{"K"}, "K", 3, "value", 1, {"K==value"}},
        {{"K=1=2=3=4"}, "K", 3, "v", 1, {"K=1=v=3=4"}},
        {{"K=a\\=b=c"}, "K", 2, "x", 1, {"K=x=c"}},
        {{"K=a=b"}, "K", 0, "x", 1, {"K=x=b"}},
        {{"levelX=2", "level=1"}, "level", 2, "0", 1, {"levelX=0", "level=1"}},
        {{"x=1"}, "new", 3, "v", 2, {"x=1", "new==v"}},
        {{"x=1"}, "new", -4, "v", 2, {"x=1", "new=v"}},
    };
    for (const auto& c : cases) {
        TExtStrList list = ListOf(c.before);
        EXPECT_EQ(list.SetKeyField(c.key, c.n, c.value), c.result) << c.key << " " << c.n;
        std::vector<std::string> after;
        for (int i = 0; i < list.Count(); ++i)
            after.push_back(list.Line(i));
        EXPECT_EQ(after, c.after) << c.key << " " << c.n;
    }
}

TEST(Strlistlib, SplitAtLeavesOutputsAloneOutsideTheText) {
    struct Case {
        std::string text;
        int pos;
        int result;
        std::string left;
        std::string right;
    };
    // The position counts from 1 and the character there is dropped, so 4 cuts "key=val" at its
    // "=". Valid positions run from 1 to the text's length; outside them the result is -1 and the
    // "L" and "R" put in beforehand must still be there.
    const std::vector<Case> cases = {
        {"key=val", 4, 1, "key", "val"}, {"abc", 1, 1, "", "bc"},  {"abc", 3, 1, "ab", ""},
        {"abc", 0, -1, "L", "R"},        {"abc", 4, -1, "L", "R"}, {"", 1, -1, "L", "R"},
    };
    for (const auto& c : cases) {
        std::string left = "L", right = "R";
        EXPECT_EQ(TExtStrList::SplitAt(c.text, c.pos, left, right), c.result) << c.text << " at " << c.pos;
        EXPECT_EQ(left, c.left) << c.text << " at " << c.pos;
        EXPECT_EQ(right, c.right) << c.text << " at " << c.pos;
    }
}

TEST(Strlistlib, SplitAtFirstIgnoresEscapes) {
    std::string left = "L", right = "R";
    // The cut falls at the first "=", position 3, even though a backslash precedes it, so this
    // function does not suit stored lines with escaped values.
    EXPECT_EQ(TExtStrList::SplitAtFirst("a\\=b=c", '=', left, right), 3);
    EXPECT_EQ(left, "a\\");
    EXPECT_EQ(right, "b=c");
    // Without a "+" in the text the outputs keep what the previous call left, so callers must
    // check for -1 before using them.
    EXPECT_EQ(TExtStrList::SplitAtFirst("heb:3", '+', left, right), -1);
    EXPECT_EQ(left, "a\\");
    EXPECT_EQ(right, "b=c");
}

TEST(Strlistlib, EscapeAndPairwiseUnescape) {
    EXPECT_EQ(TExtStrList::EscapeValue("a=b\\c"), "a\\=b\\\\c");
    EXPECT_EQ(TExtStrList::EscapeValue(""), "");
    // A backslash is removed only before "=" or another backslash; before other characters or at
    // the end it stays. Two stored forms can therefore give one value: "\\=" and "\\\=" both read
    // as "\=".
    const std::vector<std::pair<std::string, std::string>> unescape = {
        {"", ""},
        {"a\\=b", "a=b"},
        {"\\\\", "\\"},
        {"\\", "\\"},
        {"a\\", "a\\"},
        {"\\x", "\\x"},
        // Pairs are consumed whole: the "=" after an escaped backslash stays.
        {"\\\\=", "\\="},
        {"\\\\\\=", "\\="},
        {"\\\\\\\\", "\\\\"},
        {"x\\=\\=y", "x==y"},
    };
    for (const auto& [stored, value] : unescape)
        EXPECT_EQ(TExtStrList::UnescapeValue(stored), value) << stored;
}

TEST(Strlistlib, EveryTextSurvivesEscapeThenUnescape) {
    std::string allBytes;
    // Starts at 1, so the zero byte is not part of this round trip.
    for (int b = 1; b < 256; ++b)
        allBytes += static_cast<char>(b);
    const std::vector<std::string> texts = {
        "", "a=b", "\\", "\\\\", "\\=", "=\\", "a\\\\=b", "\\\\\\", "==", "end\\", allBytes,
    };
    for (const auto& text : texts) {
        const std::string stored = TExtStrList::EscapeValue(text);
        EXPECT_EQ(TExtStrList::UnescapeValue(stored), text) << text;
        // The stored form is one field: it never holds a separator.
        EXPECT_EQ(TExtStrList::CountFields("k=" + stored), 2) << text;
    }
}

TEST(Strlistlib, PadNumberReplacesTheTail) {
    struct Case {
        std::string templateText;
        int number;
        std::string expected;
    };
    // The digits overwrite the end of the template, whatever it holds: 12 in "000" leaves one
    // zero, and 0 in "abc" gives "ab0". A number longer than the template is not cut, and a minus
    // sign takes up a place like a digit, hence "0-5".
    const std::vector<Case> cases = {
        {"000", 3, "003"}, {"000", 7, "007"},    {"000", 12, "012"}, {"000", 1234, "1234"},
        {"", 5, "5"},      {"0000", 20, "0020"}, {"000", -5, "0-5"}, {"abc", 0, "ab0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PadNumber(c.templateText, c.number), c.expected) << c.templateText << " " << c.number;
}

TEST(Strlistlib, DecimalToIntAcceptsOnlySignAndDigits) {
    // The whole text must be one optional sign and digits within the int range; blanks, a second
    // sign or overflow give 0, so a caller cannot tell a bad text from a real zero. The smallest
    // int is written as a subtraction because 2147483648 itself does not fit an int.
    const std::vector<std::pair<std::string, int>> cases = {
        {"42", 42},
        {"-7", -7},
        {"+3", 3},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", 0},
        {"-2147483649", 0},
        {"99999999999999999999999", 0},
        {"", 0},
        {"-", 0},
        {"+", 0},
        {"--1", 0},
        {"+-1", 0},
        {"12a", 0},
        {" 1", 0},
        {"1 ", 0},
        {"0x10", 0},
        {"1.5", 0},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(DecimalToInt(text), value) << '"' << text << '"';
}

} // namespace
