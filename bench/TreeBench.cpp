// The drawing the game does on every answer and every mouse move: the whole tree drawn, and the
// hit test.

#include "BenchApplication.h"

#include "BenchPictures.h"
#include "gui/PictureView.h"
#include "tree/SimpleTree.h"
#include "tree/TreeView.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

void FillList(PictureList& list, int size, int count) {
    FillFramedList(list, size, size, count, 5, [](int i) { return QColor(5 * i, 100, 200); });
}

/// Makes the QApplication before any member that needs it.
struct ApplicationFirst {
    ApplicationFirst() { EnsureApplication(); }
};

/// A shown window with a picture background and the tree's widget on it.
struct Window : ApplicationFirst {
    explicit Window(int boxWidth, int boxHeight) {
        window.resize(771, 626);
        auto* background = new PictureView(&window);
        background->setGeometry(0, 0, 771, 626);
        QImage picture(771, 626, QImage::Format_ARGB32_Premultiplied);
        picture.fill(QColor(40, 30, 80));
        background->SetImage(picture);
        box = new TreeView(&window);
        box->setGeometry(88, 2, boxWidth, boxHeight);
        window.show();
        QApplication::processEvents();
    }
    QWidget window;
    TreeView* box = nullptr;
};

void BM_DrawAll(benchmark::State& state) {
    Window window(281, 494);
    PictureList spheres;
    FillList(spheres, 41, 41);
    SimpleTree tree(&spheres, 140, 25);
    window.box->ShowTree(tree);
    tree.SetState(5, StateTrue);
    tree.SetState(20, StateFalse);
    for (auto _ : state)
        tree.DrawAll();
    QApplication::processEvents();
}
BENCHMARK(BM_DrawAll)->Unit(benchmark::kMicrosecond);

void BM_HitTest(benchmark::State& state) {
    EnsureApplication();
    SimpleTree tree(nullptr, 140, 25);
    tree.blockAmbiguous = state.range(0) != 0;
    // Every tenth pixel of the box: on spheres, on paths, on crossings and on empty canvas.
    std::vector<std::pair<int, int>> points;
    for (int y = 0; y < 494; y += 10)
        for (int x = 0; x < 281; x += 10)
            points.emplace_back(x, y);
    size_t i = 0;
    for (auto _ : state) {
        const auto& p = points[i];
        benchmark::DoNotOptimize(tree.HitTest(p.first, p.second));
        i = (i + 1) % points.size();
    }
}
BENCHMARK(BM_HitTest)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

} // namespace

void BM_PictureListDraw50(benchmark::State& state) {
    EnsureApplication();
    PictureList list;
    list.SetSize(50, 50);
    list.AddMasked(gui::MakeSurface(50, 50, 0xFFFFFFFFu), QColor(Qt::white));
    QImage target = gui::MakeSurface(330, 80, 0xFFFFFFFFu);
    QPainter painter(&target);
    for (auto _ : state)
        painter.drawImage(30, 17, list.Image(0));
}
BENCHMARK(BM_PictureListDraw50)->Unit(benchmark::kMicrosecond);
