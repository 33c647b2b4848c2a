// The menu: its items after start-up, the commands that change settings (stopping a running
// game, storing their keys, check marks and greyed items), the dialogs it opens, the shortcuts,
// the mouse through the bar and the submenus, errors in commands, the texts for translation.

#include "app/MainWindowFixture.h"

#include "data/Options.h"
#include "engine/Game.h"
#include "platform/Exceptions.h"
#include "scores/HighScore.h"
#include "scores/HighScoreStore.h"
#include "sound/Sound.h"
#include "tree/SimpleTree.h"

#include <QActionGroup>
#include <QApplication>
#include <QCoreApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTranslator>

#include <gmock/gmock.h>

#include <set>
#include <string>
#include <string_view>

namespace {

using testing_support::MainWindowTest;

/// The name of the menu or bar that holds `action`.
std::string HolderOf(const QAction* action) {
    // An action can be held by several objects; the first one counts. An action held by none gives
    // an empty name, which equals no parent in the table below, so the test fails with a readable
    // message.
    const QList<QObject*> holders = action->associatedObjects();
    return holders.isEmpty() ? "" : holders.front()->objectName().toStdString();
}

/// A choice among others: checkable, in an exclusive group.
bool IsRadio(const QAction* action) {
    // The group is tested for null before it is asked, because plain check items have none. Both
    // conditions matter: an option such as "Highlight Path" is checkable too, but it must not
    // count as a choice.
    return action->isCheckable() && action->actionGroup() && action->actionGroup()->isExclusive();
}

// One row of what the menu must look like directly after a start with the shipped settings. The
// last test of this file reads the captions a second time, as the source texts handed to the
// translator.
struct ItemCase {
    const char* name;
    const char* parent; // "MainMenu" for the menu bar
    // Compared as a whole, so each space and bracket counts, a trailing space included.
    const char* caption;
    bool checked;
    // True for a member of an exclusive group. Such an item is expected to be checkable as well,
    // whether or not it is checked now.
    bool radio;
    bool enabled;
    // Written as QKeySequence::toString() gives it, for example "Ctrl+N"; empty when the item has
    // no shortcut.
    const char* shortCut;
};

// The shipped settings: all sounds on, Easy, "Select Path", no time limit, column 1,
// "Highlight Path" and "Block Ambigous" on, everything else off.
const ItemCase kMenuAfterStartUp[] = {
    {"MenueDatei", "MainMenu", "File", false, false, true, ""},
    {"MenueNewGame", "MenueDatei", "New Game", false, false, true, "Ctrl+N"},
    {"MenueExit", "MenueDatei", "Quit", false, false, true, "Ctrl+Q"},
    {"MenueLevel1", "MainMenu", "Game", false, false, true, ""},
    {"MenueGameType", "MenueLevel1", "Game Type", false, false, true, ""},
    {"MenueRandom", "MenueGameType", "Select Path", true, true, true, ""},
    {"MenueComplete", "MenueGameType", "Select Item", false, true, true, ""},
    {"MenueZeit", "MenueLevel1", "Time", false, false, true, ""},
    {"MenueNoLimit", "MenueZeit", "No time limit", true, true, true, ""},
    {"MenueTimeMedium", "MenueZeit", "Easy", false, true, true, ""},
    {"MenueTimerHard", "MenueZeit", "Insufficient", false, true, true, ""},
    {"MenueLevel2", "MenueLevel1", "Level", false, false, true, ""},
    {"MenueTutorial", "MenueLevel2", "Tutorial (sneek Mode)", false, true, true, ""},
    {"MenueLow", "MenueLevel2", "Easy (single column", true, true, true, ""},
    {"MenueMedium", "MenueLevel2", "Medium (93 Questions)", false, true, true, ""},
    {"MenueHigh", "MenueLevel2", "Hard(156 Questions)", false, true, true, ""},
    {"MenueSpalten", "MenueLevel1", "(Start-) Column", false, false, true, ""},
    {"MenueReviewLast", "MenueLevel1", "Review Last Game", false, false, true, "Ctrl+L"},
    {"MenueReviewDue", "MenueLevel1", "Review Due", false, false, true, "Ctrl+R"},
    {"MenueProgress", "MenueLevel1", "Progress", false, false, true, "Ctrl+P"},
    {"MenueExport", "MenueDatei", "Export Answers...", false, false, true, ""},
    {"MenueOptions", "MainMenu", "Options", false, false, true, ""},
    {"MenueBlockAmbig", "MenueOptions", "Block Ambigous", true, false, true, ""},
    {"MenueFlashSephonMouseMove", "MenueOptions", "Highlight Path", true, false, true, ""},
    {"MenueLastPath", "MenueOptions", "Last Valid Path", false, false, true, ""},
    {"MenueSoundOn", "MenueOptions", "All Sound on", false, false, true, ""},
    {"MenueSoundOff", "MenueOptions", "All Sound off", false, false, true, ""},
    {"MenueSound_system", "MenueOptions", "Sound: Sytem ", true, false, true, ""},
    {"MenueSound_hit", "MenueOptions", "Sound: Right Answer", true, false, true, ""},
    {"MenueSound_miss", "MenueOptions", "Sound: Error", true, false, true, ""},
    {"Shade1", "MenueOptions", "Shade right display ", false, false, true, ""},
    {"MdifScore", "MenueOptions", "Highsscore: separate Entries", false, false, true, ""},
    {"Convert1", "MenueOptions", "Convert", false, false, true, ""},
    {"MenueReviewMistakes", "MenueOptions", "Review Mistakes After a Game", true, false, true, ""},
    {"MenueAnswerSigns", "MenueOptions", "Answer Signs on the Tree", true, false, true, ""},
    {"MenueRightAnswer", "MenueOptions", "Show the Right Answer", true, false, true, ""},
    {"MenueHilfe", "MainMenu", "Help", false, false, true, ""},
    {"MenueDoku", "MenueHilfe", "Documentation", false, false, true, "F1"},
    {"MenueInfo", "MenueHilfe", "About", false, false, true, ""},
    {"MenueHighScores", "MenueHilfe", "HighScores", false, false, true, ""},
    {"ShowIntri1", "MenueHilfe", "Intro", false, false, true, ""},
};

// The entries of the Options menu that carry out a command and hold no state. The start-up test
// expects every other entry of that menu in its table to be checkable, so a new plain command
// there has to be named here too.
const std::set<std::string> kOptionsCommands = {"MenueSoundOn", "MenueSoundOff", "Convert1"};

// Checks each row of the table by name, then the order of the titles and of the Game menu by
// position. The table's own order plays no part: "Export Answers..." stands far from the other
// File rows.
TEST_F(MainWindowTest, MenuItemsAfterStartUp) {
    Start();
    const auto* bar = W().findChild<QMenuBar*>("MainMenu");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->actions().size(), 4);
    for (const ItemCase& c : kMenuAfterStartUp) {
        SCOPED_TRACE(c.name);
        QAction* item = Action(c.name);
        // For an entry that opens a submenu this is the menu it sits in, not the one it opens:
        // "MenueZeit" is held by "MenueLevel1".
        EXPECT_EQ(HolderOf(item), c.parent);
        EXPECT_EQ(item->text().toStdString(), c.caption);
        EXPECT_EQ(item->isChecked(), c.checked);
        EXPECT_EQ(IsRadio(item), c.radio);
        EXPECT_EQ(item->isEnabled(), c.enabled);
        EXPECT_EQ(item->shortcut().toString().toStdString(), c.shortCut);
        // The options are check items, whether on or off now; the commands among them are not.
        const bool option = std::string(c.parent) == "MenueOptions" && !kOptionsCommands.count(c.name);
        // Worked through: "MenueLow" is checkable as a radio item, "MenueSound_hit" as an option,
        // while "MenueSoundOn" is in the Options menu but listed as a command, so it must not be
        // checkable.
        EXPECT_EQ(item->isCheckable(), c.radio || option);
    }
    // The order of the bar's titles and of every submenu is the design's.
    std::vector<std::string> order;
    for (const QAction* title : bar->actions())
        order.push_back(title->objectName().toStdString());
    EXPECT_THAT(order, testing::ElementsAre("MenueDatei", "MenueLevel1", "MenueOptions", "MenueHilfe"));
    std::vector<std::string> game;
    for (const QAction* item : Action("MenueLevel1")->menu()->actions())
        game.push_back(item->objectName().toStdString());
    EXPECT_THAT(game, testing::ElementsAre("MenueGameType", "MenueZeit", "MenueLevel2", "MenueSpalten",
                                           "MenueReviewLast", "MenueReviewDue", "MenueProgress"));
}

