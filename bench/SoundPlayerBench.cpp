// The cost of a sound request once its file is decoded: the path lookup (exact name, or a name
// that only matches regardless of case and makes the folder be searched) and the cache hit.

#include "platform/SoundPlayer.h"

#include "platform/SoundPlayerTestSupport.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using testing_support::RecordingOutput;
using testing_support::TempFolder;
using testing_support::WriteFlatWave;

void PlayCached(benchmark::State& state, const std::string& name) {
    TempFolder folder;
    for (const char* file :
         {"start", "start2", "exit", "end", "exp5", "smash2", "hit", "system", "clocktick"})
        WriteFlatWave(std::string("sounds/") + file + ".wav", 22050, 100, 1000);
    auto output = std::make_unique<RecordingOutput>();
    RecordingOutput& recording = *output;
    SoundPlayer player(std::move(output));
    for (auto _ : state) {
        recording.clips.clear();
        benchmark::DoNotOptimize(player.Play(name, SND_FILENAME | SND_ASYNC));
    }
}

void BM_ExactName(benchmark::State& state) {
    PlayCached(state, "sounds\\clocktick");
}
BENCHMARK(BM_ExactName);

void BM_NameOfOtherCase(benchmark::State& state) {
    PlayCached(state, "sounds\\Start2");
}
BENCHMARK(BM_NameOfOtherCase);

} // namespace
