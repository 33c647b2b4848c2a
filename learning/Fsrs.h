#pragma once
// The FSRS-6 memory model: how well a card is known (its stability and difficulty), how likely it is
// to be recalled some days after the last answer, how an answer changes that, and how long to wait
// before asking again. Pure functions of their arguments: no clock, no state, no files.
//
// The numbers follow ts-fsrs 6.0.1 step for step, including its rounding of intermediate results to
// 8 decimals and its clamps, so that a card's history gives here the same schedule it gives there
// (tests/learning/FsrsVectors.h holds that package's own results).
//
// Stability is in days: the time until the predicted recall falls to 90 %. Difficulty runs from
// 1 (easy) to 10 (hard).

#include <array>
#include <optional>

namespace fsrs {

using Weights = std::array<double, 21>;

/// The 21 published default parameters of FSRS-6 the game schedules with: those of the reference
/// Python implementation's scheduler (py-fsrs, fsrs.scheduler.DEFAULT_PARAMETERS, w0 = 0.2172 ...
/// w20 = 0.2). ts-fsrs 6.0.1 ships another default set; its results for both sets are the fixture.
/// w0..w3 first stabilities, w4..w7 difficulty, w8..w10 recall, w11..w14 lapse, w15 Hard penalty,
/// w16 Easy bonus, w17..w19 same-day answers, w20 the decay of the forgetting curve.
inline constexpr Weights DefaultWeights = {0.2172, 1.1771, 3.2602, 16.1507, 7.0114, 0.57,   2.0966,
                                           0.0069, 1.5261, 0.112,  1.0178,  1.849,  0.1133, 0.3127,
                                           2.2934, 0.2191, 3.0004, 0.7536,  0.3332, 0.1437, 0.2};
/// The recall probability the intervals aim for.
inline constexpr double DesiredRetention = 0.9;
/// The longest interval, in days (100 years).
inline constexpr int MaximumInterval = 36500;
/// The bounds the model keeps a memory state in.
inline constexpr double MinimumStability = 0.001;
inline constexpr double MaximumStability = 36500;
inline constexpr double MinimumDifficulty = 1;
inline constexpr double MaximumDifficulty = 10;

/// How well an answer went.
enum class Grade { Again = 1, Hard = 2, Good = 3, Easy = 4 };

/// What the model knows about a card after its answers so far.
struct Memory {
    double stability = 0;  ///< days until the predicted recall falls to 90 %
    double difficulty = 0; ///< 1 .. 10

    bool operator==(const Memory&) const = default;
};

/// Predicted recall after `elapsedDays` (may be fractional; 0 or less gives 1) for a stability: the
/// forgetting curve (1 + f t / S)^-w20, with f chosen so that the recall at t = S is 0.9. A stability
/// of 0 or less (nothing learned) gives 0.
double Retrievability(double elapsedDays, double stability, const Weights& w = DefaultWeights);

/// The memory state after an answer graded `grade` given `elapsedDays` whole days after the previous
/// one. Without a previous state (or with the empty state 0/0) the card is new and gets its first
/// stability and difficulty. An answer on the same day as the previous one (elapsedDays 0 or less)
/// changes stability by the short-term rule; a later one by the recall rule (Hard, Good, Easy) or
/// the lapse rule (Again). Difficulty moves with every answer after the first.
///
/// A previous state outside the model's bounds is brought into them first; a value that is not one
/// of the four grades leaves the state as it was.
Memory NextState(const std::optional<Memory>& previous, double elapsedDays, Grade grade,
                 const Weights& w = DefaultWeights);

/// The next interval in whole days for a stability at a desired retention: the days after which
/// the predicted recall falls to `retention`, rounded, at least 1 and at most MaximumInterval.
/// A retention at or below 0 asks for the longest interval; one at or above 1 for the shortest.
int NextIntervalDays(double stability, double retention = DesiredRetention,
                     const Weights& w = DefaultWeights);

// The building blocks of NextState.

/// The stability after the first answer to a card.
double InitStability(Grade grade, const Weights& w = DefaultWeights);
/// The difficulty after the first answer to a card, within 1..10.
double InitDifficulty(Grade grade, const Weights& w = DefaultWeights);
/// The difficulty after a later answer: a step up for Again and Hard, down for Easy, that shrinks as
/// difficulty nears 10 (linear damping), then a small pull towards the first difficulty of an Easy
/// answer (mean reversion); within 1..10.
double NextDifficulty(double difficulty, Grade grade, const Weights& w = DefaultWeights);
/// The stability after a recalled answer (Hard, Good or Easy) given the recall probability it had.
/// Hard is penalised (w15), Easy rewarded (w16); the gain is larger the less likely the recall was.
double NextRecallStability(double difficulty, double stability, double retrievability, Grade grade,
                           const Weights& w = DefaultWeights);
/// The stability after a lapse (Again) on a later day: the long-term lapse stability, never more than
/// the stability divided by e^(w17 w18).
double NextForgetStability(double difficulty, double stability, double retrievability,
                           const Weights& w = DefaultWeights);
/// The stability after an answer on the same day as the previous one. Hard, Good and Easy never
/// lower it.
double NextShortTermStability(double stability, Grade grade, const Weights& w = DefaultWeights);

} // namespace fsrs
