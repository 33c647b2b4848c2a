// Start-up and exit of the main window: the settings read at creation and first activation, the
// column submenu, the one-time flags, the settings file written at "Quit", the required files and
// the missing pictures.

#include "app/MainWindowFixture.h"
#include "app/Startup.h"

#include "data/ElementNames.h"
#include "data/Options.h"
#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "gui/QtText.h"
#include "scores/HighScore.h"
#include "sound/Sound.h"

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QScreen>
#include <QTimer>
#include <QTranslator>
#include <QWindow>

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>
#include <sys/wait.h>
#include <fcntl.h>
#include <iostream>
#include <unistd.h>

namespace {

using testing::HasSubstr;
using testing_support::MainWindowTest;
using testing_support::ReadBytes;
using testing_support::WriteBytes;

namespace fs = std::filesystem;

struct SoundCase {
    const char* stored; // nullptr: no "sound" line
    bool systemOn;
    bool hitOn;
    bool missOn;
};

class StoredSoundTest : public MainWindowTest, public testing::WithParamInterface<SoundCase> {};

TEST_P(StoredSoundTest, SwitchesAndMenuFollowTheStoredNumber) {
    const SoundCase c = GetParam();
    if (c.stored)
        SetStoredOption("sound", c.stored);
    else
        RemoveStoredOption("sound");
    Start();

    EXPECT_EQ(!W().Sounds().systemOff, c.systemOn);
    EXPECT_EQ(!W().Sounds().hitOff, c.hitOn);
    EXPECT_EQ(!W().Sounds().missOff, c.missOn);
    EXPECT_EQ(Action("MenueSound_system")->isChecked(), c.systemOn);
    EXPECT_EQ(Action("MenueSound_hit")->isChecked(), c.hitOn);
    EXPECT_EQ(Action("MenueSound_miss")->isChecked(), c.missOn);
    // The start-up sound comes before the stored switches are read, so it always plays.
    ASSERT_FALSE(sounds.empty());
    EXPECT_EQ(sounds.front(), "start2.wav");
}

INSTANTIATE_TEST_SUITE_P(Values, StoredSoundTest,
                         testing::Values(SoundCase{"5", true, false, true}, SoundCase{"7", true, true, true},
                                         SoundCase{"2", false, true, false},
                                         SoundCase{"0", false, false, false},
                                         SoundCase{nullptr, false, false, false}),
                         [](const testing::TestParamInfo<SoundCase>& info) {
                             return info.param.stored ? "Sound" + std::string(info.param.stored) : "NoSound";
                         });

struct StartColumnCase {
    const char* stored; // nullptr: no "startcol" line
    int column;
};

class StoredStartColumnTest : public MainWindowTest, public testing::WithParamInterface<StartColumnCase> {};

TEST_P(StoredStartColumnTest, ChecksExactlyTheStartColumn) {
    const StartColumnCase c = GetParam();
    if (c.stored)
        SetStoredOption("startcol", c.stored);
    else
        RemoveStoredOption("startcol");
    Start();

    EXPECT_EQ(W().GameModel().GetStartColumn(), c.column);
    std::vector<std::string> checked;
    for (const QAction* item : ColumnItems()) {
        if (item->isChecked())
            checked.push_back(item->objectName().toStdString());
    }
    EXPECT_THAT(checked, testing::ElementsAre("Spalte" + std::string(c.column < 10 ? "00" : "0") +
                                              std::to_string(c.column)));
}

INSTANTIATE_TEST_SUITE_P(Values, StoredStartColumnTest,
                         testing::Values(StartColumnCase{nullptr, 1}, StartColumnCase{"0", 1},
                                         StartColumnCase{"21", 1}, StartColumnCase{"-3", 1},
                                         StartColumnCase{"12", 12}, StartColumnCase{"20", 20}),
                         [](const testing::TestParamInfo<StartColumnCase>& info) {
                             std::string name = info.param.stored ? info.param.stored : "None";
                             std::replace(name.begin(), name.end(), '-', 'M');
                             return "Stored" + name;
                         });

TEST_F(MainWindowTest, ColumnSubmenuHasOneRadioItemPerDatabaseColumn) {
    Start();
    const VeshDBase& db = W().Database();
    const QList<QAction*> items = ColumnItems();
    ASSERT_EQ(items.size(), db.ColumnCount);
    ASSERT_EQ(db.ColumnCount, 20);
    for (int n = 1; n <= db.ColumnCount; ++n) {
        QAction* item = items.at(n - 1);
        SCOPED_TRACE(n);
        char name[32];
        std::snprintf(name, sizeof name, "Spalte%03d", n);
        EXPECT_EQ(item->objectName().toStdString(), name);
        EXPECT_EQ(gui::FromQString(item->text()), db.GetColumnName(n));
        EXPECT_TRUE(item->isCheckable());
        ASSERT_NE(item->actionGroup(), nullptr);
        EXPECT_TRUE(item->actionGroup()->isExclusive());
        EXPECT_EQ(item->actionGroup(), items.front()->actionGroup()) << "one group for the whole submenu";
        EXPECT_TRUE(item->isEnabled());
        // The item chooses its own column.
        item->trigger();
        EXPECT_EQ(W().GameModel().GetStartColumn(), n);
    }
    // The debug list received the column names, and stays hidden with "debug" 0.
    const auto* debugList = W().findChild<QListWidget*>(QStringLiteral("LBDebug"));
    ASSERT_NE(debugList, nullptr);
    EXPECT_EQ(debugList->count(), db.ColumnCount);
    EXPECT_EQ(gui::FromQString(debugList->item(0)->text()), db.GetColumnName(1));
    EXPECT_TRUE(debugList->isHidden());
}

TEST_F(MainWindowTest, StoredValuesOutsideTheirRangesReadAsZero) {
    SetStoredOption("level", "3");
    SetStoredOption("gametype", "2");
    SetStoredOption("time", "-1");
    SetStoredOption("winstate", "7");
    Start();
    EXPECT_EQ(W().GameModel().GetLevel(), 0);
    EXPECT_EQ(W().GameModel().GetGameType(), 0);
    EXPECT_EQ(W().GameModel().TimeMode(), 0);
    EXPECT_EQ(W().windowState(), Qt::WindowNoState);
    EXPECT_TRUE(Action("MenueLow")->isChecked());
    EXPECT_TRUE(Action("MenueRandom")->isChecked());
    EXPECT_TRUE(Action("MenueNoLimit")->isChecked());

    // A game with them plays and ends like any other.
    StartNewGame();
    while (W().GameModel().IsRunning())
        AnswerOnTree(true);
    EXPECT_EQ(W().GameModel().points, W().QuestionCount());
}

TEST_F(MainWindowTest, DebugListIsShownWithDebugOne) {
    SetStoredOption("debug", "1");
    Start();
    EXPECT_FALSE(W().findChild<QListWidget*>(QStringLiteral("LBDebug"))->isHidden());
}

TEST_F(MainWindowTest, TheTreeLiesAtItsPlaceAboveTheBackdropBelowTheBarsAndScalesWithTheWindow) {
    Start();
    TreeView& tree = TreeBox();
    EXPECT_EQ(tree.geometry(), QRect(128, 82, 281, 494));
    EXPECT_EQ(tree.parentWidget(), W().ClientWidget());
    EXPECT_TRUE(tree.isVisible());
    EXPECT_TRUE(tree.isEnabled()) << "not on the disabled backdrop";

    // The intro's first frames, read while the window is shown, change nothing of it.
    for (int tick = 0; tick < 3; ++tick)
        IntroTick();
    ProcessEvents();
    ASSERT_TRUE(std::any_of(W().IntroShown().introFrames.begin(), W().IntroShown().introFrames.end(),
                            [](const QImage& frame) { return !frame.isNull(); }));
    // The client's children in stacking order, the lowest first.
    QList<QWidget*> stack;
    for (QObject* child : W().ClientWidget()->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child); widget && !widget->isWindow())
            stack.push_back(widget);
    }
    const auto treeAt = stack.indexOf(&tree);
    ASSERT_GT(treeAt, 0);
    EXPECT_EQ(stack[treeAt - 1], W().ClientWidget()->findChild<QWidget*>("ImageHintergrund"))
        << "right above the backdrop";
    EXPECT_EQ(stack[treeAt + 1], W().ClientWidget()->findChild<QWidget*>("ImageBalkenL"))
        << "right below the bars' frames";

    // The window's content keeps its design's shape, scaled as one to the client area, in its middle.
    // The backdrop, whose glow and plates lie under the spheres, the table and the points, is
    // part of it; the plain sky beneath fills the rest.
    const auto* backdrop = W().ClientWidget()->findChild<QWidget*>("ImageHintergrund");
    const auto* sky = W().ClientWidget()->findChild<QWidget*>("Sky");
    ASSERT_TRUE(backdrop && sky);
    EXPECT_LT(stack.indexOf(sky), stack.indexOf(backdrop));
    EXPECT_EQ(backdrop->geometry(), QRect(-6, 0, 784, 595));
    SetClientSize(763, 680);
    EXPECT_EQ(tree.geometry(), QRect(128, 132, 281, 494)) << "taller: the same size, in the middle";
    EXPECT_EQ(backdrop->geometry(), QRect(-6, 50, 784, 595));
    EXPECT_EQ(sky->geometry(), QRect(0, 0, 763, 680));
    SetClientSize(1526, 1160);
    EXPECT_EQ(tree.geometry(), QRect(256, 164, 562, 988)) << "twice as large";
    EXPECT_EQ(backdrop->geometry(), QRect(-12, 0, 1568, 1190));
    SetClientSize(963, 580);
    EXPECT_EQ(backdrop->geometry(), QRect(94, 0, 784, 595)) << "wider: the same size, in the middle";
    EXPECT_EQ(sky->geometry(), QRect(0, 0, 963, 580));
    SetClientSize(763, 580);
    EXPECT_EQ(tree.geometry(), QRect(128, 82, 281, 494));
    EXPECT_EQ(backdrop->geometry(), QRect(-6, 0, 784, 595));
}

