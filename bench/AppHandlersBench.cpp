// The main window's mouse and timer handlers and its drawings, on the real window in a copy of
// the run folder. The game's pauses are left out (the sleeper only returns), modal dialogs
// return at once, sounds go nowhere. Run with QT_QPA_PLATFORM=offscreen on a machine without a
// display; when nothing is set the program runs offscreen on a screen of 2560x1600 (set
// QT_SCALE_FACTOR=2 for that screen at 200 %).

#include "BenchApplication.h"

#include "app/FormMain.h"
#include "display/Intro.h"
#include "display/ItemTable.h"
#include "display/PanelDisplay.h"
#include "app/Startup.h"
#include "data/Options.h"
#include "engine/Game.h"
#include "gui/ErrorBox.h"
#include "gui/ModalDialog.h"
#include "gui/Pause.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "support/MenuActions.h"
#include "support/TempFolder.h"
#include "tree/SimpleTree.h"

#include <benchmark/benchmark.h>

#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QTemporaryDir>
#include <QMetaObject>
#include <QMouseEvent>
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

/// A place in a widget's pixels.
struct Place {
    int x = 0;
    int y = 0;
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

    // The player's input, as the window system hands it to the window's widgets.
    void StartNewGame() { Action("MenueNewGame")->trigger(); }
    void ClickTree(Place p) { QTest::mouseClick(Tree(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y)); }
    void MoveOnTree(Place p) { Mouse(Tree(), QEvent::MouseMove, p, Qt::NoButton); }
    QWidget* TableBox() { return W().findChild<QWidget*>(QStringLiteral("PBWantedT1")); }
    void MoveOnTable(int x, int y) {
        lastOnTable_ = {x, y};
        Mouse(TableBox(), QEvent::MouseMove, lastOnTable_, Qt::NoButton);
    }
    void PressOnTable() { Mouse(TableBox(), QEvent::MouseButtonPress, lastOnTable_, Qt::LeftButton); }
    // A tick of a timer of the window, as the timer gives it (the clock's own ticks are held back).
    void ClockTick() {
        QTimer* clock = W().findChild<QTimer*>(QStringLiteral("Timer1"));
        clock->blockSignals(false);
        QMetaObject::invokeMethod(clock, "timeout");
        clock->blockSignals(true);
    }
    void IntroTick() {
        QMetaObject::invokeMethod(W().findChild<QTimer*>(QStringLiteral("TimerIntro")), "timeout");
    }

    /// Starts a game of these settings through the menu.
    void StartGame(const char* level, const char* type, int column) {
        Action(level)->trigger();
        Action(type)->trigger();
        testing_support::ColumnActions(W()).at(column - 1)->trigger();
        StartNewGame();
    }

private:
    std::pair<int, int> FindPoint(int e) const {
        const TreeElement& el = FormMain->Tree().Element(e);
        for (int t = 50; t < 100; ++t) {
            const int x = el.x1 + (el.x2 - el.x1) * t / 100;
            const int y = el.y1 + (el.y2 - el.y1) * t / 100;
            if (FormMain->Tree().HitTest(x, y) == e)
                return {x, y};
        }
        return {0, 0};
    }
    static void Mouse(QWidget* widget, QEvent::Type type, Place p, Qt::MouseButton button) {
        QMouseEvent event(type, QPointF(p.x, p.y), QPointF(widget->mapToGlobal(QPoint(p.x, p.y))), button,
                          button, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    Place lastOnTable_;
    testing_support::TempFolder folder_;
    ScopedSleeper sleeper_;
    ScopedDialogRunner modal_;
    ScopedErrorReporter errors_;
    std::array<std::pair<int, int>, SimpleTree::ElementCount + 1> points_{};
};

BenchWindow& Window() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        // A large screen, so that the window opens at its designed size and can grow to it.
        static QTemporaryDir folder;
        const QString config = folder.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "large", "x": 0, "y": 0, "width": 2560, "height": 1600,)"
                       R"( "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toUtf8());
    }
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
        b.StartNewGame();
}
BENCHMARK(BM_FormButton1_dwn)->DenseRange(-1, 2)->Unit(benchmark::kMicrosecond);

// Answers on the tree, each on the element `target` names for the question asked now; with the
// second argument 1, each with the frame it asks for painted.
template <typename Target> void AnswerOnTheTree(benchmark::State& state, Target target) {
    BenchWindow& b = Window();
    b.StartGame(state.range(0) == 2 ? "MenueHigh" : "MenueLow", "MenueRandom", 3);
    for (auto _ : state) {
        if (!b.W().GameModel().IsRunning()) {
            state.PauseTiming();
            b.StartNewGame();
            state.ResumeTiming();
        }
        const auto [x, y] = b.Point(target(b.W().CurRow()));
        b.ClickTree(Place{x, y});
        if (state.range(1) != 0)
            QApplication::processEvents();
    }
}

