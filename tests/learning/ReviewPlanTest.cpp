// A card's schedule after each answer, and which cards a review round asks.

#include "learning/Fsrs.h"
#include "learning/ReviewPlan.h"
#include "learning/Schedule.h"

#include "support/TimeZone.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::ScopedTimeZone;

// 2026-12-17 12:00:00 UTC.
constexpr std::int64_t Noon = 1797508800;
constexpr std::int64_t Day = SecondsPerDay;

TEST(Schedule, ACardFollowsTheSchedulerAnswerByAnswer) {
    CardState card = Answered(nullptr, "Planets", 15, true, Noon);
    const fsrs::Memory first = fsrs::NextState(std::nullopt, 0, fsrs::Grade::Good);
    EXPECT_EQ(card.column, "Planets");
    EXPECT_EQ(card.element, 15);
    EXPECT_DOUBLE_EQ(card.stability, first.stability);
    EXPECT_DOUBLE_EQ(card.difficulty, first.difficulty);
    EXPECT_EQ(card.firstAnswer, Noon);
    EXPECT_EQ(card.due, Noon + fsrs::NextIntervalDays(first.stability) * Day);
    EXPECT_EQ(card.answers, 1);
    EXPECT_EQ(card.rights, 1);
    EXPECT_EQ(card.lapses, 0);

    // Later the same UTC day: the same-day stability (no whole day has passed).
    const CardState sameDay = Answered(&card, "Planets", 15, true, Noon + 11 * 3600);
    EXPECT_DOUBLE_EQ(sameDay.stability, fsrs::NextState(first, 0, fsrs::Grade::Good).stability);

    // Four days later, wrong: a lapse, asked again after the relearning wait.
    const CardState lapsed = Answered(&card, "Planets", 15, false, Noon + 4 * Day);
    EXPECT_DOUBLE_EQ(lapsed.stability, fsrs::NextState(first, 4, fsrs::Grade::Again).stability);
    EXPECT_EQ(lapsed.due, Noon + 4 * Day + RelearnSeconds);
    EXPECT_EQ(lapsed.lapses, 1);
    EXPECT_EQ(lapsed.rights, 1);
    EXPECT_EQ(lapsed.firstAnswer, Noon);
    // Wrong again while relearning is no new lapse.
    EXPECT_EQ(Answered(&lapsed, "Planets", 15, false, Noon + 4 * Day + 700).lapses, 1);
    EXPECT_EQ(Answered(nullptr, "Planets", 3, false, Noon).lapses, 0) << "a first answer wrong is no lapse";
}

// Days are the player's local days: a day begins at local midnight, daylight-saving changes
// included, whatever the hour in UTC.
TEST(Schedule, DaysAreLocalDays) {
    struct Case {
        const char* zone;
        std::int64_t time;
        std::int64_t day; ///< days since 1970-01-01 of the local date
    };
    constexpr std::int64_t Dec17 = 20804; // 2026-12-17
    const Case cases[] = {
        {"UTC0", 0, 0},
        {"UTC0", Day - 1, 0},
        {"UTC0", Day, 1},
        {"UTC0", -1, -1},
        {"UTC0", Noon, Dec17},
        // Adak, UTC-10 in December: 13:30 and 14:30 local lie on either side of UTC midnight.
        {testing_support::AdakZone, Noon + 11 * 3600 + 1800, Dec17}, // 2026-12-17 13:30 local
        {testing_support::AdakZone, Noon + 12 * 3600 + 1800, Dec17}, // 2026-12-17 14:30 local
        {testing_support::AdakZone, Noon + 22 * 3600, Dec17 + 1},    // 2026-12-18 00:00 local
        {testing_support::AdakZone, Noon + 22 * 3600 - 1, Dec17},
        // Berlin, UTC+1: 23:30 UTC is half past midnight of the next day.
        {testing_support::BerlinZone, Noon + 11 * 3600 + 1800, Dec17 + 1},
        // 2026-03-29, Berlin springs forward at 02:00: that day's 00:30 local is 23:30 UTC before.
        {testing_support::BerlinZone, 1774740600, 20541},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.time));
        const ScopedTimeZone zone(c.zone);
        EXPECT_EQ(DayOf(c.time), c.day);
        // The day begins at its local midnight, and the second before belongs to the day before.
        const std::int64_t start = DayStart(c.day);
        EXPECT_EQ(DayOf(start), c.day);
        EXPECT_EQ(DayOf(start - 1), c.day - 1);
        EXPECT_LE(start, c.time);
    }
    const ScopedTimeZone adak(testing_support::AdakZone);
    EXPECT_EQ(DayStart(Dec17), Noon - 2 * 3600) << "midnight in Adak is 10:00 UTC";
    // 2026-03-08, Adak springs forward: the day has 23 hours, the next begins 23 hours later.
    EXPECT_EQ(DayStart(20521) - DayStart(20520), 23 * 3600);
}