// A command that picks one choice of a group: the item to trigger, the option key it writes and
// the number expected there afterwards.
struct SettingCommand {
    const char* item;
    const char* key;
    // The levels start below zero: Tutorial is -1, Easy 0, Medium 1 and Hard 2.
    int stored;
    const char* typeCaption; // nullptr: the command shows no mode caption
    // Null together with typeCaption; the test looks only at typeCaption to decide which case it
    // has.
    const char* levelCaption;
};

class SettingCommandTest : public MainWindowTest, public testing::WithParamInterface<SettingCommand> {};

// Some rows trigger the item that is checked already, such as "MenueRandom" and "MenueLow". Qt
// leaves the checked action of an exclusive group checked and still emits triggered(), so choosing
// the current setting again must stop the game like any other choice.
TEST_P(SettingCommandTest, StopsTheRunningGameStoresItsKeyAndChecksItsItem) {
    const SettingCommand c = GetParam();
    Start();
    StartNewGame();
    // Without a running game the later check that the command stopped it would pass for nothing.
    ASSERT_TRUE(W().GameModel().IsRunning());
    // Taken while the first question is on the panel, as the picture to compare with after the
    // command.
    const QImage questionBefore = SurfaceOf(Part<QWidget>("PBWanted"));

    QAction* item = Action(c.item);
    item->trigger();

    EXPECT_FALSE(W().GameModel().IsRunning());
    EXPECT_EQ(AppOptions->GetInt(c.key), c.stored);
    EXPECT_TRUE(item->isChecked());
    // Counting the whole group also catches a former choice that kept its check beside the new
    // one.
    int checkedInGroup = 0;
    for (const QAction* choice : item->actionGroup()->actions())
        checkedInGroup += choice->isChecked() ? 1 : 0;
    EXPECT_EQ(checkedInGroup, 1);

    // This picture has to be taken before ShowWanted() is called below, since that call draws over
    // the panel. Taken later, it would be compared with itself.
    const QImage questionAfter = SurfaceOf(Part<QWidget>("PBWanted"));
    if (c.typeCaption) {
        // The question panel shows the new mode: exactly what the caption call draws.
        W().ShowWanted(c.typeCaption, c.levelCaption, "");
        EXPECT_EQ(questionAfter, SurfaceOf(Part<QWidget>("PBWanted")));
        // Makes sure the panel changed at all; equal pictures alone could also mean that the
        // question was still standing there.
        EXPECT_NE(questionAfter, questionBefore);
    } else {
        // A time command stops the game but leaves the last question drawn.
        EXPECT_EQ(questionAfter, questionBefore);
    }
}

