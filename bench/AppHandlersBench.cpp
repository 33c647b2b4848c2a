// The main window's mouse and timer handlers and its drawings, on the real window in a copy of
// the run folder. The game's pauses are left out (the sleeper only returns), modal dialogs
// return at once, sounds go nowhere. Run with QT_QPA_PLATFORM=offscreen on a machine without a
// display (the program sets it when nothing is set).

#include "BenchApplication.h"

#include "app/FormMain.h"
#include "display/Intro.h"
#include "display/ItemTable.h"
#include "display/PanelDisplay.h"
#include "app/Startup.h"
#include "data/Options.h"
#include "engine/Game.h"
#include "platform/ErrorBox.h"
#include "platform/ModalDialog.h"
#include "platform/Pause.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "support/MenuActions.h"
#include "support/TempFolder.h"
#include "tree/SimpleTree.h"

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QTest>

#include <array>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

class SilentOutput : public SoundOutput {
public:
    std::optional<SoundFormat> Format() override { return SoundFormat{22050, 0x8010 /* AUDIO_S16LSB */, 1}; }
    bool IsPlaying() override { return false; }
    void Play(const SoundClip&) override {}
};

/// The four windows made as the entry point makes them, once for the program.
class BenchWindow {
public:
    BenchWindow()
        : sleeper_([](int) {}), modal_([](QDialog&) { return static_cast<int>(QDialog::Accepted); }),
          errors_([](const std::string&, const std::string&) {}) {
        for (const auto& entry : fs::directory_iterator(MORVENIA_GAME_DIR)) {
            if (entry.is_directory())
                fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
        }
        SetSoundOutput(std::make_unique<SilentOutput>());
        CreateWindows();
        ShowMainWindow();
        for (int i = 0; i < 100 && testing_support::ColumnActions(*FormMain).empty(); ++i) {
            QApplication::processEvents();
            QTest::qWait(5);
        }
        FormMain->findChild<QTimer*>(QStringLiteral("TimerIntro"))->stop();
        // The clock runs as in a game, but its ticks come only where a benchmark asks for them.
        FormMain->findChild<QTimer*>(QStringLiteral("Timer1"))->blockSignals(true);
        for (int e = 1; e <= SimpleTree::ElementCount; ++e)
            points_[static_cast<size_t>(e)] = FindPoint(e);
    }
    ~BenchWindow() {
        DestroyWindows();
        SetSoundOutput(nullptr);
    }

    TFormMain& W() { return *FormMain; }
    /// The tree's widget.
    QWidget* Tree() { return W().findChild<QWidget*>(QStringLiteral("PBTree")); }
    /// The menu's action `name`.
    QAction* Action(const char* name) { return testing_support::MenuAction(W(), name); }
    /// A point on element `e` alone.
    std::pair<int, int> Point(int e) const { return points_[static_cast<size_t>(e)]; }

    /// Starts a game of these settings through the menu.
    void StartGame(const char* level, const char* type, int column) {
        Action(level)->trigger();
        Action(type)->trigger();
        testing_support::ColumnActions(W()).at(column - 1)->trigger();
        W().FormButton1_dwn();
    }

private:
    std::pair<int, int> FindPoint(int e) const {
        const TreeElement& el = FormMain->tree->Element(e);
        for (int t = 50; t < 100; ++t) {
            const int x = el.x1 + (el.x2 - el.x1) * t / 100;
            const int y = el.y1 + (el.y2 - el.y1) * t / 100;
            if (FormMain->tree->HitTest(x, y) == e)
                return {x, y};
        }
        return {0, 0};
    }

    testing_support::TempFolder folder_;
    ScopedSleeper sleeper_;
    ScopedDialogRunner modal_;
    ScopedErrorReporter errors_;
    std::array<std::pair<int, int>, SimpleTree::ElementCount + 1> points_{};
};

BenchWindow& Window() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("SDL_AUDIODRIVER", "dummy");
    EnsureApplication();
    static BenchWindow window;
    return window;
}

void BM_FormButton1_dwn(benchmark::State& state) {
    BenchWindow& b = Window();
    const char* levels[] = {"MenueTutorial", "MenueLow", "MenueMedium", "MenueHigh"};
    b.StartGame(levels[state.range(0) + 1], "MenueRandom", 3);
    for (auto _ : state)
        b.W().FormButton1_dwn();
}
BENCHMARK(BM_FormButton1_dwn)->DenseRange(-1, 2)->Unit(benchmark::kMicrosecond);

// Answers on the tree, each on the element `target` names for the question asked now.
template <typename Target> void AnswerOnTheTree(benchmark::State& state, Target target) {
    BenchWindow& b = Window();
    b.StartGame(state.range(0) == 2 ? "MenueHigh" : "MenueLow", "MenueRandom", 3);
    for (auto _ : state) {
        if (!b.W().game->IsRunning()) {
            state.PauseTiming();
            b.W().FormButton1_dwn();
            state.ResumeTiming();
        }
        const auto [x, y] = b.Point(target(b.W().CurRow()));
        b.W().PBTreeMouseDwn(x, y);
    }
}

void BM_PBTreeMouseDwn(benchmark::State& state) {
    AnswerOnTheTree(state, [](int asked) { return asked; });
}
// Easy stays in one column; Hard flashes and changes the column at almost every answer.
BENCHMARK(BM_PBTreeMouseDwn)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// Every answer wrong: the result panel names the right one and the tree rings both.
void BM_PBTreeMouseDwnWrong(benchmark::State& state) {
    // The element after the asked one: in the Hebrew letters no two paths share an item.
    AnswerOnTheTree(state, [](int asked) { return asked == 32 ? 31 : asked + 1; });
}
BENCHMARK(BM_PBTreeMouseDwnWrong)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_PBTreeMouseMove(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame("MenueLow", "MenueRandom", 1);
    bool first = true;
    for (auto _ : state) {
        const auto [x, y] = b.Point(first ? 23 : 28);
        b.W().PBTreeMouseMove(x, y);
        first = !first;
    }
}
BENCHMARK(BM_PBTreeMouseMove)->Unit(benchmark::kMicrosecond);

