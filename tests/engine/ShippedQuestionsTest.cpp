// Every level and start column on the shipped database asks only cells that hold an item.
#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "platform/Random.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <utility>

namespace {

// Runs the question builder against a copy of the shipped database, for levels -1 to 2 crossed
// with each start column. Each round sets level and column, builds the questions, checks the
// total, then draws questions until a negative result and looks up each cell drawn. Without the
// database file, the test fails if git has it in HEAD and is skipped otherwise.
const std::filesystem::path ShippedDatabase =
    std::filesystem::path(MORVENIA_SOURCE_DIR) / "assets" / "daten" / "vesh.db2";

// True when the source tree's history holds the shipped database (false outside a checkout).
bool ShippedDatabaseIsCommitted() {
    const std::string command = "git -C \"" + std::string(MORVENIA_SOURCE_DIR) +
                                "\" cat-file -e HEAD:assets/daten/vesh.db2 2>/dev/null";
    // cat-file -e exits with 0 only when the object exists; any other status, such as git not
    // being installed, counts as not committed.
    return std::system(command.c_str()) == 0;
}

TEST(ShippedQuestions, EveryQuestionNamesACellWithAnItem) {
    if (!std::filesystem::is_regular_file(ShippedDatabase)) {
        if (ShippedDatabaseIsCommitted())
            FAIL() << "the committed database is missing: " << ShippedDatabase;
        GTEST_SKIP() << "no shipped database yet at " << ShippedDatabase;
    }
    testing_support::TempFolder folder;
    std::filesystem::create_directories("daten");
    std::filesystem::copy_file(ShippedDatabase, "daten/vesh.db2");
    VeshDBase db(nullptr);
    Game game(&db);
    const auto savedClock = CurrentTimeSeconds;
    CurrentTimeSeconds = [] { return std::int64_t{20250101}; };

    for (int level = -1; level <= 2; ++level) {
        for (int start = 1; start <= db.ColumnCount; ++start) {
            const std::string where =
                "level " + std::to_string(level) + ", start column " + std::to_string(start);
            game.SetLevel(level);
            game.SetStartColumn(start);
            const int total = game.BuildQuestions();
            // Levels -1 and 0 stay in the start column, so a column with 12 rows must give 12
            // questions; levels 1 and 2 have fixed totals.
            if (level <= 0)
                EXPECT_EQ(total, db.GetColumnRows(start))
                    << where << ": the row count exceeds the filled rows";
            else
                EXPECT_EQ(total, level == 1 ? Game::MediumQuestions : Game::HardQuestions) << where;
            // Made anew for each round: a cell may come up again under another level or start
            // column, but not twice in one round.
            std::set<std::pair<int, int>> asked;
            int column = 0, row = 0;
            while (game.NextQuestion(column, row) >= 0) {
                const std::string entry = db.GetEntry(column, row);
                EXPECT_TRUE(!entry.empty() && entry != "SSNILSS")
                    << where << ": cell " << column << "/" << row << " holds no item";
                EXPECT_TRUE(level > 0 || column == start) << where;
                EXPECT_TRUE(asked.insert({column, row}).second) << where << ": cell asked twice";
            }
        }
    }
    // Reached even after failed checks, because EXPECT carries on; an ASSERT in the loop would
    // return early and leave the fixed clock to later tests.
    CurrentTimeSeconds = savedClock;
}

} // namespace