// Every row runs in a fixture of its own, from the shipped settings. That is why a game type row
// expects "Level Easy" and a level row expects "Select Path": the other half of the caption is the
// default. The item names serve as test names, which works because they hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(
    Commands, SettingCommandTest,
    testing::Values(SettingCommand{"MenueComplete", "gametype", 1, "Select Item", "Level Easy"},
                    SettingCommand{"MenueRandom", "gametype", 0, "Select Path", "Level Easy"},
                    SettingCommand{"MenueTutorial", "level", -1, "Select Path", "Tutorial"},
                    SettingCommand{"MenueLow", "level", 0, "Select Path", "Level Easy"},
                    SettingCommand{"MenueMedium", "level", 1, "Select Path", "Level Medium"},
                    SettingCommand{"MenueHigh", "level", 2, "Select Path", "Level Hard"},
                    SettingCommand{"MenueNoLimit", "time", 0, nullptr, nullptr},
                    SettingCommand{"MenueTimeMedium", "time", 1, nullptr, nullptr},
                    SettingCommand{"MenueTimerHard", "time", 2, nullptr, nullptr}),
    [](const testing::TestParamInfo<SettingCommand>& info) { return std::string(info.param.item); });

TEST_F(MainWindowTest, ColumnCommandStoresTheColumnAndMovesTheCheckOpeningTheSubmenuDoesNothing) {
    Start();
    StartNewGame();

    QMenu* columns = Action("MenueSpalten")->menu();
    // popup() returns at once, unlike exec(), so the test can go on and close the submenu itself.
    columns->popup(QPoint(0, 0));
    ProcessEvents();
    columns->hide();
    // Looking at the columns is no choice: the game, the start column and the check stay as they
    // were.
    EXPECT_TRUE(W().GameModel().IsRunning());
    EXPECT_EQ(W().GameModel().GetStartColumn(), 1);
    EXPECT_TRUE(ColumnItems().at(0)->isChecked());

    // The list counts from 0 and the columns from 1, so entry 4 is column 5, the number expected
    // in the game and in the stored option.
    ColumnItems().at(4)->trigger();
    EXPECT_FALSE(W().GameModel().IsRunning());
    EXPECT_EQ(W().GameModel().GetStartColumn(), 5);
    EXPECT_EQ(AppOptions->GetInt("startcol"), 5);
    const QList<QAction*> items = ColumnItems();
    // Goes through all columns, so that column 1 must have lost its check as well.
    for (int i = 0; i < items.size(); ++i)
        EXPECT_EQ(items.at(i)->isChecked(), i == 4) << i;
}

