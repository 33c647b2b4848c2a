#pragma once
// Small databases for the game model tests, written into a temporary working folder.

#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "platform/Random.h"
#include "support/TempFolder.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

/// One database column: its "rowx" value and the values of rows 1..32 (index 0 unused).
struct TestColumn {
    int rowx = 0;
    std::array<std::string, 33> items;
};

/// Rows first..last hold "<prefix> <row>", the others are empty.
inline TestColumn FilledColumn(int rowx, int first = 1, int last = 32, const std::string& prefix = "item") {
    TestColumn column;
    column.rowx = rowx;
    for (int r = first; r <= last; ++r)
        column.items[static_cast<size_t>(r)] = prefix + " " + std::to_string(r);
    return column;
}

using Cell = std::pair<int, int>;

/// A database of the given columns in a fresh working folder, a game on it, and the clock of
/// the question generator fixed to `second` (set Second() to change it).
class GameOnDatabase {
public:
    explicit GameOnDatabase(const std::vector<TestColumn>& columns) {
        std::string text = "Kopf=line zero\r\n";
        for (size_t c = 1; c <= columns.size(); ++c) {
            const std::string key = std::string(4 - std::to_string(c).size(), '0') + std::to_string(c);
            text += "[C" + std::to_string(c) + "]\r\nName=Column " + std::to_string(c) + "\r\n";
            text += key + "gfx=\r\n" + key + "rowx=" + std::to_string(columns[c - 1].rowx) + "\r\n";
            for (int r = 1; r <= 32; ++r) {
                text += "Elem" + std::string(r < 10 ? "0" : "") + std::to_string(r) + "=" +
                        columns[c - 1].items[static_cast<size_t>(r)] + "\r\n";
            }
        }
        WriteBytes("daten/vesh.db2", text);
        db = std::make_unique<VeshDBase>(nullptr);
        game = std::make_unique<Game>(db.get());
        savedClock_ = CurrentTimeSeconds;
        Second(1000);
    }
    ~GameOnDatabase() { CurrentTimeSeconds = savedClock_; }
    GameOnDatabase(const GameOnDatabase&) = delete;
    GameOnDatabase& operator=(const GameOnDatabase&) = delete;

    void Second(std::int64_t second) {
        CurrentTimeSeconds = [second] { return second; };
    }

    /// Builds the questions for a level and start column and returns every question asked.
    std::vector<Cell> Build(int level, int startColumn) {
        game->SetLevel(level);
        game->SetStartColumn(startColumn);
        game->BuildQuestions();
        return Drain();
    }

    /// Calls NextQuestion until it reports the end; returns the questions delivered.
    std::vector<Cell> Drain() {
        std::vector<Cell> asked;
        int column = 0, row = 0;
        while (game->NextQuestion(column, row) >= 0)
            asked.emplace_back(column, row);
        return asked;
    }

    TempFolder folder;
    std::unique_ptr<VeshDBase> db;
    std::unique_ptr<Game> game;

private:
    std::function<std::int64_t()> savedClock_;
};

} // namespace testing_support
