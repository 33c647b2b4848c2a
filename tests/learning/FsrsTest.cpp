// The FSRS-6 memory model: every answer sequence, recall probability and interval of the reference
// table (FsrsVectors.h, computed by ts-fsrs 6.0.1), then the properties the game relies on beyond
// those values, and what it does with states and arguments a damaged record could hand it.

#include "learning/Fsrs.h"

#include "learning/FsrsVectors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using fsrs::Grade;
using fsrs::Memory;
using fsrs::Weights;

constexpr Grade AllGrades[] = {Grade::Again, Grade::Hard, Grade::Good, Grade::Easy};
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

const Weights& WeightsFor(bool game) {
    return game ? fsrs_vectors::GameWeights : fsrs_vectors::PackageDefaultWeights;
}

// Within 1e-6, relative to the value once it is above 1 (stabilities run to 36500 days).
void ExpectClose(double actual, double expected, const char* what) {
    EXPECT_NEAR(actual, expected, 1e-6 * std::max(1.0, std::abs(expected))) << what;
}

TEST(FsrsTest, DefaultWeightsAreThePublishedSchedulerDefaults) {
    EXPECT_EQ(fsrs::DefaultWeights, fsrs_vectors::GameWeights);
}

// Each sequence is replayed from a new card on the states this code computes, so an error in one
// step shows in that step and is not hidden by starting the next from the expected state.
TEST(FsrsTest, AnswerSequencesGiveTheReferenceStatesAndIntervals) {
    for (const auto& sequence : fsrs_vectors::Sequences) {
        const Weights& w = WeightsFor(sequence.gameWeights);
        std::optional<Memory> memory;
        for (std::size_t i = 0; i < sequence.steps.size(); ++i) {
            const auto& step = sequence.steps[i];
            SCOPED_TRACE(std::string(sequence.name) + ", step " + std::to_string(i + 1));
            if (memory)
                ExpectClose(fsrs::Retrievability(step.elapsedDays, memory->stability, w), step.retrievability,
                            "retrievability before the answer");
            memory = fsrs::NextState(memory, step.elapsedDays, step.grade, w);
            ExpectClose(memory->stability, step.stability, "stability");
            ExpectClose(memory->difficulty, step.difficulty, "difficulty");
            EXPECT_EQ(fsrs::NextIntervalDays(memory->stability, fsrs::DesiredRetention, w),
                      step.intervalDays);
        }
    }
}

TEST(FsrsTest, ForgettingCurveGivesTheReferenceRecallAtFractionalDays) {
    for (const auto& point : fsrs_vectors::CurvePoints) {
        SCOPED_TRACE("stability " + std::to_string(point.stability) + ", " +
                     std::to_string(point.elapsedDays) + " days" +
                     (point.gameWeights ? ", game weights" : ""));
        ExpectClose(fsrs::Retrievability(point.elapsedDays, point.stability, WeightsFor(point.gameWeights)),
                    point.retrievability, "retrievability");
    }
}

TEST(FsrsTest, IntervalsAreTheReferenceDaysAtEveryRetention) {
    for (const auto& point : fsrs_vectors::IntervalPoints) {
        SCOPED_TRACE("stability " + std::to_string(point.stability) + ", retention " +
                     std::to_string(point.retention) + (point.gameWeights ? ", game weights" : ""));
        EXPECT_EQ(fsrs::NextIntervalDays(point.stability, point.retention, WeightsFor(point.gameWeights)),
                  point.intervalDays);
    }
}

// Stability is defined as the time until recall falls to 90 %, whatever the decay of the curve.
TEST(FsrsTest, RecallIsNinetyPercentOneStabilityAfterTheAnswer) {
    for (bool game : {false, true}) {
        const Weights& w = WeightsFor(game);
        for (double stability : {0.001, 0.3, 1.0, 2.3065, 17.5, 400.0, 36500.0}) {
            SCOPED_TRACE("stability " + std::to_string(stability) + (game ? ", game weights" : ""));
            EXPECT_NEAR(fsrs::Retrievability(stability, stability, w), fsrs::DesiredRetention, 1e-8);
            EXPECT_EQ(fsrs::Retrievability(0, stability, w), 1);
            EXPECT_GT(fsrs::Retrievability(stability / 2, stability, w), fsrs::DesiredRetention);
            EXPECT_LT(fsrs::Retrievability(stability * 2, stability, w), fsrs::DesiredRetention);
        }
    }
}

