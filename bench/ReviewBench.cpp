// The review window after a hard game of 156 questions, all answered wrong, in columns with
// pictures of every kind: from its construction to its first frame painted, and the selection of
// a row (the tree drawn anew and repainted). Picture lists have the game's picture sizes. Run with
// QT_QPA_PLATFORM=offscreen on a machine without a display.

#include "BenchApplication.h"
#include "BenchPictures.h"

#include "data/ElementNames.h"
#include "review/ReviewWindow.h"

#include <QAbstractItemView>
#include <QEvent>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

void FillList(PictureList& list, int width, int height, int count) {
    FillFramedList(list, width, height, count, 4, [](int i) { return QColor(5 * i, 180, 220); });
}

/// The game's picture lists at their sizes, with the blank before the pictures.
struct Lists {
    Lists() {
        EnsureApplication();
        FillList(hebrew, 50, 50, 28);
        FillList(symbols, 50, 50, 35);
        FillList(assiah, 120, 40, 33);
        FillList(hebrewWords, 120, 40, 33);
        FillList(spheres, 41, 41, 41);
        FillList(mono, 41, 41, 5);
        pictures.hebrew = &hebrew;
        pictures.symbols = &symbols;
        pictures.assiah = &assiah;
        pictures.hebrewWords = &hebrewWords;
    }
    PictureList hebrew, symbols, assiah, hebrewWords, spheres, mono;
    EntryPictures pictures;
};

/// A column's name, the category of its pictures (empty: text only) and pictures per item.
struct Column {
    const char* name;
    const char* category;
    int pictures;
};
constexpr Column kColumns[] = {
    {"Hebrew Letters", "heb", 1},
    {"Astrological Symbols", "astro", 1},
    {"Colours in Assiah", "assiah", 1},
    {"Hebrew Names", "hebw", 1},
    {"Tarot Trumps", "", 0},
    {"Double Letters", "heb", 2},
};

std::string Pictures(const Column& column, int element) {
    if (column.pictures == 0)
        return "";
    std::string reference = std::string(column.category) + ":" + std::to_string(element % 22 + 1);
    if (column.pictures == 2)
        reference += "+" + std::to_string(element % 5 + 23);
    return reference;
}

std::vector<ReviewRow> HardGame() {
    std::vector<ReviewRow> rows;
    for (int q = 0; q < 156; ++q) {
        const Column& column = kColumns[q % 6];
        ReviewRow row;
        row.asked = q % 32 + 1;
        row.chosen = (q * 7 + 3) % 32 + 1;
        if (row.chosen == row.asked)
            row.chosen = row.asked % 32 + 1;
        row.milliseconds = 900 + 37 * q;
        row.column = column.name;
        row.askedText =
            "            " + ElementTitle(row.asked) + (q % 4 == 0 ? " of the||Spiritual Beings" : "");
        row.askedPictures = Pictures(column, row.asked);
        row.chosenText = "            " + ElementTitle(row.chosen);
        row.chosenPictures = Pictures(column, row.chosen);
        rows.push_back(std::move(row));
    }
    return rows;
}

/// Notes the first paint of a widget.
class PaintWatch : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            painted = true;
        return QObject::eventFilter(watched, event);
    }
};

void BM_FirstFrame(benchmark::State& state) {
    Lists lists;
    const std::vector<ReviewRow> game = HardGame();
    for (auto _ : state) {
        std::vector<ReviewRow> rows = game;
        const auto start = std::chrono::steady_clock::now();
        auto window = std::make_unique<ReviewWindow>(lists.pictures, &lists.spheres, &lists.mono);
        // The list's rows are the last of the window's widgets to be painted.
        PaintWatch watch;
        window->findChild<QAbstractItemView*>()->viewport()->installEventFilter(&watch);
        window->ShowGame("Select Path, Level Hard: 156 mistakes", std::move(rows));
        window->show();
        while (!watch.painted)
            QApplication::processEvents();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        window.reset();
        QApplication::processEvents();
    }
}
BENCHMARK(BM_FirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SelectRow(benchmark::State& state) {
    Lists lists;
    ReviewWindow window(lists.pictures, &lists.spheres, &lists.mono);
    window.ShowGame("Select Path, Level Hard: 156 mistakes", HardGame());
    QApplication::processEvents();
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % window.RowCount();
        window.SelectRow(row);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_SelectRow)->Unit(benchmark::kMicrosecond);

} // namespace
