// The progress figures: the predicted recall of a card, the colour scale, the totals over the
// database's items and the texts shown for a hovered item.

#include "learning/Progress.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kDay = 86400;
// 2026-12-15 14:02:59 UTC.
constexpr std::int64_t kNow = 1797343379;

CardState Card(std::string column, int element, double stability, std::int64_t lastAnswer, std::int64_t due,
               int answers = 1, int rights = 1) {
    CardState card;
    card.column = std::move(column);
    card.element = element;
    card.stability = stability;
    card.difficulty = 5;
    card.firstAnswer = lastAnswer;
    card.lastAnswer = lastAnswer;
    card.due = due;
    card.answers = answers;
    card.rights = rights;
    return card;
}

// CIE L* of an sRGB colour: how light it looks, hue aside.
double Lightness(Rgb colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double y = 0.2126 * linear(colour.r) + 0.7152 * linear(colour.g) + 0.0722 * linear(colour.b);
    return y > 216.0 / 24389 ? 116 * std::cbrt(y) - 16 : y * 24389.0 / 27;
}

double Distance(Rgb a, Rgb b) {
    return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b);
}

TEST(PredictedRecallTest, FallsFromCertainToNinetyPercentOverTheStability) {
    const CardState card = Card("Planets", 11, 10, kNow - 10 * kDay, kNow);
    EXPECT_NEAR(PredictedRecall(card, kNow - 10 * kDay), 1.0, 1e-12);
    EXPECT_NEAR(PredictedRecall(card, kNow), 0.9, 1e-9);
    // Elapsed time counts in fractions of a day: half a day later it has fallen a little more.
    const double later = PredictedRecall(card, kNow + kDay / 2);
    EXPECT_LT(later, 0.9);
    EXPECT_GT(later, PredictedRecall(card, kNow + kDay));
    // A last answer in the future (the clock was put back) counts as just given.
    EXPECT_NEAR(PredictedRecall(card, kNow - 20 * kDay), 1.0, 1e-12);
}

TEST(RecallColourTest, RunsFromDarkPurpleToYellowGrowingLighter) {
    const Rgb purple{68, 1, 84};
    const Rgb yellow{253, 231, 37};
    EXPECT_EQ(RecallColour(0), purple);
    EXPECT_EQ(RecallColour(1), yellow);
    EXPECT_EQ(RecallColour(-0.5), purple);
    EXPECT_EQ(RecallColour(1.5), yellow);
    EXPECT_EQ(RecallColour(std::nan("")), purple);
    // The middle is viridis's teal.
    EXPECT_EQ(RecallColour(0.5), (Rgb{33, 144, 140}));

    double previous = -1;
    for (int step = 0; step <= 200; ++step) {
        const Rgb colour = RecallColour(step / 200.0);
        const double lightness = Lightness(colour);
        EXPECT_GT(lightness, previous) << "recall " << step / 200.0;
        previous = lightness;
    }
}

TEST(RecallColourTest, NeverAnsweredGreyIsNoColourOfTheScale) {
    double nearest = 1e9;
    for (int step = 0; step <= 1000; ++step)
        nearest = std::min(nearest, Distance(RecallColour(step / 1000.0), NeverAnsweredColour));
    EXPECT_GT(nearest, 80);
}