TEST(FsrsTest, RetrievabilityOfNothingLearnedOrOfNoTimeElapsed) {
    EXPECT_EQ(fsrs::Retrievability(3, 0), 0);  // a new card has nothing to recall
    EXPECT_EQ(fsrs::Retrievability(3, -1), 0); // nor has a damaged one
    EXPECT_EQ(fsrs::Retrievability(-2, 5), 1); // a clock set back is no time at all
    EXPECT_EQ(fsrs::Retrievability(NaN, 5), 1);
}

TEST(FsrsTest, IntervalsStayBetweenOneDayAndTheMaximum) {
    struct Case {
        double stability;
        double retention;
        int days;
    };
    const Case cases[] = {
        {fsrs::MinimumStability, 0.9, 1},
        {0.2, 0.9, 1}, // rounds to 0 days
        {0, 0.9, 1},
        {-4, 0.9, 1},
        {NaN, 0.9, 1},
        {2.3065, 1, 1},   // certain recall is asked for at once
        {2.3065, 1.5, 1}, // as is more than certain
        {2.3065, NaN, 1},
        {fsrs::MaximumStability, 0.9, fsrs::MaximumInterval},
        {fsrs::MaximumStability, 0.5, fsrs::MaximumInterval}, // far beyond the maximum
        {1e12, 0.9, fsrs::MaximumInterval},
        {std::numeric_limits<double>::infinity(), 0.9, fsrs::MaximumInterval},
        {2.3065, 0, fsrs::MaximumInterval},
        {2.3065, -0.5, fsrs::MaximumInterval},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("stability " + std::to_string(c.stability) + ", retention " +
                     std::to_string(c.retention));
        EXPECT_EQ(fsrs::NextIntervalDays(c.stability, c.retention), c.days);
    }
}

// A recalled card is never known less afterwards, and a better grade never gives less than a worse
// one: for reviews on later days (the recall rule) and on the same day (the short-term rule).
TEST(FsrsTest, RecalledAnswersNeverLowerStabilityAndBetterGradesGiveMore) {
    const Memory states[] = {
        {fsrs::MinimumStability, 1}, {0.5, 10}, {2.3065, 5.5}, {100, 2}, {fsrs::MaximumStability, 1},
        {fsrs::MaximumStability, 10}};
    for (bool game : {false, true}) {
        const Weights& w = WeightsFor(game);
        for (const Memory& state : states) {
            for (double elapsed : {0.0, 1.0, 30.0, 1000.0, 100000.0}) {
                SCOPED_TRACE("stability " + std::to_string(state.stability) + ", difficulty " +
                             std::to_string(state.difficulty) + ", " + std::to_string(elapsed) + " days" +
                             (game ? ", game weights" : ""));
                const double hard = fsrs::NextState(state, elapsed, Grade::Hard, w).stability;
                const double good = fsrs::NextState(state, elapsed, Grade::Good, w).stability;
                const double easy = fsrs::NextState(state, elapsed, Grade::Easy, w).stability;
                EXPECT_GE(hard, state.stability);
                EXPECT_GE(good, state.stability);
                EXPECT_GE(good, hard);
                EXPECT_GE(easy, good);
                EXPECT_LE(easy, fsrs::MaximumStability);
            }
        }
    }
}

// Weights at the edges of what the model allows, so that both clamps of difficulty are reached:
// the first difficulty of Again is 10, and the pull towards the first difficulty of Easy (far below
// 1) is as strong as it may be.
Weights EdgeWeights() {
    Weights w = fsrs::DefaultWeights;
    w[4] = 10;
    w[5] = 4;
    w[6] = 4;
    w[7] = 0.75;
    return w;
}