// The stored number is a sum with 1 for miss, 2 for hit and 4 for system. The steps below give 0,
// 2, 3, 7 and 5, and "All Sound on" brings 7 back.
TEST_F(MainWindowTest, SoundCommandsStoreTheSumOfTheGroupsThatSound) {
    Start();
    Action("MenueSoundOff")->trigger();
    EXPECT_EQ(AppOptions->GetInt("sound"), 0);
    EXPECT_FALSE(Action("MenueSound_system")->isChecked());
    EXPECT_FALSE(Action("MenueSound_hit")->isChecked());
    EXPECT_FALSE(Action("MenueSound_miss")->isChecked());

    // From silence a single group comes on alone: the value is the hit group's 2, and the other
    // groups stay off.
    Action("MenueSound_hit")->trigger();
    EXPECT_EQ(AppOptions->GetInt("sound"), 2);
    EXPECT_TRUE(Action("MenueSound_hit")->isChecked());
    Action("MenueSound_miss")->trigger();
    EXPECT_EQ(AppOptions->GetInt("sound"), 3);
    Action("MenueSound_system")->trigger();
    EXPECT_EQ(AppOptions->GetInt("sound"), 7);
    // The second trigger takes the hit group out again: 7 - 2 = 5, leaving system and miss.
    Action("MenueSound_hit")->trigger();
    EXPECT_EQ(AppOptions->GetInt("sound"), 5);

    Action("MenueSoundOn")->trigger();
    EXPECT_EQ(AppOptions->GetInt("sound"), 7);
    // These flags say what is silent, the reverse of the check marks, so all of them must be false
    // when everything sounds.
    EXPECT_FALSE(W().Sounds().systemOff || W().Sounds().hitOff || W().Sounds().missOff);
}