// A catalogue as an installed translator answers: one text of the Qt-free layers known.
class OneTextCatalogue : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* /*disambiguation*/,
                      int /*n*/) const override {
        if (qstrcmp(context, "ElementNames") == 0 && qstrcmp(source, "Sphere %1, %2") == 0)
            return QStringLiteral("Sephira %1 \u2013 %2");
        return {};
    }
    bool isEmpty() const override { return false; }
};

TEST_F(MainWindowTest, TheQtFreeLayersTextsReachTheInstalledTranslators) {
    Start();
    OneTextCatalogue catalogue;
    ASSERT_TRUE(QCoreApplication::installTranslator(&catalogue));
    const std::string translated = ElementName(9);
    QCoreApplication::removeTranslator(&catalogue);
    // The translation arrives in Windows-1252, as every text of those layers.
    EXPECT_EQ(translated, "Sephira 9 \x96 Yesod");
    EXPECT_EQ(ElementName(9), "Sphere 9, Yesod");
}

TEST_F(MainWindowTest, SecondActivationNeitherRebuildsTheSubmenuNorRereadsSettings) {
    Start();
    const qsizetype items = ColumnItems().size();
    AppOptions->SetInt("level", 2);
    AppOptions->SetInt("startcol", 7);

    Activate();
    Activate();

    EXPECT_EQ(ColumnItems().size(), items);
    EXPECT_EQ(W().GameModel().GetLevel(), 0);
    EXPECT_EQ(W().GameModel().GetStartColumn(), 1);
}

