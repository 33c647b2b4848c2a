// The FSRS-6 formulas. Each result is computed in the same order of operations as ts-fsrs 6.0.1 and
// rounded where it rounds, so that long histories do not drift apart by accumulated rounding.

#include "learning/Fsrs.h"

#include <algorithm>
#include <cmath>

namespace fsrs {

namespace {

// Halves go up, as JavaScript's Math.round does (std::round sends -2.5 to -3, this to -2).
double RoundHalfUp(double x) {
    double whole = std::floor(x);
    if (x - whole >= 0.5)
        whole += 1;
    return whole;
}

// To 8 decimals, as the reference rounds most intermediate results.
double Round8(double x) {
    constexpr double Scale = 1e8;
    return RoundHalfUp(x * Scale) / Scale;
}

// max, then min: a bound crossed by a NaN stays NaN, as in the reference.
double Clamp(double x, double low, double high) {
    return std::min(std::max(x, low), high);
}

// A value read back from a record into the model's bounds; NaN becomes the lower bound.
double IntoBounds(double x, double low, double high) {
    return std::isnan(x) ? low : Clamp(x, low, high);
}

int GradeValue(Grade grade) {
    return static_cast<int>(grade);
}

bool IsGrade(Grade grade) {
    return GradeValue(grade) >= 1 && GradeValue(grade) <= 4;
}

// The forgetting curve R(t) = (1 + factor t / S)^decay with decay = -w20; the factor puts R(S) at 0.9.
struct Curve {
    double decay;
    double factor;
};

Curve CurveOf(const Weights& w) {
    const double decay = -w[20];
    return {decay, Round8(std::exp((1 / decay) * std::log(0.9)) - 1)};
}

// The first difficulty of a grade before it is clamped; the target of mean reversion is this value
// for Easy, which may well lie below 1.
double UnclampedInitDifficulty(Grade grade, const Weights& w) {
    return Round8(w[4] - std::exp((GradeValue(grade) - 1) * w[5]) + 1);
}

} // namespace

double Retrievability(double elapsedDays, double stability, const Weights& w) {
    if (!(elapsedDays > 0))
        return 1;
    if (!(stability > 0))
        return 0;
    const Curve curve = CurveOf(w);
    return Round8(std::pow(1 + curve.factor * elapsedDays / stability, curve.decay));
}

double InitStability(Grade grade, const Weights& w) {
    return Clamp(w[GradeValue(grade) - 1], MinimumStability, MaximumStability);
}

double InitDifficulty(Grade grade, const Weights& w) {
    return Clamp(UnclampedInitDifficulty(grade, w), MinimumDifficulty, MaximumDifficulty);
}

double NextDifficulty(double difficulty, Grade grade, const Weights& w) {
    const double delta = -w[6] * (GradeValue(grade) - 3);
    const double damped = difficulty + Round8(delta * (10 - difficulty) / 9);
    const double reverted = Round8(w[7] * UnclampedInitDifficulty(Grade::Easy, w) + (1 - w[7]) * damped);
    return Clamp(reverted, MinimumDifficulty, MaximumDifficulty);
}

double NextRecallStability(double difficulty, double stability, double retrievability, Grade grade,
                           const Weights& w) {
    const double hardPenalty = grade == Grade::Hard ? w[15] : 1;
    const double easyBonus = grade == Grade::Easy ? w[16] : 1;
    const double gain = std::exp(w[8]) * (11 - difficulty) * std::pow(stability, -w[9]) *
                        (std::exp((1 - retrievability) * w[10]) - 1) * hardPenalty * easyBonus;
    return Round8(Clamp(stability * (1 + gain), MinimumStability, MaximumStability));
}

double NextForgetStability(double difficulty, double stability, double retrievability, const Weights& w) {
    const double longTerm =
        Round8(Clamp(w[11] * std::pow(difficulty, -w[12]) * (std::pow(stability + 1, w[13]) - 1) *
                         std::exp((1 - retrievability) * w[14]),
                     MinimumStability, MaximumStability));
    // Capped so that a same-day Good after the lapse (a gain of about e^(w17 w18)) cannot lift the card
    // above the stability it had before it was forgotten.
    const double shortTermCeiling = Round8(stability / std::exp(w[17] * w[18]));
    return Clamp(shortTermCeiling, MinimumStability, longTerm);
}

double NextShortTermStability(double stability, Grade grade, const Weights& w) {
    double increase = std::pow(stability, -w[19]) * std::exp(w[17] * (GradeValue(grade) - 3 + w[18]));
    // Hard is floored too, as in ts-fsrs 6.0.1: a same-day Hard is no lapse. (The reference Python
    // scheduler floors only Good and Easy.)
    if (grade != Grade::Again)
        increase = std::max(increase, 1.0);
    return Round8(Clamp(stability * increase, MinimumStability, MaximumStability));
}

Memory NextState(const std::optional<Memory>& previous, double elapsedDays, Grade grade, const Weights& w) {
    if (!IsGrade(grade))
        return previous.value_or(Memory{});
    if (!previous || (previous->stability == 0 && previous->difficulty == 0))
        return {InitStability(grade, w), InitDifficulty(grade, w)};

    const double stability = IntoBounds(previous->stability, MinimumStability, MaximumStability);
    const double difficulty = IntoBounds(previous->difficulty, MinimumDifficulty, MaximumDifficulty);
    Memory next;
    if (!(elapsedDays > 0)) {
        next.stability = NextShortTermStability(stability, grade, w);
    } else {
        const double retrievability = Retrievability(elapsedDays, stability, w);
        next.stability = grade == Grade::Again
                             ? NextForgetStability(difficulty, stability, retrievability, w)
                             : NextRecallStability(difficulty, stability, retrievability, grade, w);
    }
    next.difficulty = NextDifficulty(difficulty, grade, w);
    return next;
}

int NextIntervalDays(double stability, double retention, const Weights& w) {
    if (retention <= 0)
        return MaximumInterval;
    const Curve curve = CurveOf(w);
    const double days = RoundHalfUp(stability / curve.factor * (std::pow(retention, 1 / curve.decay) - 1));
    if (!(days >= 1))
        return 1;
    if (days >= MaximumInterval)
        return MaximumInterval;
    return static_cast<int>(days);
}

} // namespace fsrs
