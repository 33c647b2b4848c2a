#pragma once
// The schedule of one card after an answer, by the FSRS-6 scheduler: a right answer is graded
// "Good", a wrong one "Again". Pure: the card, the answer and the time in, the new card out.

#include "learning/Cards.h"

#include <cstdint>
#include <string>

/// Seconds in a day; days are counted in UTC.
inline constexpr std::int64_t SecondsPerDay = 86400;
/// A card answered wrong is asked again after this many seconds.
inline constexpr std::int64_t RelearnSeconds = 600;

/// The UTC day (days since 1970-01-01) of a time in seconds.
std::int64_t DayOf(std::int64_t seconds);

/// The card after an answer at `now`: `card` is its state before, or null for a card never
/// answered (then `column` and `element` name it). Whole UTC days since the last answer decide
/// between the same-day and the review stability; a right answer is next due after the
/// scheduler's interval (whole days from now), a wrong one after RelearnSeconds.
CardState Answered(const CardState* card, const std::string& column, int element, bool right,
                   std::int64_t now);
