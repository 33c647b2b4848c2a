// The menu: its items after start-up, the commands that change settings (stopping a running
// game, storing their keys, check marks and greyed items), the dialogs it opens, the shortcuts.

#include "app/MainWindowFixture.h"

#include "data/Options.h"
#include "engine/Game.h"
#include "scores/HighScore.h"
#include "scores/HighScoreStore.h"
#include "sound/Sound.h"
#include "tree/SimpleTree.h"

#include <QTest>

#include <gmock/gmock.h>

namespace {

using testing_support::MainWindowTest;

TMenuItem* FindItem(TMenuItem* parent, const std::string& name) {
    for (int i = 0; i < parent->Count(); ++i) {
        TMenuItem* item = parent->Items(i);
        if (item->Name() == name)
            return item;
        if (TMenuItem* found = FindItem(item, name))
            return found;
    }
    return nullptr;
}

struct ItemCase {
    const char* name;
    const char* parent; // "" for the menu bar
    const char* caption;
    bool checked;
    bool radio;
    bool enabled;
    const char* shortCut;
};

// The shipped settings: all sounds on, Easy, "Select Path", no time limit, column 1,
// "Highlight Path" and "Block Ambigous" on, everything else off.
const ItemCase kMenuAfterStartUp[] = {
    {"MenueDatei", "", "File", false, false, true, ""},
    {"MenueNewGame", "MenueDatei", "New Game", false, false, true, "Ctrl+N"},
    {"MenueExit", "MenueDatei", "Quit", false, false, true, "Ctrl+Q"},
    {"MenueLevel1", "", "Game", false, false, true, ""},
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
    {"MenueOptions", "", "Options", false, false, true, ""},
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
    {"MenueHilfe", "", "Help", false, false, true, ""},
    {"MenueDoku", "MenueHilfe", "Documentation", false, false, true, "F1"},
    {"MenueInfo", "MenueHilfe", "About", false, false, true, ""},
    {"MenueHighScores", "MenueHilfe", "HighScores", false, false, true, ""},
    {"ShowIntri1", "MenueHilfe", "Intro", false, false, true, ""},
};

TEST_F(MainWindowTest, MenuItemsAfterStartUp) {
    Start();
    TMenuItem* bar = W().MainMenu->Items();
    EXPECT_EQ(bar->Count(), 4);
    for (const ItemCase& c : kMenuAfterStartUp) {
        SCOPED_TRACE(c.name);
        TMenuItem* item = FindItem(bar, c.name);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->Parent()->Name(), c.parent);
        EXPECT_EQ(item->Caption(), c.caption);
        EXPECT_EQ(item->Checked(), c.checked);
        EXPECT_EQ(item->RadioItem(), c.radio);
        EXPECT_EQ(item->Enabled(), c.enabled);
        EXPECT_EQ(item->ShortCut(), c.shortCut);
    }
    // The order of the bar's titles and of every submenu is the design's.
    std::vector<std::string> order;
    for (int i = 0; i < bar->Count(); ++i)
        order.push_back(bar->Items(i)->Name());
    EXPECT_THAT(order, testing::ElementsAre("MenueDatei", "MenueLevel1", "MenueOptions", "MenueHilfe"));
}

struct SettingCommand {
    const char* item;
    const char* key;
    int stored;
    const char* typeCaption; // nullptr: the command shows no mode caption
    const char* levelCaption;
};

class SettingCommandTest : public MainWindowTest, public testing::WithParamInterface<SettingCommand> {};

TEST_P(SettingCommandTest, StopsTheRunningGameStoresItsKeyAndChecksItsItem) {
    const SettingCommand c = GetParam();
    Start();
    W().FormButton1_dwn(W().ImageFalke);
    ASSERT_TRUE(W().game->IsRunning());
    const QImage questionBefore = SurfaceOf(W().PBWanted);

    TMenuItem* item = FindItem(W().MainMenu->Items(), c.item);
    item->Click();

    EXPECT_FALSE(W().game->IsRunning());
    EXPECT_EQ(AppOptions->GetInt(c.key), c.stored);
    EXPECT_TRUE(item->Checked());
    int checkedInGroup = 0;
    for (int i = 0; i < item->Parent()->Count(); ++i)
        checkedInGroup += item->Parent()->Items(i)->Checked() ? 1 : 0;
    EXPECT_EQ(checkedInGroup, 1);

    const QImage questionAfter = SurfaceOf(W().PBWanted);
    if (c.typeCaption) {
        // The question panel shows the new mode: exactly what the caption call draws.
        W().ShowWanted(c.typeCaption, c.levelCaption, "");
        EXPECT_EQ(questionAfter, SurfaceOf(W().PBWanted));
        EXPECT_NE(questionAfter, questionBefore);
    } else {
        EXPECT_EQ(questionAfter, questionBefore);
    }
}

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
    W().FormButton1_dwn(W().ImageFalke);

    W().MenueSpalten->Click();
    EXPECT_TRUE(W().game->IsRunning());
    EXPECT_EQ(W().game->GetStartColumn(), 1);
    EXPECT_TRUE(W().MenueSpalten->Items(0)->Checked());

    W().MenueSpalten->Items(4)->Click();
    EXPECT_FALSE(W().game->IsRunning());
    EXPECT_EQ(W().game->GetStartColumn(), 5);
    EXPECT_EQ(AppOptions->GetInt("startcol"), 5);
    for (int i = 0; i < W().MenueSpalten->Count(); ++i)
        EXPECT_EQ(W().MenueSpalten->Items(i)->Checked(), i == 4) << i;
}

