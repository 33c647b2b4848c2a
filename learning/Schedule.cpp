#include "learning/Schedule.h"

#include "learning/Fsrs.h"

#include <algorithm>
#include <optional>

std::int64_t DayOf(std::int64_t seconds) {
    // Floor division: a time before 1970 belongs to the day before.
    return seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
}

CardState Answered(const CardState* card, const std::string& column, int element, bool right,
                   std::int64_t now) {
    CardState next;
    std::optional<fsrs::Memory> before;
    double elapsedDays = 0;
    if (card && card->answers > 0) {
        next = *card;
        before = fsrs::Memory{card->stability, card->difficulty};
        elapsedDays = static_cast<double>(std::max<std::int64_t>(0, DayOf(now) - DayOf(card->lastAnswer)));
        // A card last answered right (its due set by an interval, not by the relearning wait)
        // and now wrong has lapsed.
        if (!right && card->due != card->lastAnswer + RelearnSeconds)
            ++next.lapses;
    } else {
        next.column = column;
        next.element = element;
        next.firstAnswer = now;
    }
    const fsrs::Memory memory =
        fsrs::NextState(before, elapsedDays, right ? fsrs::Grade::Good : fsrs::Grade::Again);
    next.stability = memory.stability;
    next.difficulty = memory.difficulty;
    next.lastAnswer = now;
    next.due = right ? now + fsrs::NextIntervalDays(memory.stability) * SecondsPerDay : now + RelearnSeconds;
    ++next.answers;
    if (right)
        ++next.rights;
    return next;
}