// An option that is simply on or off, with the key that stores it as 1 or 0.
struct ToggleCase {
    const char* item;
    const char* key;
};

class ToggleCommandTest : public MainWindowTest, public testing::WithParamInterface<ToggleCase> {};

// Triggers twice, so each option is seen going both ways whatever its default. "Shade1" goes from
// 0 to 1 and back, "MenueBlockAmbig" from 1 to 0 and back.
TEST_P(ToggleCommandTest, FlipsItsCheckAndStoredValue) {
    const ToggleCase c = GetParam();
    Start();
    QAction* item = Action(c.item);
    const bool before = item->isChecked();
    const int storedBefore = AppOptions->GetInt(c.key);

    item->trigger();
    EXPECT_EQ(item->isChecked(), !before);
    // An item that was on must now be stored as 0, one that was off as 1.
    EXPECT_EQ(AppOptions->GetInt(c.key), before ? 0 : 1);
    item->trigger();
    EXPECT_EQ(item->isChecked(), before);
    EXPECT_EQ(AppOptions->GetInt(c.key), storedBefore);
}

INSTANTIATE_TEST_SUITE_P(Options, ToggleCommandTest,
                         testing::Values(ToggleCase{"MenueBlockAmbig", "dblock"},
                                         ToggleCase{"MenueFlashSephonMouseMove", "highlight"},
                                         ToggleCase{"Shade1", "shade"}, ToggleCase{"MdifScore", "diffScore"}),
                         [](const testing::TestParamInfo<ToggleCase>& info) {
                             return std::string(info.param.item);
                         });

// The tree keeps a flag of its own beside the stored option, and the command has to change it at
// once, without a new game or a restart.
TEST_F(MainWindowTest, BlockAmbigousReachesTheTree) {
    Start();
    ASSERT_TRUE(W().Tree().blockAmbiguous);
    Action("MenueBlockAmbig")->trigger();
    EXPECT_FALSE(W().Tree().blockAmbiguous);
}

TEST_F(MainWindowTest, LastValidPathIsKeptOnlyInMemoryAndGreyedWithoutHighlightPath) {
    // Set before Start(), because the value is read only while the program starts.
    SetStoredOption("lastpath", "1");
    Start();
    ASSERT_TRUE(Action("MenueLastPath")->isChecked());
    ASSERT_TRUE(Action("MenueLastPath")->isEnabled());

    // Switching "Highlight Path" off greys the dependent item but must not clear it, so the
    // player's choice is there again when the highlight returns.
    Action("MenueFlashSephonMouseMove")->trigger();
    EXPECT_FALSE(Action("MenueLastPath")->isEnabled());
    EXPECT_TRUE(Action("MenueLastPath")->isChecked());
    EXPECT_TRUE(Action("MenueLastPath")->isChecked()) << "still on, though it cannot be changed";
    Action("MenueFlashSephonMouseMove")->trigger();
    EXPECT_TRUE(Action("MenueLastPath")->isEnabled());

    // Possible only now that the item is enabled again; triggering a greyed action does nothing.
    Action("MenueLastPath")->trigger();
    EXPECT_FALSE(Action("MenueLastPath")->isChecked());
    // The settings are written at quit, so the stored value is looked at afterwards. It is still
    // "1" although the item was switched off.
    Quit();
    EXPECT_EQ(StoredOption("lastpath"), "1") << "\"lastpath\" is read at start only";
}

// The two game types swap what can be used: "Select Item" enables the table and greys the path
// highlight, "Select Path" does the reverse.
TEST_F(MainWindowTest, SelectItemGreysHighlightPathKeepingItsCheckAndValue) {
    Start();
    Action("MenueComplete")->trigger();
    EXPECT_FALSE(Action("MenueFlashSephonMouseMove")->isEnabled());
    EXPECT_TRUE(Action("MenueFlashSephonMouseMove")->isChecked());
    // Greying must not write the option, otherwise the highlight would be lost on the way back to
    // "Select Path".
    EXPECT_EQ(AppOptions->GetInt("highlight"), 1);
    EXPECT_TRUE(TableBox()->isEnabled());

    Action("MenueRandom")->trigger();
    EXPECT_TRUE(Action("MenueFlashSephonMouseMove")->isEnabled());
    EXPECT_FALSE(TableBox()->isEnabled());
}