TEST(CountProgressTest, CountsTheDatabaseItemsAgainstTheirCards) {
    const std::vector<ItemKey> items = {{"Planets", 11}, {"Planets", 12}, {"Planets", 13},
                                        {"Planets", 14}, {"Tarot", 11},   {"Tarot", 12}};
    const std::vector<CardState> cards = {
        // Known, due in a week.
        Card("Planets", 11, 30, kNow - kDay, kNow + 7 * kDay),
        // An older card of the same item, forgotten and due: the later one counts.
        Card("Planets", 11, 1, kNow - 40 * kDay, kNow - 39 * kDay),
        // Long forgotten and due.
        Card("Planets", 12, 2, kNow - 30 * kDay, kNow - 28 * kDay),
        // Known and due this very second.
        Card("Planets", 13, 50, kNow - 2 * kDay, kNow),
        // Known in another column with the same element.
        Card("Tarot", 11, 20, kNow - 3 * kDay, kNow + kDay),
        // A column the database no longer has, and an element its column has no item for.
        Card("Old Column", 12, 20, kNow - 3 * kDay, kNow - kDay),
        Card("Planets", 5, 20, kNow - 3 * kDay, kNow - kDay),
    };
    EXPECT_EQ(CountProgress(items, cards, kNow), (ProgressTotals{6, 3, 2, 2}));
    // A second before, Planets 13 was not due yet.
    EXPECT_EQ(CountProgress(items, cards, kNow - 1).due, 1);
    EXPECT_EQ(CountProgress({}, cards, kNow), (ProgressTotals{0, 0, 0, 0}));
    EXPECT_EQ(CountProgress(items, {}, kNow), (ProgressTotals{6, 0, 0, 6}));
}

TEST(TimeUntilTest, SaysTheLargestWholeUnitLeft) {
    const struct {
        std::int64_t left;
        const char* text;
    } cases[] = {
        {-3 * kDay, "now"},          {0, "now"},          {1, "in 1 second"},
        {59, "in 59 seconds"},       {60, "in 1 minute"}, {5 * 60 + 59, "in 5 minutes"},
        {3599, "in 59 minutes"},     {3600, "in 1 hour"}, {3 * 3600 + 1799, "in 3 hours"},
        {kDay - 1, "in 23 hours"},   {kDay, "in 1 day"},  {3 * kDay - 1, "in 2 days"},
        {400 * kDay, "in 400 days"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TimeUntil(kNow + c.left, kNow), c.text) << c.left << " seconds";
}

TEST(UtcMinuteTest, WritesTheMinuteATimeFallsIn) {
    EXPECT_EQ(UtcMinute(kNow), "2026-12-15 14:02 UTC");
    EXPECT_EQ(UtcMinute(0), "1970-01-01 00:00 UTC");
    EXPECT_EQ(UtcMinute(1709251140), "2024-02-29 23:59 UTC");
    EXPECT_EQ(UtcMinute(-60), "1969-12-31 23:59 UTC");
}

TEST(HoverTextTest, NamesTheItemThenItsRecord) {
    const std::string path = "Path 15 (Heh), Chokmah to Tiphareth";
    EXPECT_EQ(HoverText(path, "The Emperor", nullptr, kNow),
              "Path 15 (Heh), Chokmah to Tiphareth\nThe Emperor\nNever answered");
    // Windows-1252 bytes pass through as they are; an empty item leaves its line out.
    EXPECT_EQ(HoverText("Sphere 6, Tiphareth", "Caf\xE9 \x96 Sun", nullptr, kNow),
              "Sphere 6, Tiphareth\nCaf\xE9 \x96 Sun\nNever answered");
    EXPECT_EQ(HoverText("Sphere 6, Tiphareth", "", nullptr, kNow), "Sphere 6, Tiphareth\nNever answered");

    // Answered a stability ago: exactly 90 %, which must not show as 89.
    const CardState answered = Card("Tarot", 15, 4, kNow - 4 * kDay, kNow + 2 * kDay + 3600, 9, 7);
    EXPECT_EQ(HoverText(path, "The Emperor", &answered, kNow),
              "Path 15 (Heh), Chokmah to Tiphareth\nThe Emperor\n7 of 9 right\n"
              "Last answer: 2026-12-11 14:02 UTC\nNext due: in 2 days\nPredicted recall: 90 %");

    // Just answered and already due (asked again in the same game).
    const CardState fresh = Card("Tarot", 15, 0.5, kNow, kNow, 1, 0);
    EXPECT_EQ(HoverText(path, "The Emperor", &fresh, kNow),
              "Path 15 (Heh), Chokmah to Tiphareth\nThe Emperor\n0 of 1 right\n"
              "Last answer: 2026-12-15 14:02 UTC\nNext due: now\nPredicted recall: 100 %");
}

} // namespace
