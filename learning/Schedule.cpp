/*
 * Turns answers into the next state of a card and converts between times and local calendar days.
 * Answered measures the gap since the last answer with DayOf, passes it with the old memory to the
 * FSRS code and derives the next due time from the result. LastAnswerWrong reads the grade back
 * from the distance between last answer and due, so whatever changes one of these times must move
 * the other with it, as Settled does.
 */
#include "learning/Schedule.h"

#include "learning/Fsrs.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <optional>

namespace {

// Second -1 gives day -1, where plain division would give 0; second 86400 gives day 1.
std::int64_t UtcDayOf(std::int64_t seconds) {
    // Floor division: a time before 1970 belongs to the day before.
    return seconds >= 0 ? seconds / SecondsPerDay : -((-seconds + SecondsPerDay - 1) / SecondsPerDay);
}

} // namespace

std::int64_t DayOf(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (!::localtime_r(&time, &local))
        return UtcDayOf(seconds);
    const std::chrono::year_month_day date{std::chrono::year(local.tm_year + 1900),
                                           std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                           std::chrono::day(static_cast<unsigned>(local.tm_mday))};
    return std::chrono::sys_days(date).time_since_epoch().count();
}

std::int64_t DayStart(std::int64_t day) {
    const std::chrono::year_month_day date{std::chrono::sys_days(std::chrono::days(day))};
    std::tm local{};
    local.tm_year = static_cast<int>(date.year()) - 1900;
    local.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    local.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    // Lets mktime work out whether daylight-saving time applies on that date.
    local.tm_isdst = -1;
    // Where the clocks go forward at midnight, the day begins at the hour that follows the gap:
    // mktime moves a time that does not exist forward, but it may first land an hour early.
    std::time_t start = std::mktime(&local);
    if (start == static_cast<std::time_t>(-1))
        return day * SecondsPerDay;
    while (DayOf(start) < day)
        start += 3600;
    // Where the clocks go back over midnight's hour, midnight comes twice; this steps back to the
    // first.
    while (DayOf(start - 1) == day)
        start -= 3600;
    return static_cast<std::int64_t>(start);
}

CardState Settled(const CardState& card, std::int64_t now) {
    if (card.lastAnswer <= now)
        return card;
    CardState settled = card;
    // With now 1000, last answer 1300 and due 1900, the card moves back by 300 to 1000 and 1600.
    // The interval of 600 is unchanged, so it still reads as answered wrong.
    const std::int64_t ahead = card.lastAnswer - now;
    settled.lastAnswer = now;
    settled.due = card.due - ahead;
    settled.firstAnswer = std::min(card.firstAnswer, now);
    return settled;
}

bool LastAnswerWrong(const CardState& card) {
    // A right answer is due a whole number of days later, a multiple of 86400 seconds, which can
    // never be 600.
    return card.answers > 0 && card.due == card.lastAnswer + RelearnSeconds;
}

CardState Answered(const CardState* card, const std::string& column, int element, bool right,
                   std::int64_t now) {
    CardState next;
    std::optional<fsrs::Memory> before;
    double elapsedDays = 0;
    if (card && card->answers > 0) {
        next = *card;
        before = fsrs::Memory{card->stability, card->difficulty};
        // Calendar days, not spans of 24 hours: 23:50 to 00:10 counts as 1. A clock put back gives
        // 0 instead of a negative gap.
        elapsedDays = static_cast<double>(std::max<std::int64_t>(0, DayOf(now) - DayOf(card->lastAnswer)));
        // A card last answered right and now wrong has lapsed.
        if (!right && !LastAnswerWrong(*card))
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
