// The progress window of a player a year in: 20 columns of 32 items, 400 cards and 365 days of
// answers. From its construction to its first complete frame (the tree, the history and the grid
// painted), and a hover: the text of a point of the tree, of a cell of the grid, and the mouse
// moving over the tree with the label and the tooltip following. Run with QT_QPA_PLATFORM=offscreen
// on a machine without a display.

#include "BenchApplication.h"
#include "BenchPictures.h"

#include "review/ProgressWindow.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QMouseEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kDay = 86400;
// 2026-12-15 14:02:59 UTC.
constexpr std::int64_t kNow = 1797343379;

void FillList(PictureList& list, int size, int count) {
    FillFramedList(list, size, size, count, 5, [](int i) { return QColor(5 * i, 100, 200); });
}

struct Spheres {
    Spheres() {
        EnsureApplication();
        FillList(colour, 41, 41);
        FillList(mono, 41, 5);
    }
    PictureList colour, mono;
};

ProgressData YearInData() {
    ProgressData data;
    for (int c = 0; c < 20; ++c) {
        ProgressColumn column;
        column.name = "Column " + std::to_string(c + 1) + (c % 3 == 0 ? " of the Spiritual Beings" : "");
        for (int e = 1; e <= 32; ++e)
            column.items[static_cast<size_t>(e)] =
                "            Item " + std::to_string(e) + "||of column " + std::to_string(c + 1);
        data.columns.push_back(std::move(column));
    }
    // 400 cards spread over the columns, from just answered to long forgotten.
    for (int k = 0; k < 400; ++k) {
        CardState card;
        card.column = data.columns[static_cast<size_t>(k % 20)].name;
        card.element = k / 20 * 32 / 20 + 1;
        card.stability = 0.5 + (k * 37 % 200);
        card.difficulty = 1 + k % 10;
        card.lastAnswer = kNow - (k * 7919 % 120) * kDay - k * 61;
        card.firstAnswer = card.lastAnswer - 30 * kDay;
        card.due = card.lastAnswer + static_cast<std::int64_t>(card.stability * kDay);
        card.answers = 1 + k % 9;
        card.rights = card.answers - k % 3 % card.answers;
        data.cards.push_back(std::move(card));
    }
    for (int d = 0; d < 365; ++d) {
        const int answers = (d * 53) % 120;
        data.days.push_back({kNow / kDay - d, answers, answers * (50 + d % 50) / 100});
    }
    data.now = kNow;
    data.column = 3;
    return data;
}

/// Notes the first paint of each widget it watches.
class PaintWatch : public QObject {
public:
    void Watch(QWidget* widget) {
        widget->installEventFilter(this);
        ++waiting_;
    }
    bool AllPainted() const { return waiting_ == 0; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            --waiting_;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int waiting_ = 0;
};

void BM_FirstFrame(benchmark::State& state) {
    Spheres spheres;
    const ProgressData year = YearInData();
    for (auto _ : state) {
        ProgressData data = year;
        const auto start = std::chrono::steady_clock::now();
        auto window = std::make_unique<ProgressWindow>(&spheres.colour, &spheres.mono);
        PaintWatch watch;
        watch.Watch(window->findChild<QWidget*>("tree"));
        watch.Watch(window->findChild<QWidget*>("history"));
        watch.Watch(window->findChild<QAbstractItemView*>("grid")->viewport());
        window->ShowProgress(std::move(data));
        while (!watch.AllPainted())
            QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        window.reset();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

/// The middles of the paths and the centres of the spheres, at the window's tree anchor.
std::vector<QPoint> ElementPoints() {
    const SimpleTree layout(nullptr, 140, 25);
    std::vector<QPoint> points;
    for (int e = 1; e <= SimpleTree::ElementCount; ++e) {
        const TreeElement& element = layout.Element(e);
        points.emplace_back((element.x1 + element.x2) / 2, (element.y1 + element.y2) / 2);
    }
    return points;
}

void BM_TreeHover(benchmark::State& state) {
    Spheres spheres;
    ProgressWindow window(&spheres.colour, &spheres.mono);
    window.ShowProgress(YearInData());
    QApplication::processEvents();
    const std::vector<QPoint> points = ElementPoints();
    size_t k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(window.TreeHover(points[k]));
        k = (k + 1) % points.size();
    }
}
BENCHMARK(BM_TreeHover)->Unit(benchmark::kMicrosecond);

void BM_GridHover(benchmark::State& state) {
    Spheres spheres;
    ProgressWindow window(&spheres.colour, &spheres.mono);
    window.ShowProgress(YearInData());
    QApplication::processEvents();
    int cell = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(window.GridHover(cell / 32 % 20, cell % 32 + 1));
        ++cell;
    }
}
BENCHMARK(BM_GridHover)->Unit(benchmark::kMicrosecond);

/// The mouse moving from element to element: the hit test, the label and the tooltip, and the
/// events that follow.
void BM_MouseMoveOverTree(benchmark::State& state) {
    Spheres spheres;
    ProgressWindow window(&spheres.colour, &spheres.mono);
    window.ShowProgress(YearInData());
    QApplication::processEvents();
    QWidget* tree = window.findChild<QWidget*>("tree");
    const std::vector<QPoint> points = ElementPoints();
    size_t k = 0;
    for (auto _ : state) {
        const QPointF point(points[k]);
        QMouseEvent move(QEvent::MouseMove, point, tree->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(tree, &move);
        QApplication::processEvents();
        k = (k + 1) % points.size();
    }
}
BENCHMARK(BM_MouseMoveOverTree)->Unit(benchmark::kMicrosecond);

} // namespace
