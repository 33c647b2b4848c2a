// A card's schedule after each answer, and which cards a review round asks.

#include "learning/Fsrs.h"
#include "learning/ReviewPlan.h"
#include "learning/Schedule.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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

TEST(Schedule, DaysAreUtcDays) {
    EXPECT_EQ(DayOf(0), 0);
    EXPECT_EQ(DayOf(Day - 1), 0);
    EXPECT_EQ(DayOf(Day), 1);
    EXPECT_EQ(DayOf(-1), -1);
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
    EXPECT_EQ(plan.items.front(), (Item{"Colours", 1})) << "the lowest stability, the lowest recall";

    // Nothing due: new cards only, ten a day, fewer when some were begun today already.
    std::vector<CardState> begunToday;
    for (int e = 1; e <= 4; ++e) {
        CardState card = Card("Planets", e, Noon + 3 * Day, 3.0, Noon - 3600);
        card.firstAnswer = Noon - 3600;
        begunToday.push_back(card);
    }
    plan = PlanReview(begunToday, askable, "Planets", Noon);
    EXPECT_EQ(plan.items, Column("Planets", 5, 10)) << "4 begun today, 6 more";
    plan = PlanReview({}, askable, "Planets", Noon, {30, 10});
    EXPECT_EQ(plan.items, Column("Planets", 1, 10));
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
    EXPECT_EQ(PlanReview({}, {}, "Planets", Noon).nextDue, 0) << "nothing to ask at all";
}

} // namespace
