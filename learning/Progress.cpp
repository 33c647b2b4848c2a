/*
 * Works out what the progress view shows from the cards: recall, colours, counts and texts.
 * CountProgress and DueForecast first let CardsOf pick one card per item, then judge each against
 * the `now` they are given. Cards are passed through Settled() before their recall or due time is
 * read, and Known() builds on ProgressRecall, which builds on PredictedRecall. Nothing is kept
 * between calls.
 */
#include "learning/Progress.h"

#include "platform/Texts.h"
#include "learning/Fsrs.h"
#include "learning/Schedule.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>
#include <map>

namespace {

constexpr std::int64_t kSecondsPerMinute = 60;
constexpr std::int64_t kSecondsPerHour = 60 * kSecondsPerMinute;
constexpr std::int64_t kSecondsPerDay = 24 * kSecondsPerHour;

// Viridis at nine even steps from 0 to 1; between two steps the colour is blended in a straight
// line, close enough to the full scale that the lightness still rises all the way.
constexpr std::array<Rgb, 9> kViridis = {{
    {68, 1, 84},
    {71, 45, 123},
    {59, 82, 139},
    {44, 114, 142},
    {33, 144, 140},
    {39, 173, 129},
    {93, 200, 99},
    {170, 220, 50},
    {253, 231, 37},
}};

// Works for falling channels too: from 71 to 59 at 0.5 gives 65.
int Blend(int from, int to, double share) {
    return static_cast<int>(std::lround(from + (to - from) * share));
}

// For each of `items`, the card that stands for it: the one answered last, or null.
std::vector<const CardState*> CardsOf(const std::vector<ItemKey>& items,
                                      const std::vector<CardState>& cards) {
    // Cards of items not asked for are passed over. The pointers lead into `cards`, which has to
    // outlive the result.
    std::map<ItemKey, const CardState*> byItem;
    for (const ItemKey& item : items)
        byItem.emplace(item, nullptr);
    for (const CardState& card : cards) {
        const auto found = byItem.find(ItemKey(card.column, card.element));
        if (found == byItem.end())
            continue;
        // On equal times the card met first stays.
        if (!found->second || card.lastAnswer > found->second->lastAnswer)
            found->second = &card;
    }
    // One entry per item in the order of `items`, so an item listed twice is also counted twice by
    // the callers.
    std::vector<const CardState*> chosen;
    chosen.reserve(items.size());
    for (const ItemKey& item : items)
        chosen.push_back(byItem.at(item));
    return chosen;
}

} // namespace

// Elapsed time is in fractions of a day: 43,200 seconds are 0.5. A last answer later than `now`,
// as after the clock was set back, counts as given just now.
double PredictedRecall(const CardState& card, std::int64_t now) {
    const double elapsedDays =
        std::max<std::int64_t>(0, now - card.lastAnswer) / static_cast<double>(kSecondsPerDay);
    const double recall = fsrs::Retrievability(elapsedDays, card.stability);
    // A card without a stability (damaged in the record) has nothing to predict from.
    if (!std::isfinite(recall))
        return 0;
    return std::clamp(recall, 0.0, 1.0);
}

// The card is settled at `now`, and only the prediction looks ahead. The cap after a wrong answer
// can lower the result but not raise it.
double ProgressRecall(const CardState& card, std::int64_t now) {
    const double recall = PredictedRecall(Settled(card, now), now + ProgressAheadSeconds);
    return LastAnswerWrong(card) ? std::min(recall, LastWrongRecallCap) : recall;
}

bool Known(const CardState& card, std::int64_t now) {
    return ProgressRecall(card, now) >= KnownRecall;
}

bool DueNow(const CardState& card, std::int64_t now) {
    return Settled(card, now).due <= now;
}

Rgb RecallColour(double recall) {
    if (!(recall > 0)) // also NaN
        return kViridis.front();
    // Has to be caught before the blend: at 1 the position would be 8, and step + 1 would reach
    // past the nine colours.
    if (recall >= 1)
        return kViridis.back();
    // For 0.3 the position is 2.4, so step 2 and share 0.4: {59, 82, 139} and {44, 114, 142} blend
    // to {53, 95, 140}.
    const double position = recall * (kViridis.size() - 1);
    const auto step = static_cast<size_t>(position);
    const double share = position - static_cast<double>(step);
    const Rgb& from = kViridis[step];
    const Rgb& to = kViridis[step + 1];
    return {Blend(from.r, to.r, share), Blend(from.g, to.g, share), Blend(from.b, to.b, share)};
}

