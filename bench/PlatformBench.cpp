// What lies beneath the windows: picture loading and the conversion of the game's text.

#include "BenchApplication.h"

#include "gui/PictureFiles.h"
#include "gui/JpegPicture.h"
#include "gui/QtText.h"
#include "support/TempFolder.h"

#include <benchmark/benchmark.h>

namespace {

void BM_LoadBackgroundJpeg(benchmark::State& state) {
    EnsureApplication();
    testing_support::TempFolder folder;
    testing_support::WriteBytes(
        "Bauteile/Hintergrund.jpg",
        testing_support::MakeJpeg(784, 595, [](int x, int y) { return QColor(x % 256, y % 256, 90); }));
    JpegPicture picture;
    for (auto _ : state)
        picture.LoadFromFile("Bauteile\\Hintergrund.jpg");
}
BENCHMARK(BM_LoadBackgroundJpeg)->Unit(benchmark::kMillisecond);

// Windows-1252 text as the game hands it to Qt: a caption, and a help text of 16 KB with umlauts,
// typographic quotes and the euro sign.
std::string CodecText(size_t size) {
    const std::string line = "Die \xE4u\xDF"
                             "ere S\xE4ule \x84Gr\xFCn\x93 kostet \x80 12,50 \x96 Stra\xDF"
                             "e\r\n";
    std::string text;
    while (text.size() < size)
        text += line;
    text.resize(size);
    return text;
}

void BM_ToQString(benchmark::State& state) {
    const std::string text = CodecText(static_cast<size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(gui::ToQString(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_ToQString)->Arg(24)->Arg(16384);

void BM_FromQString(benchmark::State& state) {
    const QString text = gui::ToQString(CodecText(static_cast<size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(gui::FromQString(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_FromQString)->Arg(24)->Arg(16384);

} // namespace