void BM_PBTreeMouseDwn(benchmark::State& state) {
    AnswerOnTheTree(state, [](int asked) { return asked; });
}
// Easy stays in one column; Hard flashes and changes the column at almost every answer.
BENCHMARK(BM_PBTreeMouseDwn)->ArgsProduct({{0, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

// Every answer wrong: the result panel names the right one and the tree rings both.
void BM_PBTreeMouseDwnWrong(benchmark::State& state) {
    // The element after the asked one: in the Hebrew letters no two paths share an item.
    AnswerOnTheTree(state, [](int asked) { return asked == 32 ? 31 : asked + 1; });
}
BENCHMARK(BM_PBTreeMouseDwnWrong)->ArgsProduct({{0, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_PBTreeMouseMove(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame("MenueLow", "MenueRandom", 1);
    bool first = true;
    for (auto _ : state) {
        const auto [x, y] = b.Point(first ? 23 : 28);
        b.MoveOnTree(Place{x, y});
        first = !first;
    }
}
BENCHMARK(BM_PBTreeMouseMove)->Unit(benchmark::kMicrosecond);

void BM_PBWantedT1MouseMove(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame("MenueLow", "MenueComplete", 3);
    int y = 0;
    for (auto _ : state) {
        b.MoveOnTable(100, y);
        y = (y + 43) % 470;
    }
}
BENCHMARK(BM_PBWantedT1MouseMove)->Unit(benchmark::kMicrosecond);

void BM_PBWantedT1MouseDwn(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame(state.range(0) == 2 ? "MenueHigh" : "MenueLow", "MenueComplete", 3);
    int y = 0;
    for (auto _ : state) {
        if (!b.W().GameModel().IsRunning()) {
            state.PauseTiming();
            b.StartNewGame();
            state.ResumeTiming();
        }
        // The pointer reaches the entry before the click (BM_PBWantedT1MouseMove times that).
        state.PauseTiming();
        b.MoveOnTable(100, y);
        state.ResumeTiming();
        b.PressOnTable();
        if (state.range(1) != 0)
            QApplication::processEvents();
        y = (y + 43) % 470;
    }
}
// Easy stays in one column; in Hard almost every answer redraws the table for a new column. With
// the second argument 1, each answer with the frame it asks for painted.
BENCHMARK(BM_PBWantedT1MouseDwn)->ArgsProduct({{0, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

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
        if (!b.W().GameModel().IsRunning()) {
            state.PauseTiming();
            b.StartNewGame();
            state.ResumeTiming();
        }
        QTest::keyClicks(tree, QString::number(b.W().CurRow()));
        QTest::keyClick(tree, Qt::Key_Return);
    }
}
BENCHMARK(BM_TreeAnswerKeys)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_TableArrowKey(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame("MenueLow", "MenueComplete", 3);
    b.TableBox()->setFocus();
    bool down = true;
    for (auto _ : state) {
        QTest::keyClick(b.TableBox(), down ? Qt::Key_Down : Qt::Key_Up);
        down = !down;
    }
}
BENCHMARK(BM_TableArrowKey)->Unit(benchmark::kMicrosecond);

void BM_Timer1Timer(benchmark::State& state) {
    BenchWindow& b = Window();
    b.Action("MenueTimerHard")->trigger();
    b.StartGame("MenueLow", "MenueRandom", 3);
    for (auto _ : state) {
        if (!b.W().GameModel().IsRunning()) {
            // The time ran out: the next game outside the measure.
            state.PauseTiming();
            b.StartNewGame();
            state.ResumeTiming();
        }
        b.ClockTick();
    }
    b.Action("MenueNoLimit")->trigger();
}
BENCHMARK(BM_Timer1Timer)->Unit(benchmark::kMicrosecond);

void BM_TimerIntroTimer(benchmark::State& state) {
    BenchWindow& b = Window();
    b.Action("ShowIntri1")->trigger();
    b.IntroTick(); // loads the frames
    for (auto _ : state) {
        b.IntroTick();
        if (!b.W().IntroShown().introRunning) {
            // A showing ended (turn limit): start the next one outside the measure.
            state.PauseTiming();
            b.IntroTick();
            b.Action("ShowIntri1")->trigger();
            b.IntroTick();
            state.ResumeTiming();
        }
    }
    b.StartNewGame();
    b.IntroTick();
}
BENCHMARK(BM_TimerIntroTimer)->Unit(benchmark::kMicrosecond);

void BM_IntroShowingStart(benchmark::State& state) {
    BenchWindow& b = Window();
    for (auto _ : state) {
        b.Action("ShowIntri1")->trigger();
        b.IntroTick(); // loads the 39 frames, draws the hint and frame 0
        state.PauseTiming();
        b.StartNewGame(); // the showing ends
        b.IntroTick();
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
        b.TableBox()->repaint();
    }
    state.SetLabel("layout " + std::to_string(b.W().Table().tableLayout));
}
// Columns 4, 3, 10 and 1 are drawn in the table layouts 0, 1, 2 and 3.
BENCHMARK(BM_DrawItemTable)->Arg(4)->Arg(3)->Arg(10)->Arg(1)->Unit(benchmark::kMicrosecond);

// A frame of the window while the player drags its size: the window resized (alternately to its
// screen's whole free area and to nine tenths of it), laid out and painted whole, as the events
// the resize posts do it.
void BM_ResizeFrame(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame("MenueLow", "MenueComplete", 3);
    const QSize before = b.W().size();
    const QSize whole = b.W().screen()->availableGeometry().size();
    const QSize sizes[] = {whole, whole * 9 / 10};
    int k = 0;
    for (auto _ : state) {
        b.W().resize(sizes[k++ % 2]);
        QApplication::sendPostedEvents();
    }
    const qreal ratio = b.W().devicePixelRatioF();
    state.SetLabel(std::to_string(static_cast<int>(whole.width() * ratio)) + "x" +
                   std::to_string(static_cast<int>(whole.height() * ratio)) + " device pixels");
    b.W().resize(before);
    QApplication::sendPostedEvents();
}
BENCHMARK(BM_ResizeFrame)->Unit(benchmark::kMillisecond);

void BM_RepaintDisplays(benchmark::State& state) {
    BenchWindow& b = Window();
    b.StartGame("MenueLow", "MenueComplete", 3);
    for (auto _ : state)
        b.W().RepaintDisplays();
}
BENCHMARK(BM_RepaintDisplays)->Unit(benchmark::kMicrosecond);

} // namespace