// The loop of the run ends when the main window closes; the dialogs go before the main window, so
// that the high scores are saved before the settings.
TEST_F(MainWindowTest, TheRunEndsWhenTheWindowClosesAndTheDialogsGoFirst) {
    Start();
    std::vector<std::string> gone;
    QObject::connect(FHighScore, &QObject::destroyed, [&] { gone.push_back("high scores"); });
    QObject::connect(FormMain, &QObject::destroyed, [&] { gone.push_back("main window"); });
    QTimer::singleShot(0, [] { FormMain->close(); });
    RunWindows();
    EXPECT_EQ(gone, (std::vector<std::string>{"high scores", "main window"}));
    EXPECT_EQ(FormMain, nullptr);
    EXPECT_EQ(FHighScore, nullptr);
}

// Qt ends the process (exit(1)) from inside the loop when it loses its display: the static
// destructors then run against a half-dismantled Qt, where destroying the window with its menu
// bar crashed. The windows are left to the system.
TEST_F(MainWindowTest, AnEndInsideTheRunsLoopLeavesTheWindowsAlone) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Start();
            QObject::connect(FormMain, &QObject::destroyed, [] { std::cerr << "window destroyed\n"; });
            QTimer::singleShot(0, [] { std::exit(1); });
            RunWindows();
            std::exit(0);
        },
        testing::ExitedWithCode(1), testing::Not(HasSubstr("destroyed")));
}

