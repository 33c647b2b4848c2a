#include "data/ElementNames.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

TEST(ElementNames, NamesSpheresAndPathsAsAStudentDoes) {
    const std::pair<int, const char*> cases[] = {
        {1, "Sphere 1, Kether"},
        {6, "Sphere 6, Tiphareth"},
        {10, "Sphere 10, Malkuth"},
        {11, "Path 11 (Aleph), Kether to Chokmah"},
        {15, "Path 15 (Heh), Chokmah to Tiphareth"},
        {29, "Path 29 (Qoph), Netzach to Malkuth"},
        {32, "Path 32 (Tau), Yesod to Malkuth"},
        {0, ""},
        {33, ""},
        {-1, ""},
    };
    for (const auto& [element, name] : cases)
        EXPECT_EQ(ElementName(element), name) << element;
    // Items as a student says them: the spaces that make room for pictures go, two lines join,
    // letter pictures alone are named, other pictures alone are not.
    EXPECT_EQ(SpokenItem("      Beth ", "heb:2"), "Beth");
    EXPECT_EQ(SpokenItem("Activities of||Spiritual Beings", ""), "Activities of Spiritual Beings");
    EXPECT_EQ(SpokenItem("   ", "heb:2"), "the letter Beth");
    EXPECT_EQ(SpokenItem("", "astro:3"), "");
    // The short names, as the right answer after a wrong one gives them.
    EXPECT_EQ(ElementNumberName(8), "Sphere 8");
    EXPECT_EQ(ElementNumberName(12), "Path 12");
    EXPECT_EQ(ElementNumberName(33), "");
}

TEST(ElementNames, SpokenNamesReadTheLetterAndTheEnds) {
    const std::pair<int, const char*> cases[] = {
        {6, "Sphere 6, Tiphareth"},
        {15, "Path 15, Heh, from Chokmah to Tiphareth"},
        {32, "Path 32, Tau, from Yesod to Malkuth"},
        {0, ""},
        {33, ""},
    };
    for (const auto& [element, name] : cases)
        EXPECT_EQ(SpokenElementName(element), name) << element;
}

TEST(ElementNames, SpokenPicturesNameTheLettersTheyShow) {
    const std::pair<const char*, const char*> cases[] = {
        {"heb:1", "the letter Aleph"},
        {"heb:5+23", "the letter Heh, final Kaph"},
        {"heb:27", "final Tzaddi"},
        {"hebw:15", "Heh, in Hebrew"},
        {"hebw:3", ""}, // a divine name: its item says it in words
        {"astro:1", ""},
        {"heb:28", ""},
        {"", ""},
    };
    for (const auto& [reference, spoken] : cases)
        EXPECT_EQ(SpokenPictures(reference), spoken) << reference;
}

TEST(ElementNames, EveryPathJoinsTwoDifferentSpheresOnce) {
    std::set<std::pair<int, int>> seen;
    for (int p = 11; p <= 32; ++p) {
        const PathEnds ends = EndsOf(p);
        EXPECT_GE(ends.from, 1);
        EXPECT_LT(ends.from, ends.to);
        EXPECT_LE(ends.to, 10);
        EXPECT_TRUE(seen.insert({ends.from, ends.to}).second) << p;
    }
    EXPECT_EQ(EndsOf(6).from, 0);
    EXPECT_EQ(EndsOf(33).to, 0);
}