TEST_F(MainWindowTest, SeparateEntriesCanBeChangedOnlyAtEasy) {
    Start();
    // Easy comes last on purpose of the check: the game starts at Easy, so only a return from
    // another level shows that the item is enabled again.
    const std::pair<const char*, bool> levels[] = {
        {"MenueTutorial", false}, {"MenueMedium", false}, {"MenueHigh", false}, {"MenueLow", true}};
    for (auto [level, enabled] : levels) {
        Action(level)->trigger();
        EXPECT_EQ(Action("MdifScore")->isEnabled(), enabled) << level;
    }
}

// No game is started here: the bar and the clock follow the menu commands alone.
TEST_F(MainWindowTest, TimeBarAndClockFollowTimeModeAndTutorial) {
    Start();
    Action("MenueTimerHard")->trigger();
    // isHidden() asks whether the bar itself was hidden, and does not depend on whether the window
    // around it is on screen.
    EXPECT_FALSE(Part<TimeBar>("ProgressBarR")->isHidden());
    EXPECT_TRUE(Part<QTimer>("Timer1")->isActive());
    Action("MenueNoLimit")->trigger();
    EXPECT_TRUE(Part<TimeBar>("ProgressBarR")->isHidden());
    EXPECT_FALSE(Part<QTimer>("Timer1")->isActive());

    // In Tutorial every option command switches the clock on and hides the bar, whatever the
    // time menu shows.
    Action("MenueTimeMedium")->trigger();
    // The time mode chosen just before would show the bar; Tutorial has to win over it.
    Action("MenueTutorial")->trigger();
    EXPECT_TRUE(Part<TimeBar>("ProgressBarR")->isHidden());
    EXPECT_TRUE(Part<QTimer>("Timer1")->isActive());
    // Tutorial overrides the time mode without changing it, so the player's choice stays checked.
    EXPECT_TRUE(Action("MenueTimeMedium")->isChecked());
}

TEST_F(MainWindowTest, HighScoresInTutorialOpenTheEasyTables) {
    Start();
    Action("MenueTutorial")->trigger();

    Action("MenueHighScores")->trigger();

    EXPECT_THAT(dialogs, testing::ElementsAre("FHighScore"));
    // Tutorial is level -1, and the dialog is expected to show level 0 instead.
    EXPECT_EQ(FHighScore->Store().level, 0);
    EXPECT_EQ(HighScoreText("LLevel"), "Level Easy");
    // isVisibleTo() tells whether the field would show along with its dialog, so the answer still
    // means something when the dialog is not on screen.
    EXPECT_FALSE(HighScoreNameField()->isVisibleTo(FHighScore)) << "no new score to name";
}

TEST_F(MainWindowTest, HelpCommandsOpenTheirWindowsModally) {
    Start();
    Action("MenueDoku")->trigger();
    Action("MenueInfo")->trigger();
    // The list keeps the order of opening, so this also shows that each command opened its own
    // window and nothing more.
    EXPECT_THAT(dialogs, testing::ElementsAre("Form2", "FormAbout"));
}

/// Everything the menu shows.
std::string MenuState(const QWidget& window) {
    // One entry for each action below the window, with + or - for checked and e or d for enabled
    // or disabled: "MenueLow+e;" is a checked item that can be chosen. Comparing two such strings
    // finds a change in any item without naming it.
    std::string state;
    for (const QAction* item : window.findChildren<QAction*>()) {
        state += item->objectName().toStdString() + (item->isChecked() ? "+" : "-") +
                 (item->isEnabled() ? "e" : "d") + ";";
    }
    return state;
}

