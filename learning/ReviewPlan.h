#pragma once
// Which cards a "Review Due" round asks: the cards due now, the lowest predicted recall first,
// topped up with cards never answered from the start column, in row order, a few new ones a day.

#include "learning/Cards.h"

#include <cstdint>
#include <string>
#include <vector>

/// An item the database can ask: a column (by name) and an element.
struct Item {
    std::string column;
    int element = 0;

    bool operator==(const Item&) const = default;
};

struct ReviewLimits {
    int cards = 30;     ///< questions of a round at most
    int newPerDay = 10; ///< cards never answered before, introduced per local day at most
};

struct ReviewPlan {
    std::vector<Item> items; ///< the questions in the order they are asked
    int due = 0;             ///< of them, cards due
    int dueTotal = 0;        ///< cards due in all, the round's and those left for the next one
    int fresh = 0;           ///< of them, cards never answered
    /// When the plan is empty: when the next card falls due (a due card, or the new cards of the
    /// next local day), seconds since 1970 UTC; 0 when nothing will ever fall due.
    std::int64_t nextDue = 0;
};

/// What a planned round asks, for the player as it starts: "12 due and 10 new", "30 of 42 due;
/// the rest next time", "10 new"; empty for an empty plan.
std::string PlanSummary(const ReviewPlan& plan);

/// Plans a round at `now`. `askable` lists every item the database can ask now (cards of other
/// items are kept in the record but not asked); `startColumn` names the column new cards come from.
ReviewPlan PlanReview(const std::vector<CardState>& cards, const std::vector<Item>& askable,
                      const std::string& startColumn, std::int64_t now, ReviewLimits limits = {});
