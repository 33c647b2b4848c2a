#pragma once
// A card is one item of the game: a column (by its name) and an element of the tree. Its
// schedule lives in the record beside the answers and changes with every answer given to it.

#include <cstdint>
#include <string>

struct CardState {
    std::string column;           ///< the column's name, as the database spells it (Windows-1252)
    int element = 0;              ///< 1 .. 32
    double stability = 0;         ///< days until the predicted recall falls to 90 %
    double difficulty = 0;        ///< 1 (easy) .. 10 (hard)
    std::int64_t firstAnswer = 0; ///< seconds since 1970-01-01 UTC
    std::int64_t lastAnswer = 0;  ///< seconds since 1970-01-01 UTC
    std::int64_t due = 0;         ///< when it should be asked again, seconds since 1970-01-01 UTC
    int answers = 0;
    int rights = 0;
    int lapses = 0; ///< wrong answers after the card had been answered before

    bool operator==(const CardState&) const = default;
};

/// Answers of one day (UTC), for the history.
struct DayTotals {
    std::int64_t day = 0; ///< days since 1970-01-01 UTC
    int answers = 0;
    int rights = 0;

    bool operator==(const DayTotals&) const = default;
};
