// Picture loading as the game's start-up and intro do it: image-list pictures read and added with
// a mask colour, an intro frame read and drawn transparent, and the main window's JPEG background
// read and drawn once.

#include "BenchApplication.h"

#include "gui/Pictures.h"
#include "gui/JpegPicture.h"
#include "gui/PictureView.h"
#include "gui/PictureFiles.h"
#include "support/TempFolder.h"
#include "gui/QtText.h"
#include "tree/PictureList.h"

#include <benchmark/benchmark.h>

#include <QPainter>

#include <string>

namespace {

// Blocks 5 pixels wide and 7 high, about a third of them in the mask colour: (10, 7) gives 2 + 1 =
// 3, so magenta, while (5, 0) gives 1, so QColor(25, 0, 5). The % 256 keeps each channel in
// QColor's valid range.
QColor Pattern(int x, int y) {
    return (x / 5 + y / 7) % 3 == 0 ? QColor(Qt::magenta) : QColor(x * 5 % 256, y * 3 % 256, (x + y) % 256);
}

void BM_ImageListOf50x50Pictures(benchmark::State& state) {
    EnsureApplication();
    testing_support::TempFolder folder;
    constexpr int kPictures = 34;
    // Adding 100 and dropping the first digit pads the number to two digits: 7 becomes 107, then
    // "07". This holds up to 99.
    for (int n = 1; n <= kPictures; ++n)
        testing_support::WriteBytes("Symbol/" + std::to_string(100 + n).substr(1) + ".bmp",
                                    testing_support::MakeBmp(24, 50, 50, Pattern));
    for (auto _ : state) {
        // A new list on each pass, so every pass adds the same 34 pictures instead of growing one
        // list.
        PictureList list;
        list.SetSize(50, 50);
        for (int n = 1; n <= kPictures; ++n)
            list.AddMasked(ReadBmp("Symbol\\" + std::to_string(100 + n).substr(1) + ".bmp"),
                           QColor(Qt::magenta));
        benchmark::DoNotOptimize(list.Count());
    }
    // Gives a rate in pictures, not passes: 10 iterations count as 340 items.
    state.SetItemsProcessed(state.iterations() * kPictures);
}
BENCHMARK(BM_ImageListOf50x50Pictures)->Unit(benchmark::kMillisecond);

void BM_IntroFrameLoadAndDraw(benchmark::State& state) {
    EnsureApplication();
    testing_support::TempFolder folder;
    testing_support::WriteBytes("Intro/rotFalke00000.bmp", testing_support::MakeBmp(24, 170, 190, Pattern));
    QImage target = gui::MakeSurface(170, 190, 0);
    // The painter is made and destroyed within each pass, so its cost is part of the figure; the
    // target is reused.
    for (auto _ : state) {
        QPainter painter(&target);
        painter.drawImage(0, 0, ReadPicture("Intro\\rotFalke00000.bmp", true));
    }
}
BENCHMARK(BM_IntroFrameLoadAndDraw)->Unit(benchmark::kMicrosecond);

void BM_BackgroundJpegLoadAndFirstDraw(benchmark::State& state) {
    EnsureApplication();
    testing_support::TempFolder folder;
    testing_support::WriteBytes(
        "Bauteile/Hintergrund.jpg",
        testing_support::MakeJpeg(784, 595, [](int x, int y) { return QColor(x % 256, y % 256, 90); }));
    QImage target = gui::MakeSurface(784, 595, 0);
    for (auto _ : state) {
        // A new object each time, so no pass can draw an image that an earlier one left in it.
        JpegPicture picture;
        picture.LoadFromFile("Bauteile\\Hintergrund.jpg");
        QPainter painter(&target);
        painter.drawImage(0, 0, picture.Image());
    }
}
BENCHMARK(BM_BackgroundJpegLoadAndFirstDraw)->Unit(benchmark::kMillisecond);

} // namespace
