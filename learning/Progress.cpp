#include "learning/Progress.h"

#include "learning/Fsrs.h"
#include "learning/Schedule.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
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

int Blend(int from, int to, double share) {
    return static_cast<int>(std::lround(from + (to - from) * share));
}

// "1 hour", "3 hours".
std::string Count(std::int64_t count, const char* unit) {
    return std::to_string(count) + " " + unit + (count == 1 ? "" : "s");
}

} // namespace

double PredictedRecall(const CardState& card, std::int64_t now) {
    const double elapsedDays =
        std::max<std::int64_t>(0, now - card.lastAnswer) / static_cast<double>(kSecondsPerDay);
    const double recall = fsrs::Retrievability(elapsedDays, card.stability);
    // A card without a stability (damaged in the record) has nothing to predict from.
    if (!std::isfinite(recall))
        return 0;
    return std::clamp(recall, 0.0, 1.0);
}

Rgb RecallColour(double recall) {
    if (!(recall > 0)) // also NaN
        return kViridis.front();
    if (recall >= 1)
        return kViridis.back();
    const double position = recall * (kViridis.size() - 1);
    const auto step = static_cast<size_t>(position);
    const double share = position - static_cast<double>(step);
    const Rgb& from = kViridis[step];
    const Rgb& to = kViridis[step + 1];
    return {Blend(from.r, to.r, share), Blend(from.g, to.g, share), Blend(from.b, to.b, share)};
}

ProgressTotals CountProgress(const std::vector<ItemKey>& items, const std::vector<CardState>& cards,
                             std::int64_t now) {
    std::map<ItemKey, const CardState*> byItem;
    for (const ItemKey& item : items)
        byItem.emplace(item, nullptr);
    for (const CardState& card : cards) {
        const auto found = byItem.find(ItemKey(card.column, card.element));
        if (found == byItem.end())
            continue;
        if (!found->second || card.lastAnswer > found->second->lastAnswer)
            found->second = &card;
    }

    ProgressTotals totals;
    for (const ItemKey& item : items) {
        ++totals.items;
        const CardState* card = byItem.at(item);
        if (!card) {
            ++totals.neverAnswered;
            continue;
        }
        if (PredictedRecall(*card, now) >= KnownRecall)
            ++totals.known;
        if (Settled(*card, now).due <= now)
            ++totals.due;
    }
    return totals;
}

std::string TimeUntil(std::int64_t when, std::int64_t now) {
    if (when <= now)
        return "now";
    const std::int64_t left = when - now;
    if (left >= kSecondsPerDay)
        return "in " + Count(left / kSecondsPerDay, "day");
    if (left >= kSecondsPerHour)
        return "in " + Count(left / kSecondsPerHour, "hour");
    if (left >= kSecondsPerMinute)
        return "in " + Count(left / kSecondsPerMinute, "minute");
    return "in " + Count(left, "second");
}

std::string UtcMinute(std::int64_t time) {
    using namespace std::chrono;
    const sys_seconds point{seconds{time}};
    const sys_days day = floor<days>(point);
    const year_month_day date{day};
    const auto minutes = duration_cast<std::chrono::minutes>(point - day).count();
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u %02d:%02d UTC", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(minutes / 60), static_cast<int>(minutes % 60));
    return text;
}

std::string HoverText(const std::string& elementName, const std::string& itemText, const CardState* card,
                      std::int64_t now) {
    std::string text = elementName;
    if (!itemText.empty())
        text += "\n" + itemText;
    if (!card)
        return text + "\nNever answered";
    // Rounded down, with room for the last bit of a product such as 0.9 * 100.
    const int percent = static_cast<int>(std::floor(PredictedRecall(*card, now) * 100 + 1e-9));
    text += "\n" + std::to_string(card->rights) + " of " + std::to_string(card->answers) + " right";
    const CardState settled = Settled(*card, now);
    text += "\nLast answer: " + UtcMinute(settled.lastAnswer);
    text += "\nNext due: " + TimeUntil(settled.due, now);
    text += "\nPredicted recall: " + std::to_string(percent) + " %";
    return text;
}
