#pragma once
// Records of answers for the tests of the export, and a way to act at a chosen row while an
// export reads them through a connection of its own.

#include "learning/AnswerLog.h"

#include <sqlite3.h>

#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace testing_support {

/// Makes the record "daten/progress.db" in the working folder (its first day 2026-12-17 01:30:00
/// UTC) with one game of `answers` answers, one a second, and closes it.
inline void MakeAnswerRecord(int answers) {
    std::int64_t game = 0;
    {
        AnswerLog log(AnswerLogFileName, [] { return std::int64_t{1797471000}; });
        if (log.Open() != AnswerLog::Opened::Created)
            throw std::runtime_error("cannot make the record: " + log.LastError());
        game = log.BeginGame({2, 0, 0, "Planets"});
    }
    sqlite3* db = nullptr;
    sqlite3_open("daten/progress.db", &db);
    sqlite3_stmt* insert = nullptr;
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_prepare_v2(db,
                       "INSERT INTO answer (answeredAt, game, columnName, asked, chosen, correct, "
                       "milliseconds, level, gameType) VALUES (?, ?, 'Planets', ?, ?, ?, ?, 2, 0)",
                       -1, &insert, nullptr);
    for (int i = 0; i < answers; ++i) {
        sqlite3_bind_int64(insert, 1, 1797471000 + i);
        sqlite3_bind_int64(insert, 2, game);
        sqlite3_bind_int(insert, 3, i % 32 + 1);
        sqlite3_bind_int(insert, 4, (i * 7) % 32 + 1);
        sqlite3_bind_int(insert, 5, i % 3 == 0);
        sqlite3_bind_int(insert, 6, 800 + i % 5000);
        const int rc = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (rc != SQLITE_DONE)
            throw std::runtime_error(std::string("cannot fill the record: ") + sqlite3_errmsg(db));
    }
    sqlite3_finalize(insert);
    const int committed = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    if (committed != SQLITE_OK)
        throw std::runtime_error("cannot fill the record");
}

/// While it lives, connections opened meanwhile call `onRow` (1, 2, 3...) on their own thread for each row
/// of answers they read (not a count, nor SQLite's own schema reads). One watch at a time.
class RowWatch {
public:
    explicit RowWatch(std::function<void(std::int64_t row)> onRow) : onRow_(std::move(onRow)) {
        current_ = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Install));
    }
    ~RowWatch() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Install));
        current_ = nullptr;
    }
    RowWatch(const RowWatch&) = delete;
    RowWatch& operator=(const RowWatch&) = delete;

private:
    static int Install(sqlite3* db, const char**, const sqlite3_api_routines*) {
        sqlite3_trace_v2(db, SQLITE_TRACE_ROW, &Traced, nullptr);
        return SQLITE_OK;
    }
    static int Traced(unsigned, void*, void* statement, void*) {
        auto* read = static_cast<sqlite3_stmt*>(statement);
        const char* sql = sqlite3_sql(read);
        if (current_ && sql && sqlite3_column_count(read) > 1 &&
            std::string_view(sql).find("FROM answer") != std::string_view::npos)
            current_->onRow_(++current_->rows_);
        return 0;
    }

    std::function<void(std::int64_t)> onRow_;
    std::int64_t rows_ = 0;
    static inline RowWatch* current_ = nullptr;
};

} // namespace testing_support
