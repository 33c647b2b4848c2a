#pragma once
// The player's progress as the Progress window shows it: how likely each item is to be recalled
// a week from now, the colour that tells it, the totals over the database, what falls due in the
// days ahead and the texts of a hovered item. Plain C++, no Qt. Texts are Windows-1252 like all
// game text and pass through unchanged.

#include "learning/Cards.h"
#include "learning/Schedule.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

/// An item counts as known from this predicted recall on.
inline constexpr double KnownRecall = 0.9;
/// How far ahead the window looks: right after any answer the recall is near 100 %, so only the
/// recall some days later tells what has been learned.
inline constexpr std::int64_t ProgressAheadSeconds = 7 * SecondsPerDay;
/// The most an item whose last answer was wrong may show: the largest whole percent below known.
inline constexpr double LastWrongRecallCap = 0.89;

/// The chance of recalling the card's item at `now` (seconds since 1970 UTC), 0 .. 1, from its
/// stability and the time since its last answer. A last answer after `now` (the clock was put
/// back) counts as given just now.
double PredictedRecall(const CardState& card, std::int64_t now);

/// The recall the window shows for the card: predicted ProgressAheadSeconds after `now` for the
/// card as of `now` (see Settled), and at most LastWrongRecallCap when its last answer was wrong.
double ProgressRecall(const CardState& card, std::int64_t now);
/// Whether the card's item is known: its ProgressRecall is at least KnownRecall.
bool Known(const CardState& card, std::int64_t now);
/// Whether the card is due at `now`, as of `now` (see Settled).
bool DueNow(const CardState& card, std::int64_t now);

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
    int known = 0;         ///< Known
    int due = 0;           ///< DueNow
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

/// How many items fall due in the player's local days ahead, each counted once by its card as of
/// `now`; items never answered are not counted.
struct DueCounts {
    int today = 0;    ///< due before the end of today, overdue included
    int tomorrow = 0; ///< due during tomorrow
    int week = 0;     ///< due before the end of the sixth day after today, today's included

    bool operator==(const DueCounts&) const = default;
};

/// The DueCounts of `items` against `cards` at `now`, the cards chosen as CountProgress does.
DueCounts DueForecast(const std::vector<ItemKey>& items, const std::vector<CardState>& cards,
                      std::int64_t now);

/// When something falls due, as the player reads it: "now" when `when` is not after `now`, else
/// the largest whole unit of the time left: "in 40 seconds", "in 5 minutes", "in 1 hour",
/// "in 2 days".
std::string TimeUntil(std::int64_t when, std::int64_t now);

/// A time as the player's local clock showed it, to the minute: "2026-12-15 14:02".
std::string LocalMinute(std::int64_t time);

/// A recall in whole percents, rounded down so that 90 and more always means known.
int WholePercent(double recall);

/// The lines shown for a hovered item, joined by '\n': the element's name, the item's text (left
/// out when empty), then "Never answered" without a card, else "7 of 9 right",
/// "Last answer: right, 2026-12-15 14:02" (or "wrong", local time), "Next due: in 2 days" and
/// "Recall a week from now: 87 %" (the ProgressRecall as a WholePercent).
std::string HoverText(const std::string& elementName, const std::string& itemText, const CardState* card,
                      std::int64_t now);
