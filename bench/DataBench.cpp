// Budget: the database and the settings file are read together in under 2 ms at start-up.
#include "data/Options.h"
#include "data/VeshDBase.h"
#include "fixtures/data/GeneratedDatabase.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <optional>

namespace {

void LoadDatabaseAndSettings(benchmark::State& state) {
    testing_support::TempFolder folder;
    const bool shipped = testing_support::FillDataFolder(std::filesystem::path(MORVENIA_GAME_DIR) / "daten");
    state.SetLabel(shipped ? "shipped database" : "generated 20 x 32 database");
    std::optional<Options> options;
    for (auto _ : state) {
        VeshDBase db(nullptr);
        options.emplace();
        benchmark::DoNotOptimize(db.ColumnCount + db.GetColumnRows(1) + options->GetInt("level") +
                                 options->GetInt("startcol"));
        // Saving belongs to the exit, not to the start-up being measured.
        state.PauseTiming();
        options.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(LoadDatabaseAndSettings)->Unit(benchmark::kMicrosecond)->Iterations(300);

} // namespace