// An answer recorded while the clock was ahead counts as given now: the card is due no later
// than now plus its interval.
TEST(Schedule, ACardAnsweredUnderAClockThatWasAheadCountsAsAnsweredNow) {
    const std::int64_t ahead = Noon + 166 * Day;
    const CardState future = Answered(nullptr, "Planets", 15, true, ahead);
    const CardState settled = Settled(future, Noon);
    EXPECT_EQ(settled.lastAnswer, Noon);
    EXPECT_EQ(settled.due - settled.lastAnswer, future.due - future.lastAnswer) << "the interval stays";
    EXPECT_EQ(settled.firstAnswer, Noon);
    EXPECT_EQ(Settled(settled, Noon), settled) << "a card of the past is as it was";
    const CardState answeredNow = Answered(&settled, "Planets", 15, false, Noon + 60);
    EXPECT_EQ(answeredNow.due, Noon + 60 + RelearnSeconds);

    // Read as it is, it falls due no later than its interval from now; settled (as the record does
    // when it opens), it falls due by its own interval and is asked again.
    const std::vector<Item> askable = {{"Planets", 15}};
    EXPECT_EQ(PlanReview({future}, askable, "Planets", Noon, ReviewLimits{30, 0}).nextDue, settled.due);
    EXPECT_EQ(PlanReview({settled}, askable, "Planets", settled.due, ReviewLimits{30, 0}).items, askable);
}

CardState Card(const std::string& column, int element, std::int64_t due, double stability,
               std::int64_t last = Noon - 10 * Day) {
    CardState card;
    card.column = column;
    card.element = element;
    card.stability = stability;
    card.difficulty = 5;
    card.firstAnswer = last - Day;
    card.lastAnswer = last;
    card.due = due;
    card.answers = 2;
    card.rights = 2;
    return card;
}

std::vector<Item> Column(const std::string& name, int first, int last) {
    std::vector<Item> items;
    for (int e = first; e <= last; ++e)
        items.push_back({name, e});
    return items;
}

std::vector<Item> Join(std::vector<Item> a, const std::vector<Item>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ReviewPlan, DueCardsComeLowestRecallFirstThenNewCardsOfTheStartColumnInRowOrder) {
    const std::vector<CardState> cards = {
        Card("Planets", 3, Noon - Day, 8.0),     // 10 days after, stability 8: recall below 0.9
        Card("Planets", 5, Noon - 3 * Day, 1.0), // the weakest
        Card("Colours", 7, Noon, 20.0),          // due right now, strongest
        Card("Planets", 9, Noon + Day, 30.0),    // not due yet
        Card("Gone", 1, Noon - 9 * Day, 0.5),    // a column the database no longer has
    };
    const std::vector<Item> askable = Join(Column("Planets", 1, 12), Column("Colours", 1, 10));
    const ReviewPlan plan = PlanReview(cards, askable, "Planets", Noon);
    EXPECT_EQ(plan.items, (std::vector<Item>{{"Planets", 5},
                                             {"Planets", 3},
                                             {"Colours", 7},
                                             // new cards: the start column's, in row order, at most 10 a day
                                             {"Planets", 1},
                                             {"Planets", 2},
                                             {"Planets", 4},
                                             {"Planets", 6},
                                             {"Planets", 7},
                                             {"Planets", 8},
                                             {"Planets", 10},
                                             {"Planets", 11},
                                             {"Planets", 12}}));
    EXPECT_EQ(plan.due, 3);
    EXPECT_EQ(plan.fresh, 9) << "only nine cards of the column were never answered";
    EXPECT_EQ(plan.nextDue, 0) << "only an empty plan says when the next falls due";
}