TEST_F(MainWindowTest, ConvertDoesNothing) {
    Start();
    // A running game is needed to notice a command that stops it, as the setting commands do.
    StartNewGame();
    const std::string before = MenuState(W());
    std::vector<int> storedBefore;
    // The menu does not show everything that is stored, so the options are compared by value too.
    for (const char* key : {"level", "gametype", "time", "startcol", "sound", "highlight", "dblock", "shade"})
        storedBefore.push_back(AppOptions->GetInt(key));

    Action("Convert1")->trigger();

    EXPECT_EQ(MenuState(W()), before);
    std::vector<int> storedAfter;
    for (const char* key : {"level", "gametype", "time", "startcol", "sound", "highlight", "dblock", "shade"})
        storedAfter.push_back(AppOptions->GetInt(key));
    EXPECT_EQ(storedAfter, storedBefore);
    EXPECT_TRUE(W().GameModel().IsRunning());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MainWindowTest, ShortcutsStartAGameOpenTheDocumentationAndQuit) {
    Start();
    QWidget* window = &W();
    // Shortcuts reach only the active window, so it is activated before the first key and again
    // after each window that may have taken the keys.
    window->activateWindow();
    ProcessEvents();

    // The progress window opens beside the main window and does not block it, which is why the
    // test can go on to the next shortcut.
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    EXPECT_NE(W().Progress(), nullptr);
    window->activateWindow();
    ProcessEvents();
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(W().GameModel().IsRunning());
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_THAT(dialogs, testing::ElementsAre("Form2"));
    // The window manager gives the main window the focus back when the dialog closes.
    window->activateWindow();
    ProcessEvents();
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    // The settings object is gone once the program has quit, so a null pointer shows that Ctrl+Q
    // went all the way through, even with a game running.
    EXPECT_EQ(AppOptions, nullptr);
}

TEST_F(MainWindowTest, TheMainWindowTakesTheKeysAgainOnceADialogCloses) {
    Start();
    QWidget* window = &W();
    window->activateWindow();
    // Activation is carried out by the window system some time after the request, so the test
    // waits for it, up to two seconds.
    ASSERT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000));

    // The dialog is active while it runs; Escape closes it.
    bool dialogActive = false;
    // Called while the dialog is open. It has to close the dialog, because the key press that
    // opened it does not return before that.
    onDialog = [&dialogActive](QDialog& dialog) {
        dialogActive = QApplication::activeModalWidget() == &dialog && dialog.isVisible();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_THAT(dialogs, testing::ElementsAre("Form2"));
    EXPECT_TRUE(dialogActive);

    // Nobody gives the main window the focus back here (no window manager): it takes it itself.
    EXPECT_TRUE(QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 2000));
    // Keys go to the widget with the focus, as they would from a keyboard; focusWidget() is null
    // when no widget has it, and the window takes the key then.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_N,
                    Qt::ControlModifier);
    EXPECT_TRUE(W().GameModel().IsRunning());
}

/// Clicks `item` of `menu` (the bar, or a menu opening) with the mouse, as the player does.
template <typename Menu> void ClickItem(Menu* menu, QAction* item) {
    // A submenu opens after the style's short delay.
    ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, 2000))
        << menu->objectName().toStdString() << " is not open";
    // The bar and the menus both offer actionGeometry(), in their own coordinates, which is what
    // mouseClick() expects. An item that is not laid out in this menu has an empty rectangle. A
    // failed assertion leaves only this function; the calling test runs on.
    const QRect place = menu->actionGeometry(item);
    ASSERT_FALSE(place.isEmpty()) << item->objectName().toStdString();
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, place.center());
    QCoreApplication::processEvents();
}