// A size asked for from outside (the window system) beyond the screen would stretch the backdrop
// that large: the window stops at the screen's size; the program's own sizes are kept.
TEST_F(MainWindowTest, ASizeAskedForFromOutsideStopsAtTheScreen) {
    Start();
    const QSize screen = W().screen()->geometry().size();
    W().windowHandle()->resize(screen.width() + 5000, 100);
    ProcessEvents();
    EXPECT_EQ(W().width(), screen.width());
    SetClientSize(screen.width() + 100, 580);
    EXPECT_EQ(W().ClientWidth(), screen.width() + 100);
}

// Where the player leaves the window is where it opens next time; a place off the screen (a screen
// gone or smaller) is brought back inside. A window never moved or sized keeps no place.
TEST_F(MainWindowTest, ThePlaceThePlayerLeavesTheWindowAtIsKeptAndBroughtBackInside) {
    RemoveStoredOption("winleft");
    Start();
    Quit();
    EXPECT_EQ(StoredOption("winleft"), std::nullopt) << "nothing to keep";

    Start();
    const QRect room = W().screen()->availableGeometry();
    const QRect chosen(room.left() + 20, room.top() + 10, 700, 560);
    W().setGeometry(chosen);
    Quit();
    EXPECT_EQ(StoredOption("winleft"), std::to_string(chosen.left()));
    EXPECT_EQ(StoredOption("winwidth"), "700");

    Start();
    EXPECT_EQ(W().geometry(), chosen);
    Quit();

    SetStoredOption("winleft", std::to_string(room.right() + 4000));
    Start();
    EXPECT_TRUE(room.contains(W().geometry())) << "brought back inside the screen";
    EXPECT_EQ(W().size(), chosen.size());
}

TEST_F(MainWindowTest, QuitWritesTheSettingsOnceAndTheDestructionAfterItNothing) {
    RemoveStoredOption("winstate");
    Start();
    Action("MenueHigh")->trigger();
    ASSERT_EQ(StoredOption("level"), "0") << "settings reach the file only at exit";

    Action("MenueExit")->trigger();

    EXPECT_EQ(AppOptions, nullptr);
    EXPECT_FALSE(W().isVisible());
    EXPECT_EQ(StoredOption("level"), "2");
    EXPECT_EQ(StoredOption("winstate"), "0");
    // A tick that comes after the teardown must not reach the freed objects.
    EXPECT_FALSE(Part<QTimer>("Timer1")->isActive());
    EXPECT_FALSE(Part<QTimer>("TimerIntro")->isActive());

    WriteBytes("daten/options.cfg", "written by the test\r\n");
    Quit();
    EXPECT_EQ(ReadBytes("daten/options.cfg"), "written by the test\r\n");
}