TEST(FsrsTest, DifficultyStaysWithinOneToTenForAnyGrades) {
    struct Case {
        const char* name;
        std::vector<Grade> grades;
    };
    std::vector<Grade> alternating, flipping;
    for (int i = 0; i < 15; ++i) {
        alternating.insert(alternating.end(), {Grade::Again, Grade::Hard});
        flipping.insert(flipping.end(), {Grade::Again, Grade::Easy});
    }
    const Case cases[] = {
        {"Again only", std::vector<Grade>(30, Grade::Again)},
        {"Hard only", std::vector<Grade>(30, Grade::Hard)},
        {"Easy only", std::vector<Grade>(30, Grade::Easy)},
        {"Again and Hard", alternating},
        {"Again and Easy", flipping},
    };
    const Weights edge = EdgeWeights();
    const std::pair<const char*, const Weights*> weightSets[] = {
        {"package weights", &fsrs_vectors::PackageDefaultWeights},
        {"game weights", &fsrs::DefaultWeights},
        {"edge weights", &edge}};
    for (const auto& [weightsName, w] : weightSets) {
        double lowest = fsrs::MaximumDifficulty, highest = fsrs::MinimumDifficulty;
        for (const Case& c : cases) {
            for (double elapsed : {0.0, 1.0, 40.0}) {
                std::optional<Memory> memory;
                for (Grade grade : c.grades) {
                    memory = fsrs::NextState(memory, elapsed, grade, *w);
                    ASSERT_GE(memory->difficulty, fsrs::MinimumDifficulty) << weightsName << ", " << c.name;
                    ASSERT_LE(memory->difficulty, fsrs::MaximumDifficulty) << weightsName << ", " << c.name;
                    ASSERT_GE(memory->stability, fsrs::MinimumStability) << weightsName << ", " << c.name;
                    ASSERT_LE(memory->stability, fsrs::MaximumStability) << weightsName << ", " << c.name;
                    lowest = std::min(lowest, memory->difficulty);
                    highest = std::max(highest, memory->difficulty);
                }
            }
        }
        if (w == &edge) {
            EXPECT_EQ(lowest, fsrs::MinimumDifficulty);
            EXPECT_EQ(highest, fsrs::MaximumDifficulty);
        }
    }
}

// The first answer sets the state from the grade alone: w0..w3 are the first stabilities, and the
// time since the card was made does not count.
TEST(FsrsTest, NewCardsStartFromTheirFirstGradeAlone) {
    for (Grade grade : AllGrades) {
        SCOPED_TRACE(static_cast<int>(grade));
        const Memory first = fsrs::NextState(std::nullopt, 0, grade);
        EXPECT_EQ(first.stability, fsrs::DefaultWeights[static_cast<int>(grade) - 1]);
        EXPECT_EQ(fsrs::NextState(std::nullopt, 12, grade), first);
        EXPECT_EQ(fsrs::NextState(Memory{}, 12, grade), first); // the empty state is a new card too
    }
}

// A record can hold what the model never makes; the scheduler goes on rather than failing.
TEST(FsrsTest, StatesAndArgumentsOutsideTheModelAreBroughtIntoIt) {
    const Memory lowest{fsrs::MinimumStability, fsrs::MinimumDifficulty};
    const Memory highest{fsrs::MaximumStability, fsrs::MaximumDifficulty};
    for (Grade grade : AllGrades) {
        SCOPED_TRACE(static_cast<int>(grade));
        EXPECT_EQ(fsrs::NextState(Memory{0.0001, 0.2}, 3, grade), fsrs::NextState(lowest, 3, grade));
        EXPECT_EQ(fsrs::NextState(Memory{NaN, NaN}, 3, grade), fsrs::NextState(lowest, 3, grade));
        EXPECT_EQ(fsrs::NextState(Memory{1e9, 14}, 3, grade), fsrs::NextState(highest, 3, grade));
        // An answer timed before the previous one counts as the same day.
        const Memory known{40, 5};
        EXPECT_EQ(fsrs::NextState(known, -2, grade), fsrs::NextState(known, 0, grade));
        EXPECT_EQ(fsrs::NextState(known, NaN, grade), fsrs::NextState(known, 0, grade));
    }
    // A value that is no grade changes nothing.
    const Memory known{40, 5};
    EXPECT_EQ(fsrs::NextState(known, 3, static_cast<Grade>(0)), known);
    EXPECT_EQ(fsrs::NextState(known, 3, static_cast<Grade>(5)), known);
    EXPECT_EQ(fsrs::NextState(std::nullopt, 3, static_cast<Grade>(7)), Memory{});
}

} // namespace