TEST_F(MainWindowTest, SoundCommandsStoreTheSumOfTheGroupsThatSound) {
    Start();
    W().MenueSoundOff->Click();
    EXPECT_EQ(AppOptions->GetInt("sound"), 0);
    EXPECT_FALSE(W().MenueSound_system->Checked());
    EXPECT_FALSE(W().MenueSound_hit->Checked());
    EXPECT_FALSE(W().MenueSound_miss->Checked());

    W().MenueSound_hit->Click();
    EXPECT_EQ(AppOptions->GetInt("sound"), 2);
    EXPECT_TRUE(W().MenueSound_hit->Checked());
    W().MenueSound_miss->Click();
    EXPECT_EQ(AppOptions->GetInt("sound"), 3);
    W().MenueSound_system->Click();
    EXPECT_EQ(AppOptions->GetInt("sound"), 7);
    W().MenueSound_hit->Click();
    EXPECT_EQ(AppOptions->GetInt("sound"), 5);

    W().MenueSoundOn->Click();
    EXPECT_EQ(AppOptions->GetInt("sound"), 7);
    EXPECT_FALSE(W().sound->systemOff || W().sound->hitOff || W().sound->missOff);
}

struct ToggleCase {
    const char* item;
    const char* key;
};

class ToggleCommandTest : public MainWindowTest, public testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleCommandTest, FlipsItsCheckAndStoredValue) {
    const ToggleCase c = GetParam();
    Start();
    TMenuItem* item = FindItem(W().MainMenu->Items(), c.item);
    const bool before = item->Checked();
    const int storedBefore = AppOptions->GetInt(c.key);

    item->Click();
    EXPECT_EQ(item->Checked(), !before);
    EXPECT_EQ(AppOptions->GetInt(c.key), before ? 0 : 1);
    item->Click();
    EXPECT_EQ(item->Checked(), before);
    EXPECT_EQ(AppOptions->GetInt(c.key), storedBefore);
}

INSTANTIATE_TEST_SUITE_P(Options, ToggleCommandTest,
                         testing::Values(ToggleCase{"MenueBlockAmbig", "dblock"},
                                         ToggleCase{"MenueFlashSephonMouseMove", "highlight"},
                                         ToggleCase{"Shade1", "shade"}, ToggleCase{"MdifScore", "diffScore"}),
                         [](const testing::TestParamInfo<ToggleCase>& info) {
                             return std::string(info.param.item);
                         });

TEST_F(MainWindowTest, BlockAmbigousReachesTheTree) {
    Start();
    ASSERT_TRUE(W().tree->blockAmbiguous);
    W().MenueBlockAmbig->Click();
    EXPECT_FALSE(W().tree->blockAmbiguous);
}

TEST_F(MainWindowTest, LastValidPathIsKeptOnlyInMemoryAndGreyedWithoutHighlightPath) {
    SetStoredOption("lastpath", "1");
    Start();
    ASSERT_TRUE(W().MenueLastPath->Checked());
    ASSERT_TRUE(W().MenueLastPath->Enabled());

    W().MenueFlashSephonMouseMove->Click();
    EXPECT_FALSE(W().MenueLastPath->Enabled());
    EXPECT_TRUE(W().MenueLastPath->Checked());
    EXPECT_TRUE(W().lastValidPath);
    W().MenueFlashSephonMouseMove->Click();
    EXPECT_TRUE(W().MenueLastPath->Enabled());

    W().MenueLastPath->Click();
    EXPECT_FALSE(W().lastValidPath);
    EXPECT_FALSE(W().MenueLastPath->Checked());
    Quit();
    EXPECT_EQ(StoredOption("lastpath"), "1") << "\"lastpath\" is read at start only";
}

