#pragma once
// A record as a keen player would have it after a year: every day a few rounds of review
// (the cards due, lowest recall first, topped up with new ones) and classic games over all
// columns, each answer right with the chance the scheduler predicts, played through the real
// scheduler. Written straight into the record's tables in one transaction, for the benchmarks.

#include "learning/AnswerLog.h"
#include "learning/Progress.h"
#include "learning/ReviewPlan.h"
#include "learning/Schedule.h"

#include <sqlite3.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace bench_support {

struct YearOfAnswers {
    std::int64_t answers = 0;
    std::int64_t games = 0;
    std::int64_t end = 0;    ///< the time the year ends, seconds since 1970 UTC
    double seconds = 0;      ///< how long making it took
    std::vector<Item> items; ///< the items answered
    std::string startColumn;
};

/// 400 items: 12 columns of the tree's 32 elements and one of 16.
inline std::vector<Item> FourHundredItems() {
    std::vector<Item> items;
    for (int c = 0; c < 13; ++c) {
        for (int e = 1; e <= (c == 12 ? 16 : 32); ++e)
            items.push_back({"Column " + std::to_string(c + 1), e});
    }
    return items;
}

/// Makes the record "daten/progress.db" in the working folder with about `answers` answers to
/// `items` (new cards come from `startColumn`), the year ending at `end`.
inline YearOfAnswers MakeYearOfAnswers(std::int64_t answers = 1000000, std::int64_t end = 1797508800,
                                       std::vector<Item> items = FourHundredItems(),
                                       std::string startColumn = "Column 1") {
    const auto started = std::chrono::steady_clock::now();
    YearOfAnswers year;
    year.end = end;
    year.items = std::move(items);
    year.startColumn = std::move(startColumn);
    {
        AnswerLog log;
        if (log.Open() != AnswerLog::Opened::Created)
            throw std::runtime_error("cannot make the record: " + log.LastError());
    }
    sqlite3* db = nullptr;
    sqlite3_open("daten/progress.db", &db);
    auto exec = [db](const char* sql) {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(db));
    };
    exec("PRAGMA synchronous = OFF; BEGIN");
    sqlite3_stmt* game = nullptr;
    sqlite3_stmt* answer = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO game (id, startedAt, level, gameType, timeMode, startColumn, points, "
                       "questionCount, ending, kind) VALUES (?, ?, 2, 0, 0, ?, ?, ?, 'last answer', ?)",
                       -1, &game, nullptr);
    sqlite3_prepare_v2(
        db,
        "INSERT INTO answer (answeredAt, game, columnName, asked, chosen, correct, milliseconds, "
        "level, gameType) VALUES (?, ?, ?, ?, ?, ?, ?, 2, 0)",
        -1, &answer, nullptr);

    std::mt19937 random(20261217u);
    std::uniform_real_distribution<double> chance(0, 1);
    std::map<std::pair<std::string, int>, CardState> cards;
    std::map<std::int64_t, DayTotals> days;
    const std::int64_t perDay = answers / 365 + 1;
    std::int64_t now = end - 365 * SecondsPerDay;
    while (year.answers < answers) {
        const std::int64_t dayStart = DayOf(now) * SecondsPerDay;
        std::int64_t today = 0;
        // Rounds through the day from 08:00 on, one question every few seconds.
        now = dayStart + 8 * 3600;
        while (today < perDay && year.answers < answers) {
            std::vector<CardState> list;
            list.reserve(cards.size());
            for (const auto& entry : cards)
                list.push_back(entry.second);
            std::vector<Item> round = PlanReview(list, year.items, year.startColumn, now).items;
            const bool review = !round.empty() && year.games % 3 != 0;
            if (!review) {
                round.clear();
                for (int q = 0; q < 30; ++q)
                    round.push_back(year.items[random() % year.items.size()]);
            }
            ++year.games;
            int points = 0;
            for (const Item& item : round) {
                const auto key = std::make_pair(item.column, item.element);
                const auto found = cards.find(key);
                const double recall =
                    found == cards.end() ? 0.4 : std::max(0.2, PredictedRecall(found->second, now));
                const bool right = chance(random) < recall;
                points += right;
                cards[key] = Answered(found == cards.end() ? nullptr : &found->second, item.column,
                                      item.element, right, now);
                DayTotals& day = days[DayOf(now)];
                day.day = DayOf(now);
                ++day.answers;
                day.rights += right;
                sqlite3_bind_int64(answer, 1, now);
                sqlite3_bind_int64(answer, 2, year.games);
                sqlite3_bind_text(answer, 3, item.column.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(answer, 4, item.element);
                sqlite3_bind_int(answer, 5, right ? item.element : item.element % 32 + 1);
                sqlite3_bind_int(answer, 6, right);
                sqlite3_bind_int(answer, 7, 1500 + static_cast<int>(random() % 4000));
                sqlite3_step(answer);
                sqlite3_reset(answer);
                now += 4;
                ++today;
                ++year.answers;
            }
            sqlite3_bind_int64(game, 1, year.games);
            sqlite3_bind_int64(game, 2, now);
            sqlite3_bind_text(game, 3, year.startColumn.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(game, 4, points);
            sqlite3_bind_int(game, 5, static_cast<int>(round.size()));
            sqlite3_bind_text(game, 6, review ? "review" : "game", -1, SQLITE_STATIC);
            sqlite3_step(game);
            sqlite3_reset(game);
        }
        now = dayStart + SecondsPerDay;
    }
    sqlite3_stmt* card = nullptr;
    sqlite3_prepare_v2(
        db,
        "INSERT INTO card (columnName, element, stability, difficulty, firstAnswer, lastAnswer, due, "
        "answers, rights, lapses) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        -1, &card, nullptr);
    for (const auto& [key, c] : cards) {
        sqlite3_bind_text(card, 1, c.column.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(card, 2, c.element);
        sqlite3_bind_double(card, 3, c.stability);
        sqlite3_bind_double(card, 4, c.difficulty);
        sqlite3_bind_int64(card, 5, c.firstAnswer);
        sqlite3_bind_int64(card, 6, c.lastAnswer);
        sqlite3_bind_int64(card, 7, c.due);
        sqlite3_bind_int(card, 8, c.answers);
        sqlite3_bind_int(card, 9, c.rights);
        sqlite3_bind_int(card, 10, c.lapses);
        sqlite3_step(card);
        sqlite3_reset(card);
    }
    sqlite3_stmt* day = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO daily (day, answers, rights) VALUES (?, ?, ?)", -1, &day, nullptr);
    for (const auto& [key, d] : days) {
        sqlite3_bind_int64(day, 1, d.day);
        sqlite3_bind_int(day, 2, d.answers);
        sqlite3_bind_int(day, 3, d.rights);
        sqlite3_step(day);
        sqlite3_reset(day);
    }
    for (sqlite3_stmt* statement : {game, answer, card, day})
        sqlite3_finalize(statement);
    exec("COMMIT");
    // Folded into the file, as the game's own checkpoints would have done over the year.
    exec("PRAGMA wal_checkpoint(TRUNCATE)");
    sqlite3_close(db);
    year.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return year;
}

} // namespace bench_support
