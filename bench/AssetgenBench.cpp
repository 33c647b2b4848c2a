/*
 * Times a full artwork generation and, on its own, the keying of a single drawn canvas. Each
 * benchmark calls EnsureApplication before its loop, so making the application stays out of the
 * measured time.
 */
#include "tools/assetgen/Drawing.h"
#include "tools/assetgen/Generator.h"

#include <cstdlib>
#include <memory>

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include "support/TempFolder.h"

namespace {

// Painting needs a GUI application; benchmark_main owns main(), so the first benchmark makes one.
void EnsureApplication() {
    // QGuiApplication keeps references to argc and argv, so they are static to outlive this call.
    static int argc = 1;
    static char name[] = "assetgen_bench";
    static char* argv[] = {name, nullptr};
    static std::unique_ptr<QGuiApplication> application;
    if (!application) {
        // Must come before the constructor, which reads the variable; the final 0 keeps a platform
        // the caller has already set.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        application = std::make_unique<QGuiApplication>(argc, argv);
    }
}

void BM_GenerateArtwork(benchmark::State& state) {
    EnsureApplication();
    testing_support::TempFolder folder;
    for (auto _ : state) {
        const assetgen::GenerationReport report = assetgen::GenerateArtwork("missing.db2", "run");
        benchmark::DoNotOptimize(report.pictures.size());
    }
}
BENCHMARK(BM_GenerateArtwork)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ApplyKeyIntroFrame(benchmark::State& state) {
    EnsureApplication();
    QImage canvas = assetgen::NewCanvas(170, 190, 1);
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0xF0, 0xBE, 0x40));
    painter.drawEllipse(QPointF(85, 95), 60, 80);
    // Ends painting before the loop reads the canvas; the destructor would do so only after it.
    painter.end();
    for (auto _ : state)
        benchmark::DoNotOptimize(assetgen::ApplyKey(canvas).constBits());
}
BENCHMARK(BM_ApplyKeyIntroFrame)->Unit(benchmark::kMicrosecond);

} // namespace
