#pragma once
// The player's progress as the Progress window shows it: how likely each item is to be recalled
// now, the colour that tells it, the totals over the database and the texts of a hovered item.
// Plain C++, no Qt. Texts are Windows-1252 like all game text and pass through unchanged.

#include "learning/Cards.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// An item counts as known from this predicted recall on.
inline constexpr double KnownRecall = 0.9;

/// The chance of recalling the card's item at `now` (seconds since 1970 UTC), 0 .. 1, from its
/// stability and the time since its last answer. A last answer after `now` (the clock was put
/// back) counts as given just now.
double PredictedRecall(const CardState& card, std::int64_t now);

/// An opaque colour, 0 .. 255 per channel.
struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;

    bool operator==(const Rgb&) const = default;
};

/// The colour of a predicted recall on a scale that reads the same to colour-blind eyes and in
/// grey: viridis, from dark purple at 0 through blue and green to yellow at 1, growing lighter all
/// the way. A recall outside 0 .. 1 takes the nearer end.
Rgb RecallColour(double recall);
/// The colour of an item never answered: a light grey, lighter than the dark end of the scale and
/// without the hue of the light end, so that no recall is mistaken for it.
inline constexpr Rgb NeverAnsweredColour{190, 190, 190};

struct ProgressTotals {
    int items = 0;         ///< the items of the database
    int known = 0;         ///< with a predicted recall of at least KnownRecall
    int due = 0;           ///< whose card is due now
    int neverAnswered = 0; ///< without a card

    bool operator==(const ProgressTotals&) const = default;
};

/// One item of the database: its column's name and its element (1 .. 32).
using ItemKey = std::pair<std::string, int>;

/// The totals of `items` against the record's `cards` at `now`. Cards of columns or elements not
/// among the items are kept in the record but not counted; should two cards name the same item,
/// the one answered last counts.
ProgressTotals CountProgress(const std::vector<ItemKey>& items, const std::vector<CardState>& cards,
                             std::int64_t now);

/// When something falls due, as the player reads it: "now" when `when` is not after `now`, else
/// the largest whole unit of the time left: "in 40 seconds", "in 5 minutes", "in 1 hour",
/// "in 2 days".
std::string TimeUntil(std::int64_t when, std::int64_t now);

/// A time as "2026-12-15 14:02 UTC" (the minute it falls in).
std::string UtcMinute(std::int64_t time);

/// The lines shown for a hovered item, joined by '\n': the element's name, the item's text (left
/// out when empty), then "Never answered" without a card, else "7 of 9 right",
/// "Last answer: 2026-12-15 14:02 UTC", "Next due: in 2 days" and "Predicted recall: 87 %" (whole
/// percents rounded down, so that 90 % and more always means known).
std::string HoverText(const std::string& elementName, const std::string& itemText, const CardState* card,
                      std::int64_t now);
