#pragma once
// The schedule of one card after an answer, by the FSRS-6 scheduler: a right answer is graded
// "Good", a wrong one "Again". Pure: the card, the answer and the time in, the new card out.

#include "learning/Cards.h"

#include <cstdint>
#include <string>

/// Seconds in a calendar day of 24 hours (a local day may have 23 or 25).
inline constexpr std::int64_t SecondsPerDay = 86400;
/// A card answered wrong is asked again after this many seconds.
inline constexpr std::int64_t RelearnSeconds = 600;

/// The player's local day of a time in seconds since 1970-01-01 UTC: the date it falls on in the
/// local time zone (daylight-saving time included), counted in days since 1970-01-01.
std::int64_t DayOf(std::int64_t seconds);
/// When the local day `day` begins (its first second that exists), seconds since 1970-01-01 UTC.
std::int64_t DayStart(std::int64_t day);

/// The card as of `now`: an answer recorded while the clock was ahead (a last answer after `now`)
/// counts as given now, and its next due moves back with it, so that it is never later than now
/// plus its interval. The record settles its cards so once as it opens; read so at every look,
/// such a card would slide ahead of the clock and never fall due.
CardState Settled(const CardState& card, std::int64_t now);

/// Whether the card's last answer was wrong: the record keeps no grade, but only a wrong answer
/// sets the next due RelearnSeconds after it.
bool LastAnswerWrong(const CardState& card);

/// The card after an answer at `now`: `card` is its state before, or null for a card never
/// answered (then `column` and `element` name it). Whole local days since the last answer decide
/// between the same-day and the review stability; a right answer is next due after the
/// scheduler's interval (whole days from now), a wrong one after RelearnSeconds.
CardState Answered(const CardState* card, const std::string& column, int element, bool right,
                   std::int64_t now);
