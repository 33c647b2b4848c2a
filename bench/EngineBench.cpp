// Budgets: a Hard question build in under 100 microseconds, an Easy build in under 20.
#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "fixtures/data/GeneratedDatabase.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

namespace {

// Loading the database and setting up the game happen before the loop, so only BuildQuestions is
// timed. The label tells which database a figure belongs to, as the two may differ in size.
void BuildQuestions(benchmark::State& state, int level) {
    testing_support::TempFolder folder;
    const bool shipped = testing_support::FillDataFolder(std::filesystem::path(MORVENIA_GAME_DIR) / "daten");
    state.SetLabel(shipped ? "shipped database" : "generated 20 x 32 database");
    VeshDBase db(nullptr);
    // Game is given a pointer to db, so db is declared first and destroyed last.
    Game game(&db);
    game.SetLevel(level);
    game.SetStartColumn(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(game.BuildQuestions());
}

void HardBuild(benchmark::State& state) {
    BuildQuestions(state, 2);
}
void EasyBuild(benchmark::State& state) {
    BuildQuestions(state, 0);
}
BENCHMARK(HardBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(EasyBuild)->Unit(benchmark::kMicrosecond);

} // namespace