void BM_PBWantedT1MouseMove(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame("MenueLow", "MenueComplete", 3);
    int y = 0;
    for (auto _ : state) {
        b.W().PBWantedT1MouseMove(100, y);
        y = (y + 43) % 470;
    }
}
BENCHMARK(BM_PBWantedT1MouseMove)->Unit(benchmark::kMicrosecond);

void BM_PBWantedT1MouseDwn(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame(state.range(0) == 2 ? "MenueHigh" : "MenueLow", "MenueComplete", 3);
    int y = 0;
    for (auto _ : state) {
        if (!b.W().game->IsRunning()) {
            state.PauseTiming();
            b.W().FormButton1_dwn();
            state.ResumeTiming();
        }
        // The pointer reaches the entry before the click (BM_PBWantedT1MouseMove times that).
        state.PauseTiming();
        b.W().PBWantedT1MouseMove(100, y);
        state.ResumeTiming();
        b.W().PBWantedT1MouseDwn();
        y = (y + 43) % 470;
    }
}
// Easy stays in one column; in Hard almost every answer redraws the table for a new column.
BENCHMARK(BM_PBWantedT1MouseDwn)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

// Keys as Qt delivers them to the focused tree or table (QTest sends the press and release
// through the widget's event handling), with the ring drawn and the hover following it.
void BM_TreeArrowKey(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame("MenueLow", "MenueRandom", 1);
    QWidget* tree = b.Tree();
    tree->setFocus(Qt::OtherFocusReason);
    bool down = true;
    for (auto _ : state) {
        QTest::keyClick(tree, down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
    }
}
BENCHMARK(BM_TreeArrowKey)->Unit(benchmark::kMicrosecond);

// An answer by keys: the element's number typed, then Enter, judged as a click (Easy, Hard).
void BM_TreeAnswerKeys(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame(state.range(0) == 2 ? "MenueHigh" : "MenueLow", "MenueRandom", 3);
    QWidget* tree = b.Tree();
    tree->setFocus(Qt::OtherFocusReason);
    for (auto _ : state) {
        if (!b.W().game->IsRunning()) {
            state.PauseTiming();
            b.W().FormButton1_dwn();
            state.ResumeTiming();
        }
        b.W().numberEntry.Reset();
        QTest::keyClicks(tree, QString::number(b.W().CurRow()));
        QTest::keyClick(tree, Qt::Key_Return);
    }
}
BENCHMARK(BM_TreeAnswerKeys)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_TableArrowKey(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame("MenueLow", "MenueComplete", 3);
    b.W().PBWantedT1->setFocus();
    bool down = true;
    for (auto _ : state) {
        QTest::keyClick(b.W().PBWantedT1, down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
    }
}
BENCHMARK(BM_TableArrowKey)->Unit(benchmark::kMicrosecond);

void BM_Timer1Timer(benchmark::State& state) {
    BenchWindow& b = Window();
    b.Action("MenueTimerHard")->trigger();
    b.StartGame("MenueLow", "MenueRandom", 3);
    for (auto _ : state) {
        b.W().game->timeLeft = 1000;
        b.W().Timer1Timer();
    }
    b.Action("MenueNoLimit")->trigger();
}
BENCHMARK(BM_Timer1Timer)->Unit(benchmark::kMicrosecond);

void BM_TimerIntroTimer(benchmark::State& state) {
    BenchWindow& b = Window();
    b.Action("ShowIntri1")->trigger();
    b.W().TimerIntroTimer(); // loads the frames
    for (auto _ : state) {
        b.W().TimerIntroTimer();
        if (!b.W().intro->introRunning) {
            // A showing ended (turn limit): start the next one outside the measure.
            state.PauseTiming();
            b.W().TimerIntroTimer();
            b.Action("ShowIntri1")->trigger();
            b.W().TimerIntroTimer();
            state.ResumeTiming();
        }
    }
    b.W().FormButton1_dwn();
    b.W().TimerIntroTimer();
}
BENCHMARK(BM_TimerIntroTimer)->Unit(benchmark::kMicrosecond);

void BM_IntroShowingStart(benchmark::State& state) {
    BenchWindow& b = Window();
    for (auto _ : state) {
        b.Action("ShowIntri1")->trigger();
        b.W().TimerIntroTimer(); // loads the 39 frames, draws the hint and frame 0
        state.PauseTiming();
        b.W().intro->introRunning = false;
        b.W().TimerIntroTimer();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_IntroShowingStart)->Unit(benchmark::kMicrosecond);

void BM_DrawItemTable(benchmark::State& state) {
    BenchWindow& b = Window();
    const int column = static_cast<int>(state.range(0));
    b.StartGame("MenueLow", "MenueComplete", column);
    // Laid out, then painted as the next frame paints it.
    for (auto _ : state) {
        b.W().DrawItemTable();
        b.W().PBWantedT1->repaint();
    }
    state.SetLabel("layout " + std::to_string(b.W().itemTable->tableLayout));
}
// Columns 4, 3, 10 and 1 are drawn in the table layouts 0, 1, 2 and 3.
BENCHMARK(BM_DrawItemTable)->Arg(4)->Arg(3)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RepaintDisplays(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame("MenueLow", "MenueComplete", 3);
    for (auto _ : state)
        b.W().RepaintDisplays();
}
BENCHMARK(BM_RepaintDisplays)->Unit(benchmark::kMicrosecond);

} // namespace
