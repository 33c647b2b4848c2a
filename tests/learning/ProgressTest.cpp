// The progress figures: the predicted recall of a card and the recall a week ahead that tells
// what is known, the colour scale, the totals over the database's items, what falls due in the
// player's days ahead and the texts shown for a hovered item.

#include "learning/Progress.h"

#include "learning/Schedule.h"
#include "support/TimeZone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testing_support::AdakZone;
using testing_support::BerlinZone;
using testing_support::ScopedTimeZone;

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

// A card whose last answer, `ago` seconds before kNow, was wrong: due RelearnSeconds after it.
CardState WrongLast(double stability, std::int64_t ago) {
    return Card("Planets", 11, stability, kNow - ago, kNow - ago + RelearnSeconds, 3, 2);
}

TEST(ProgressRecallTest, LooksAWeekAheadAndNeverCallsAnItemLastAnsweredWrongKnown) {
    const struct {
        CardState card;
        double recall;
        bool known;
        const char* what;
    } cases[] = {
        // Right after an answer the recall now is 100 %; a week on it is 90 % only for a
        // stability of a week.
        {Card("Planets", 11, 7, kNow, kNow + 7 * kDay), 0.9, true, "a week's stability, just answered"},
        {Card("Planets", 11, 6.99, kNow, kNow + 7 * kDay), 0.89989458, false, "a little less"},
        {Card("Planets", 11, 3.2602, kNow, kNow + 3 * kDay), 0.83328525, false, "one right answer"},
        {Card("Planets", 11, 30, kNow - 23 * kDay, kNow + kDay), 0.9, true,
         "30 days' stability, 23 days ago"},
        // Answered while the clock was 3 days ahead: counts as answered now, so a week on the
        // elapsed time is 7 days, not 4.
        {Card("Planets", 11, 7, kNow + 3 * kDay, kNow + 10 * kDay), 0.9, true, "clock was ahead"},
        {WrongLast(100, 60), LastWrongRecallCap, false, "wrong a minute ago, long known before"},
        {WrongLast(100, 5 * kDay), LastWrongRecallCap, false, "wrong, not answered since"},
        {WrongLast(0.2172, 60), 0.53251513, false, "wrong, never known"},
        {Card("Planets", 11, 0, kNow - kDay, kNow), 0, false, "damaged: no stability"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(ProgressRecall(c.card, kNow), c.recall, 1e-8);
        EXPECT_EQ(Known(c.card, kNow), c.known);
        // Whole percents never show a known item below 90 or an unknown one at 90.
        EXPECT_EQ(WholePercent(ProgressRecall(c.card, kNow)) >= 90, c.known);
    }
}

TEST(ProgressRecallTest, LastAnswerWrongFollowsTheSchedulesOwnCards) {
    const CardState first = Answered(nullptr, "Planets", 11, true, kNow - 30 * kDay);
    EXPECT_FALSE(LastAnswerWrong(first));
    const CardState lapsed = Answered(&first, "Planets", 11, false, kNow - 20 * kDay);
    EXPECT_TRUE(LastAnswerWrong(lapsed));
    EXPECT_FALSE(LastAnswerWrong(Answered(&lapsed, "Planets", 11, true, kNow - 19 * kDay)));
    EXPECT_TRUE(LastAnswerWrong(Answered(nullptr, "Planets", 11, false, kNow)));
    // A card answered wrong while the clock was ahead is still wrong once settled.
    EXPECT_TRUE(LastAnswerWrong(Settled(Answered(nullptr, "Planets", 11, false, kNow + kDay), kNow)));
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

TEST(CountProgressTest, AGameJustPlayedMakesNothingKnown) {
    // Ten new items, one answered right and nine wrong a moment ago: near 100 % now, yet none
    // is known until it is still remembered a week on.
    std::vector<ItemKey> items;
    std::vector<CardState> cards;
    for (int e = 11; e <= 20; ++e) {
        items.emplace_back("Tarot", e);
        cards.push_back(Answered(nullptr, "Tarot", e, e == 11, kNow - 60));
    }
    for (const CardState& card : cards)
        EXPECT_GT(PredictedRecall(card, kNow), 0.99);
    EXPECT_EQ(CountProgress(items, cards, kNow), (ProgressTotals{10, 0, 0, 0}));

    // Answered right again three days later, the right one holds for a week.
    CardState& right = cards.front();
    right = Answered(&right, "Tarot", 11, true, kNow + 3 * kDay);
    EXPECT_EQ(CountProgress(items, cards, kNow + 3 * kDay).known, 1);
}

TEST(DueForecastTest, CountsByThePlayersLocalDays) {
    const ScopedTimeZone adak(AdakZone);
    // kNow is 2026-12-15 04:02:59 in Adak (UTC-10): the local day ends at 2026-12-16 10:00 UTC.
    constexpr std::int64_t kEndOfToday = 1797415200;
    // 2026-11-01, the day the clocks go back, is 25 hours long: it ends at 2026-11-02 10:00 UTC.
    constexpr std::int64_t kFallBackEnd = 1793613600;
    constexpr std::int64_t kFallBackDay = kFallBackEnd - 22 * 3600;     // 02:00, after the change
    constexpr std::int64_t kDayBefore = kFallBackEnd - 46 * 3600;       // 2026-10-31 03:00
    constexpr std::int64_t kFourDaysBefore = kFallBackEnd - 118 * 3600; // 2026-10-28 03:00
    enum Bucket { Today, Tomorrow, InTheWeek, Later };
    const struct {
        std::int64_t now, due;
        Bucket bucket;
        const char* what;
    } cases[] = {
        {kNow, kNow - 30 * kDay, Today, "long overdue"},
        {kNow, kNow, Today, "due this second"},
        {kNow, kEndOfToday - 1, Today, "23:59:59 local, tomorrow in UTC"},
        {kNow, kEndOfToday, Tomorrow, "local midnight"},
        {kNow, kEndOfToday + kDay - 1, Tomorrow, "end of tomorrow"},
        {kNow, kEndOfToday + kDay, InTheWeek, "the day after tomorrow"},
        {kNow, kEndOfToday + 6 * kDay - 1, InTheWeek, "end of the sixth day after today"},
        {kNow, kEndOfToday + 6 * kDay, Later, "the seventh day after today"},
        {kFallBackDay, kFallBackEnd - 1800, Today, "23:30 on the 25-hour day"},
        {kFallBackDay, kFallBackEnd, Tomorrow, "midnight after the 25-hour day"},
        {kDayBefore, kFallBackEnd - 1800, Tomorrow, "23:30 tomorrow, the 25-hour day"},
        {kFourDaysBefore, kFallBackEnd + 2 * kDay - 1800, InTheWeek,
         "23:30 on the sixth day, across the change"},
        {kFourDaysBefore, kFallBackEnd + 2 * kDay, Later, "the seventh day, across the change"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<CardState> cards = {Card("Tarot", 11, 5, c.now - kDay, c.due)};
        const DueCounts expected{c.bucket == Today, c.bucket == Tomorrow, c.bucket <= InTheWeek};
        EXPECT_EQ(DueForecast({{"Tarot", 11}}, cards, c.now), expected);
    }
}

TEST(DueForecastTest, CountsEachItemOfTheDatabaseOnceByItsCardAsOfNow) {
    const ScopedTimeZone adak(AdakZone);
    const std::vector<ItemKey> items = {{"Tarot", 11}, {"Tarot", 12}, {"Tarot", 13}, {"Tarot", 14}};
    const std::vector<CardState> cards = {
        // Due in three days; an older card of the same item was due long ago.
        Card("Tarot", 11, 5, kNow - kDay, kNow + 3 * kDay),
        Card("Tarot", 11, 1, kNow - 40 * kDay, kNow - 39 * kDay),
        // Answered wrong while the clock was two days ahead: due ten minutes after now.
        Card("Tarot", 12, 0.2, kNow + 2 * kDay, kNow + 2 * kDay + RelearnSeconds),
        // Tarot 13 never answered; cards of no item of the database.
        Card("Old Column", 11, 1, kNow - kDay, kNow - 1),
        Card("Tarot", 5, 1, kNow - kDay, kNow - 1),
    };
    EXPECT_EQ(DueForecast(items, cards, kNow), (DueCounts{1, 0, 2}));
    EXPECT_EQ(DueForecast(items, {}, kNow), (DueCounts{0, 0, 0}));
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

TEST(LocalMinuteTest, WritesTheMinuteOnThePlayersClock) {
    const struct {
        const char* zone;
        std::int64_t time;
        const char* text;
    } cases[] = {
        {AdakZone, kNow, "2026-12-15 04:02"},
        {BerlinZone, kNow, "2026-12-15 15:02"},
        {BerlinZone, 1797377400, "2026-12-16 00:30"}, // 23:30 UTC: already the next day
        {BerlinZone, 1782907200, "2026-07-01 14:00"}, // summer time
        {AdakZone, 1782907200, "2026-07-01 03:00"},
        {AdakZone, 0, "1969-12-31 14:00"},
        {"UTC0", -60, "1969-12-31 23:59"},
    };
    for (const auto& c : cases) {
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(LocalMinute(c.time), c.text) << c.zone << " " << c.time;
    }
}

TEST(HoverTextTest, NamesTheItemThenItsRecord) {
    const ScopedTimeZone adak(AdakZone);
    const std::string path = "Path 15 (Heh), Chokmah to Tiphareth";
    EXPECT_EQ(HoverText(path, "The Emperor", nullptr, kNow),
              "Path 15 (Heh), Chokmah to Tiphareth\nThe Emperor\nNever answered");
    // Windows-1252 bytes pass through as they are; an empty item leaves its line out.
    EXPECT_EQ(HoverText("Sphere 6, Tiphareth", "Caf\xE9 \x96 Sun", nullptr, kNow),
              "Sphere 6, Tiphareth\nCaf\xE9 \x96 Sun\nNever answered");
    EXPECT_EQ(HoverText("Sphere 6, Tiphareth", "", nullptr, kNow), "Sphere 6, Tiphareth\nNever answered");

    // Answered a stability ago: 90 % now, 80 % a week on.
    const CardState answered = Card("Tarot", 15, 4, kNow - 4 * kDay, kNow + 2 * kDay + 3600, 9, 7);
    EXPECT_EQ(HoverText(path, "The Emperor", &answered, kNow),
              "Path 15 (Heh), Chokmah to Tiphareth\nThe Emperor\n7 of 9 right\n"
              "Last answer: right, 2026-12-11 04:02\nNext due: in 2 days\nRecall a week from now: 80 %");

    // Answered wrong ten minutes ago and due again now (asked again in the same game).
    const CardState fresh = Card("Tarot", 15, 0.5, kNow - RelearnSeconds, kNow, 1, 0);
    EXPECT_EQ(HoverText(path, "The Emperor", &fresh, kNow),
              "Path 15 (Heh), Chokmah to Tiphareth\nThe Emperor\n0 of 1 right\n"
              "Last answer: wrong, 2026-12-15 03:52\nNext due: now\nRecall a week from now: 62 %");

    // Long known, then wrong a minute ago: not known, whatever its stability.
    const CardState lapsed = WrongLast(100, 60);
    EXPECT_EQ(HoverText(path, "", &lapsed, kNow), "Path 15 (Heh), Chokmah to Tiphareth\n2 of 3 right\n"
                                                  "Last answer: wrong, 2026-12-15 04:01\n"
                                                  "Next due: in 9 minutes\nRecall a week from now: 89 %");

    // Answered right while the clock was an hour ahead: shown as answered now.
    const CardState ahead = Card("Tarot", 15, 10, kNow + 3600, kNow + 3600 + 10 * kDay, 2, 2);
    EXPECT_EQ(HoverText(path, "", &ahead, kNow), "Path 15 (Heh), Chokmah to Tiphareth\n2 of 2 right\n"
                                                 "Last answer: right, 2026-12-15 04:02\n"
                                                 "Next due: in 10 days\nRecall a week from now: 92 %");
}

} // namespace