ProgressTotals CountProgress(const std::vector<ItemKey>& items, const std::vector<CardState>& cards,
                             std::int64_t now) {
    ProgressTotals totals;
    for (const CardState* card : CardsOf(items, cards)) {
        ++totals.items;
        if (!card) {
            ++totals.neverAnswered;
            continue;
        }
        // Known and due are counted separately, so one card can add to both. An item never
        // answered adds to neither.
        if (Known(*card, now))
            ++totals.known;
        if (DueNow(*card, now))
            ++totals.due;
    }
    return totals;
}

// Overdue cards count as today, and the week is today and the six days after it, so it includes
// the other two counts. Cards due yesterday, tomorrow and in five days give today 1, tomorrow 1,
// week 3.
DueCounts DueForecast(const std::vector<ItemKey>& items, const std::vector<CardState>& cards,
                      std::int64_t now) {
    const std::int64_t today = DayOf(now);
    const std::int64_t endOfToday = DayStart(today + 1);
    const std::int64_t endOfTomorrow = DayStart(today + 2);
    const std::int64_t endOfWeek = DayStart(today + 7);
    DueCounts counts;
    for (const CardState* card : CardsOf(items, cards)) {
        if (!card)
            continue;
        const std::int64_t due = Settled(*card, now).due;
        if (due < endOfToday)
            ++counts.today;
        else if (due < endOfTomorrow)
            ++counts.tomorrow;
        if (due < endOfWeek)
            ++counts.week;
    }
    return counts;
}

// Uses the largest unit that fits and drops the rest: 90,000 seconds (25 hours) read "in 1 day",
// 7,199 seconds "in 1 hour".
std::string TimeUntil(std::int64_t when, std::int64_t now) {
    if (when <= now)
        return texts::Tr("Progress", "now");
    const std::int64_t left = when - now;
    using texts::Counted, texts::Tr;
    if (left >= kSecondsPerDay)
        return Counted(left / kSecondsPerDay, Tr("Progress", "in %1 day"), Tr("Progress", "in %1 days"));
    if (left >= kSecondsPerHour)
        return Counted(left / kSecondsPerHour, Tr("Progress", "in %1 hour"), Tr("Progress", "in %1 hours"));
    if (left >= kSecondsPerMinute)
        return Counted(left / kSecondsPerMinute, Tr("Progress", "in %1 minute"),
                       Tr("Progress", "in %1 minutes"));
    return Counted(left, Tr("Progress", "in %1 second"), Tr("Progress", "in %1 seconds"));
}

// localtime_r fills the caller's own struct, so threads do not share a buffer. A time it cannot
// convert gives "?".
std::string LocalMinute(std::int64_t time) {
    const std::time_t seconds = static_cast<std::time_t>(time);
    std::tm local{};
    char text[64];
    if (!::localtime_r(&seconds, &local) || std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local) == 0)
        return "?";
    return text;
}

// Rounds down, so 0.899 shows as 89 and a recall just short of a limit does not appear to reach
// it. `recall` must be finite for the cast.
int WholePercent(double recall) {
    // Room for the last bit of a product such as 0.9 * 100.
    return static_cast<int>(std::floor(recall * 100 + 1e-9));
}

std::string HoverText(const std::string& elementName, const std::string& itemText, const CardState* card,
                      std::int64_t now) {
    std::string text = elementName;
    if (!itemText.empty())
        text += "\n" + itemText;
    using texts::Fill, texts::Tr;
    if (!card)
        return text + "\n" + Tr("Progress", "Never answered");
    text += "\n" + Fill(Tr("Progress", "%1 of %2 right"),
                        {std::to_string(card->rights), std::to_string(card->answers)});
    // Only the times come from the settled card. The counts and the right or wrong of the last
    // answer are read from the card as stored, and ProgressRecall settles it by itself.
    const CardState settled = Settled(*card, now);
    const std::string last = LocalMinute(settled.lastAnswer);
    text += "\n" + (LastAnswerWrong(*card) ? Fill(Tr("Progress", "Last answer: wrong, %1"), {last})
                                           : Fill(Tr("Progress", "Last answer: right, %1"), {last}));
    text += "\n" + Fill(Tr("Progress", "Next due: %1"), {TimeUntil(settled.due, now)});
    text += "\n" + Fill(Tr("Progress", "Recall a week from now: %1 %"),
                        {std::to_string(WholePercent(ProgressRecall(*card, now)))});
    return text;
}