TEST_F(MainWindowTest, TheMouseChoosesThroughTheBarAndTheSubmenus) {
    Start();
    W().activateWindow();
    ProcessEvents();
    auto* bar = W().findChild<QMenuBar*>("MainMenu");
    ASSERT_NE(bar, nullptr);
    QMenu* game = Action("MenueLevel1")->menu();
    QMenu* level = Action("MenueLevel2")->menu();
    QMenu* options = Action("MenueOptions")->menu();

    // The action clicked is the title that stands for the submenu in its parent. Each click opens
    // the menu that the next call waits for.
    ClickItem(bar, game->menuAction());
    ClickItem(game, level->menuAction());
    ClickItem(level, Action("MenueHigh"));
    // Reads the level from the game itself, so the click must have had its effect and not only
    // moved the check.
    EXPECT_EQ(W().GameModel().GetLevel(), 2);
    EXPECT_TRUE(Action("MenueHigh")->isChecked());
    EXPECT_FALSE(Action("MenueLow")->isChecked());
    EXPECT_FALSE(level->isVisible()) << "the menus close after a choice";

    ClickItem(bar, options->menuAction());
    ClickItem(options, Action("Shade1"));
    EXPECT_TRUE(Action("Shade1")->isChecked());
    EXPECT_EQ(AppOptions->GetInt("shade"), 1);

    // Separate entries are an Easy setting: at Hard its item is grey and a click does nothing.
    ClickItem(bar, options->menuAction());
    ClickItem(options, Action("MdifScore"));
    EXPECT_FALSE(Action("MdifScore")->isChecked());
    EXPECT_EQ(AppOptions->GetInt("diffScore"), 0);
    // Triggered directly as well, so that the result does not rest on where the mouse hit.
    Action("MdifScore")->trigger();
    EXPECT_FALSE(Action("MdifScore")->isChecked());
    EXPECT_EQ(AppOptions->GetInt("diffScore"), 0);
    // The click on the greyed item chose nothing, so the menu may still be open and is closed
    // here.
    options->hide();
}

TEST_F(MainWindowTest, AnErrorInACommandIsShownAndTheGameCarriesOn) {
    Start();
    // Thrown while the command is being carried out. It has to be caught on the way, with its text
    // put among the errors, and must not reach the test.
    onDialog = [](QDialog&) { throw Exception("the high scores cannot be shown"); };
    Action("MenueHighScores")->trigger();
    EXPECT_THAT(errors, testing::ElementsAre("the high scores cannot be shown"));

    // Without this the next dialog would throw too.
    onDialog = nullptr;
    Action("MenueNewGame")->trigger();
    EXPECT_TRUE(W().GameModel().IsRunning());
}

/// Marks every text it is asked for in the main window's context.
class MarkingTranslator : public QTranslator {
public:
    // Only the main window's context is answered. A null string tells Qt that there is no
    // translation here, so other texts stay as they are.
    QString translate(const char* context, const char* sourceText, const char*, int) const override {
        return std::string_view(context) == "TFormMain" ? "<" + QString::fromUtf8(sourceText) + ">"
                                                        : QString();
    }
    // A translator counts as empty until it has loaded a file, and Qt does not accept installing
    // an empty one as a success. This one makes up its texts and loads nothing.
    bool isEmpty() const override { return false; }
};

TEST_F(MainWindowTest, EveryCaptionIsTranslatedFromTheTextShownToday) {
    MarkingTranslator translator;
    // Installed before Start(), because the captions are looked up while the window is being set
    // up.
    QCoreApplication::installTranslator(&translator);
    Start();
    // The actions keep the texts they were given at start, so the marks are still there to be
    // checked after the translator is gone.
    QCoreApplication::removeTranslator(&translator);
    // "File" must now read "<File>". A caption set without translation would lack the marks, and
    // one looked up under another source text would differ between them.
    for (const ItemCase& c : kMenuAfterStartUp)
        EXPECT_EQ(Action(c.name)->text().toStdString(), "<" + std::string(c.caption) + ">") << c.name;
}

} // namespace