TEST_F(MainWindowTest, WindowStateIsRestoredAndWrittenBack) {
    SetStoredOption("winstate", "2");
    Start();
    EXPECT_EQ(W().windowState(), Qt::WindowMaximized);
    W().setWindowState(Qt::WindowMinimized);
    Action("MenueExit")->trigger();
    EXPECT_EQ(StoredOption("winstate"), "1");
}

TEST_F(MainWindowTest, DestructionWithoutQuitWritesTheSettings) {
    Start();
    Action("MenueComplete")->trigger();
    Quit();
    EXPECT_EQ(StoredOption("gametype"), "1");
}

TEST_F(MainWindowTest, MissingPicturesAreListedInOneMessageAndTheGamePlays) {
    fs::remove("Buchstaben/05.bmp");
    fs::remove("Bauteile/cursor.bmp");
    SetStoredOption("startcol", "3");
    Start();

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Buchstaben\\05.bmp"));
    EXPECT_THAT(errors[0], HasSubstr("Bauteile\\cursor.bmp"));
    // The numbering after the missing picture holds.
    EXPECT_EQ(W().ImageLists().hebrew->Count(), 28);

    StartNewGame();
    ASSERT_TRUE(W().GameModel().IsRunning());
    AnswerOnTree(true);
    EXPECT_EQ(W().GameModel().points, 1);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(MainWindowTest, AnEntryPictureThatCannotBeReadIsToldOfWhenFirstDrawnAndTheGamePlays) {
    // There, so the start finds nothing missing; not a picture, so reading it fails.
    WriteBytes("Buchstaben/05.bmp", "not a picture");
    SetStoredOption("startcol", "3");
    Start();
    EXPECT_TRUE(errors.empty());

    // Picture 0 of the list is the blank; 5 is "05.bmp".
    EXPECT_EQ(W().ImageLists().hebrew->Count(), 28);
    const QImage& picture = W().ImageLists().hebrew->Image(5);
    EXPECT_EQ(picture.size(), QSize(50, 50));
    EXPECT_EQ(picture.pixel(25, 25), 0u) << "a blank stands in for it";
    QCoreApplication::processEvents();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("Buchstaben\\05.bmp"));
    W().ImageLists().hebrew->Image(5);
    QCoreApplication::processEvents();
    EXPECT_EQ(errors.size(), 1u) << "told once";

    StartNewGame();
    ASSERT_TRUE(W().GameModel().IsRunning());
    AnswerOnTree(true);
    EXPECT_EQ(W().GameModel().points, 1);
}

/// The real program started in the working folder with the offscreen platform; returns what it
/// wrote to standard error and its exit status (-1 when it had to be stopped).
std::pair<std::string, int> RunProgram() {
    const std::string errorFile = (fs::current_path() / "stderr.txt").string();
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(fd, STDERR_FILENO);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string program = std::string(MORVENIA_GAME_DIR) + "/morvenia";
        ::execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    for (int i = 0; i < 300; ++i) {
        if (::waitpid(pid, &status, WNOHANG) == pid)
            return {ReadBytes(errorFile), WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status)};
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return {ReadBytes(errorFile), -1};
}

class RequiredFileTest : public MainWindowTest, public testing::WithParamInterface<const char*> {};

TEST_P(RequiredFileTest, MissingFileEndsStartUpWithAnErrorNamingIt) {
    const fs::path file = GetParam();
    fs::remove(file);
    const auto [message, status] = RunProgram();
    EXPECT_EQ(status, 1) << message;
    EXPECT_THAT(message, HasSubstr(file.filename().string()));
    EXPECT_THAT(message, HasSubstr((fs::current_path() / file).string())) << "the real path is named too";
}

INSTANTIATE_TEST_SUITE_P(Files, RequiredFileTest,
                         testing::Values("daten/options.cfg", "daten/vesh.db2", "daten/help.txt"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = fs::path(info.param).filename().string();
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });

} // namespace