TEST(ReviewPlan, RoundsHoldThirtyCardsAndTenNewOnesADay) {
    std::vector<CardState> cards;
    for (int e = 1; e <= 32; ++e)
        cards.push_back(Card("Colours", e, Noon - e, 5.0 + e));
    const std::vector<Item> askable = Join(Column("Colours", 1, 32), Column("Planets", 1, 32));
    ReviewPlan plan = PlanReview(cards, askable, "Planets", Noon);
    ASSERT_EQ(plan.items.size(), 30u);
    EXPECT_EQ(plan.due, 30);
    EXPECT_EQ(plan.fresh, 0);
    EXPECT_EQ(plan.dueTotal, 32);
    EXPECT_EQ(plan.items.front(), (Item{"Colours", 1})) << "the lowest stability, the lowest recall";
    EXPECT_EQ(PlanSummary(plan), "30 of 32 due; the rest next time");

    // Nothing due: new cards only, ten a day, fewer when some were begun today already.
    std::vector<CardState> begunToday;
    for (int e = 1; e <= 4; ++e) {
        CardState card = Card("Planets", e, Noon + 3 * Day, 3.0, Noon - 3600);
        card.firstAnswer = Noon - 3600;
        begunToday.push_back(card);
    }
    plan = PlanReview(begunToday, askable, "Planets", Noon);
    EXPECT_EQ(plan.items, Column("Planets", 5, 10)) << "4 begun today, 6 more";
    EXPECT_EQ(PlanSummary(plan), "6 new");
    begunToday.front().due = Noon - 60;
    EXPECT_EQ(PlanSummary(PlanReview(begunToday, askable, "Planets", Noon)), "1 due and 6 new");
    EXPECT_EQ(PlanSummary(ReviewPlan{}), "");
    plan = PlanReview({}, askable, "Planets", Noon, {30, 10});
    EXPECT_EQ(plan.items, Column("Planets", 1, 10));

    // A player west of UTC: ten new cards at 13:30 local, and an hour later, past midnight UTC,
    // still the same day: no new ones.
    const ScopedTimeZone adak(testing_support::AdakZone);
    const std::int64_t halfPastOne = Noon + 11 * 3600 + 1800;
    std::vector<CardState> begun;
    for (int e = 1; e <= 10; ++e) {
        CardState card = Card("Planets", e, halfPastOne + 3 * Day, 3.0, halfPastOne);
        card.firstAnswer = halfPastOne;
        begun.push_back(card);
    }
    EXPECT_TRUE(PlanReview(begun, askable, "Planets", halfPastOne + 3600).items.empty());
}

TEST(ReviewPlan, NothingDueSaysWhenTheNextCardFallsDue) {
    const std::vector<Item> askable = Column("Planets", 1, 3);
    std::vector<CardState> cards = {Card("Planets", 1, Noon + 3 * 3600, 4.0),
                                    Card("Planets", 2, Noon + Day, 9.0),
                                    Card("Planets", 3, Noon + 2 * Day, 9.0), Card("Gone", 1, Noon + 60, 1.0)};
    ReviewPlan plan = PlanReview(cards, askable, "Planets", Noon);
    EXPECT_TRUE(plan.items.empty());
    EXPECT_EQ(plan.nextDue, Noon + 3 * 3600) << "the card of a column that is gone does not count";

    // No card left to learn today: the new cards of tomorrow are next.
    cards.clear();
    for (int e = 1; e <= 2; ++e) {
        CardState card = Card("Planets", e, Noon + 5 * Day, 9.0, Noon - 60);
        card.firstAnswer = Noon - 60;
        cards.push_back(card);
    }
    plan = PlanReview(cards, askable, "Planets", Noon, {30, 2});
    EXPECT_TRUE(plan.items.empty());
    EXPECT_EQ(plan.nextDue, (DayOf(Noon) + 1) * Day);
    {
        // The next day is the player's: in Adak it begins at 10:00 UTC.
        const ScopedTimeZone adak(testing_support::AdakZone);
        EXPECT_EQ(PlanReview(cards, askable, "Planets", Noon, {30, 2}).nextDue,
                  (DayOf(Noon) + 1) * Day + 10 * 3600);
    }
    EXPECT_EQ(PlanReview({}, {}, "Planets", Noon).nextDue, 0) << "nothing to ask at all";
}

} // namespace
