/*
 * Chooses the questions of a review round and words the result for the player. PlanReview first
 * settles the cards, indexes them by column and element, and sorts the askable ones that are due.
 * It then fills the round with these up to the limit, and gives what room is left to unanswered
 * items of the start column. PlanSummary works only from the counts left in the plan.
 */
#include "learning/ReviewPlan.h"

#include "platform/Texts.h"
#include "learning/Progress.h"
#include "learning/Schedule.h"

#include <algorithm>
#include <map>
#include <utility>

ReviewPlan PlanReview(const std::vector<CardState>& cards, const std::vector<Item>& askable,
                      const std::string& startColumn, std::int64_t now, ReviewLimits limits) {
    // Answers recorded while the clock was ahead count as given now.
    std::vector<CardState> settled;
    settled.reserve(cards.size());
    for (const CardState& card : cards)
        settled.push_back(Settled(card, now));
    // Points into settled, which must not change from here on. If two cards name the same item,
    // the later one in the list is used.
    std::map<std::pair<std::string, int>, const CardState*> byItem;
    for (const CardState& card : settled)
        byItem[{card.column, card.element}] = &card;

    struct Due {
        double recall;
        const CardState* card;
    };
    std::vector<Due> due;
    std::int64_t nextDue = 0;
    // Keeps the earliest time it is given; 0 stands for none so far.
    auto later = [&nextDue](std::int64_t when) { nextDue = nextDue == 0 ? when : std::min(nextDue, when); };
    for (const Item& item : askable) {
        const auto found = byItem.find({item.column, item.element});
        if (found == byItem.end())
            continue;
        const CardState& card = *found->second;
        if (card.due <= now) {
            due.push_back({PredictedRecall(card, now), &card});
        } else {
            later(card.due);
        }
    }
    // The weakest first; equal recall: the one due longest, then the database's order (stable).
    std::stable_sort(due.begin(), due.end(), [](const Due& a, const Due& b) {
        if (a.recall != b.recall)
            return a.recall < b.recall;
        return a.card->due < b.card->due;
    });

    ReviewPlan plan;
    for (const Due& d : due) {
        if (static_cast<int>(plan.items.size()) >= limits.cards)
            break;
        plan.items.push_back({d.card->column, d.card->element});
    }
    plan.due = static_cast<int>(plan.items.size());
    plan.dueTotal = static_cast<int>(due.size());

    const std::int64_t today = DayOf(now);
    int newToday = 0;
    // Counts cards of all columns, askable or not, so the daily allowance is shared between start
    // columns.
    for (const CardState& card : settled)
        newToday += DayOf(card.firstAnswer) == today ? 1 : 0;
    bool freshLeft = false;
    for (const Item& item : askable) {
        if (item.column != startColumn || byItem.count({item.column, item.element}))
            continue;
        // With the default limits, 25 cards due and 3 introduced today, the round has room for 5
        // and the day for 7, so 5 new ones are added.
        if (static_cast<int>(plan.items.size()) < limits.cards && newToday + plan.fresh < limits.newPerDay) {
            plan.items.push_back(item);
            ++plan.fresh;
        } else {
            freshLeft = true;
        }
    }
    if (plan.items.empty()) {
        // Reached with an empty plan when, for example, today's 10 new cards are used up: the next
        // round is then possible at the next local midnight or when a card falls due, whichever is
        // earlier.
        if (freshLeft)
            later(DayStart(today + 1));
        plan.nextDue = nextDue;
    }
    return plan;
}

std::string PlanSummary(const ReviewPlan& plan) {
    using texts::Fill, texts::Tr;
    std::string summary;
    if (plan.due > 0)
        summary = plan.due < plan.dueTotal ? Fill(Tr("ReviewPlan", "%1 of %2 due"),
                                                  {std::to_string(plan.due), std::to_string(plan.dueTotal)})
                                           : Fill(Tr("ReviewPlan", "%1 due"), {std::to_string(plan.due)});
    if (plan.fresh > 0) {
        const std::string fresh = Fill(Tr("ReviewPlan", "%1 new"), {std::to_string(plan.fresh)});
        summary = summary.empty() ? fresh : Fill(Tr("ReviewPlan", "%1 and %2"), {summary, fresh});
    }
    if (plan.due < plan.dueTotal)
        summary = Fill(Tr("ReviewPlan", "%1; the rest next time"), {summary});
    return summary;
}