TEST_F(MainWindowTest, SelectItemGreysHighlightPathKeepingItsCheckAndValue) {
    Start();
    W().MenueComplete->Click();
    EXPECT_FALSE(W().MenueFlashSephonMouseMove->Enabled());
    EXPECT_TRUE(W().MenueFlashSephonMouseMove->Checked());
    EXPECT_EQ(AppOptions->GetInt("highlight"), 1);
    EXPECT_TRUE(W().PBWantedT1->Enabled());

    W().MenueRandom->Click();
    EXPECT_TRUE(W().MenueFlashSephonMouseMove->Enabled());
    EXPECT_FALSE(W().PBWantedT1->Enabled());
}

TEST_F(MainWindowTest, SeparateEntriesCanBeChangedOnlyAtEasy) {
    Start();
    const std::pair<TMenuItem*, bool> levels[] = {
        {W().MenueTutorial, false}, {W().MenueMedium, false}, {W().MenueHigh, false}, {W().MenueLow, true}};
    for (auto [level, enabled] : levels) {
        level->Click();
        EXPECT_EQ(W().MdifScore->Enabled(), enabled) << level->Name();
    }
}

TEST_F(MainWindowTest, TimeBarAndClockFollowTimeModeAndTutorial) {
    Start();
    W().MenueTimerHard->Click();
    EXPECT_TRUE(W().ProgressBarR->Visible());
    EXPECT_TRUE(W().Timer1->Enabled());
    W().MenueNoLimit->Click();
    EXPECT_FALSE(W().ProgressBarR->Visible());
    EXPECT_FALSE(W().Timer1->Enabled());

    // In Tutorial every option command switches the clock on and hides the bar, whatever the
    // time menu shows.
    W().MenueTimeMedium->Click();
    W().MenueTutorial->Click();
    EXPECT_FALSE(W().ProgressBarR->Visible());
    EXPECT_TRUE(W().Timer1->Enabled());
    EXPECT_TRUE(W().MenueTimeMedium->Checked());
}

TEST_F(MainWindowTest, HighScoresInTutorialOpenTheEasyTables) {
    Start();
    W().MenueTutorial->Click();

    W().MenueHighScores->Click();

    EXPECT_THAT(dialogs, testing::ElementsAre("FHighScore"));
    EXPECT_EQ(FHighScore->Store().level, 0);
    EXPECT_EQ(HighScoreText("LLevel"), "Level Easy");
    EXPECT_FALSE(HighScoreNameField()->isVisibleTo(FHighScore)) << "no new score to name";
}

TEST_F(MainWindowTest, HelpCommandsOpenTheirWindowsModally) {
    Start();
    W().MenueDoku->Click();
    W().MenueInfo->Click();
    EXPECT_THAT(dialogs, testing::ElementsAre("Form2", "FormAbout"));
}

/// Everything the menu shows and the settings store holds.
std::string MenuAndSettings(TMenuItem* item) {
    std::string state = item->Name() + (item->Checked() ? "+" : "-") + (item->Enabled() ? "e" : "d") + ";";
    for (int i = 0; i < item->Count(); ++i)
        state += MenuAndSettings(item->Items(i));
    return state;
}

TEST_F(MainWindowTest, ConvertDoesNothing) {
    Start();
    W().FormButton1_dwn(W().ImageFalke);
    const std::string before = MenuAndSettings(W().MainMenu->Items());
    std::vector<int> storedBefore;
    for (const char* key : {"level", "gametype", "time", "startcol", "sound", "highlight", "dblock", "shade"})
        storedBefore.push_back(AppOptions->GetInt(key));

    W().Convert1->Click();

    EXPECT_EQ(MenuAndSettings(W().MainMenu->Items()), before);
    std::vector<int> storedAfter;
    for (const char* key : {"level", "gametype", "time", "startcol", "sound", "highlight", "dblock", "shade"})
        storedAfter.push_back(AppOptions->GetInt(key));
    EXPECT_EQ(storedAfter, storedBefore);
    EXPECT_TRUE(W().game->IsRunning());
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(MainWindowTest, ShortcutsStartAGameOpenTheDocumentationAndQuit) {
    Start();
    QWidget* window = W().Widget();
    window->activateWindow();
    ProcessEvents();

    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    EXPECT_TRUE(W().game->IsRunning());
    QTest::keyClick(window, Qt::Key_F1);
    EXPECT_THAT(dialogs, testing::ElementsAre("Form2"));
    // The window manager gives the main window the focus back when the dialog closes.
    window->activateWindow();
    ProcessEvents();
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(AppOptions, nullptr);
}

} // namespace
