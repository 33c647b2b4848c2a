/*
 * Builds the main window's menu bar and carries out what its items ask for. CreateMenu must run
 * first, because AddColumnItem and ApplySettings use the menus, actions and groups it makes. A
 * click passes through gui::Fire to a handler, which changes a value where it lives (the game, the
 * sound, the tree or the window) and then usually calls ApplySettings. That method copies these
 * values back into check marks, enabled states, the clock and the stored options, so the menu
 * items themselves hold no settings.
 */
#include "app/FormMain.h"
#include "app/Startup.h"

#include "data/Options.h"
#include "data/Strlistlib.h"
#include "data/VeshDBase.h"
#include "display/Intro.h"
#include "display/PanelDisplay.h"
#include "engine/Game.h"
#include "help/About.h"
#include "help/Help.h"
#include "learning/AnswerLog.h"
#include "gui/EventGuard.h"
#include "gui/ModalDialog.h"
#include "gui/QtText.h"
#include "scores/HighScore.h"
#include "sound/Sound.h"
#include "tree/SimpleTree.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleOptionMenuItem>

#include <algorithm>

namespace {

/// Draws an option that is off as a plain item, without an empty box: the game's menus mark only
/// the options that are on.
class OptionMarkStyle : public QProxyStyle {
public:
    // The base is given by name, so the proxy makes its own instance of that style. Handing it the
    // application's style object would make the proxy its owner.
    explicit OptionMarkStyle(const QString& base) : QProxyStyle(base) {}

    // Called for each part of a menu that is drawn; only menu items that are off are changed, the
    // rest goes to the base style as it came.
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
        // Items of an exclusive group report the type Exclusive and so keep their marks;
        // NonExclusive is what the separate switches under Options report.
        if (element == CE_MenuItem && item && item->checkType == QStyleOptionMenuItem::NonExclusive &&
            !item->checked) {
            // The option belongs to the caller and is const, so the change is made on a copy that
            // lives until the base style has drawn it.
            QStyleOptionMenuItem plain(*item);
            plain.checkType = QStyleOptionMenuItem::NotCheckable;
            QProxyStyle::drawControl(element, &plain, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

/// A submenu carries its item's name, and so does the action that opens it.
QMenu* Named(QMenu* menu, const char* name) {
    // Returns the menu it was given, so that a call can wrap addMenu and the result can be kept in
    // one expression.
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(name);
    return menu;
}

/// Makes the items of `choices` one choice: each checkable, one of them checked at a time.
void MakeExclusive(QMenu* choices) {
    // A QActionGroup is exclusive by default, and as a child of the menu it is deleted with it.
    // Only the actions already in the menu are taken in, so call this after the items are added.
    auto* group = new QActionGroup(choices);
    for (QAction* choice : choices->actions()) {
        choice->setCheckable(true);
        group->addAction(choice);
    }
}

} // namespace

// Returns the new item so that the caller can keep it or chain a shortcut onto it. With a null
// handler the item is made but a click on it runs nothing here.
QAction* TFormMain::AddMenuItem(QMenu* menu, const char* name, const QString& caption,
                                void (TFormMain::*handler)()) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(name);
    // The signal is triggered, not toggled: setChecked does not send it, so ApplySettings can set
    // marks without running the handlers again. The item is also the connection's context, which
    // ends the connection when the item is deleted.
    if (handler)
        QObject::connect(item, &QAction::triggered, item,
                         [this, handler] { gui::Fire([this, handler] { (this->*handler)(); }); });
    return item;
}

// Columns count from 1 and have to be added in ascending order without gaps, because ApplySettings
// finds an item by its place in columnChoices: column 3 is looked up at index 2.
void TFormMain::AddColumnItem(int column, const std::string& caption) {
    QAction* item = MenueSpalten->addAction(gui::ToQString(caption));
    item->setObjectName(QString::fromStdString("Spalte" + PadNumber("000", column)));
    item->setCheckable(true);
    // The group, made in CreateMenu, unchecks the previous column when another one is checked.
    columnChoices->addAction(item);
    QObject::connect(item, &QAction::triggered, item,
                     [this, column] { gui::Fire([this, column] { MenueSpaltenClick(column); }); });
}

// Actions whose state changes later are kept in members; the others, such as Quit, need only their
// handler.
void TFormMain::CreateMenu() {
    mainMenu = new QMenuBar(this);
    mainMenu->setObjectName("MainMenu");

    QMenu* file = Named(mainMenu->addMenu(tr("File")), "MenueDatei");
    AddMenuItem(file, "MenueNewGame", tr("New Game"), &TFormMain::MenueNewGameClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    AddMenuItem(file, "MenueExport", tr("Export Answers..."), &TFormMain::MenueExportClick);
    AddMenuItem(file, "MenueExit", tr("Quit"), &TFormMain::MenueExitClick)
        ->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* game = Named(mainMenu->addMenu(tr("Game")), "MenueLevel1");
    QMenu* gameType = Named(game->addMenu(tr("Game Type")), "MenueGameType");
    MenueRandom = AddMenuItem(gameType, "MenueRandom", tr("Select Path"), &TFormMain::MenueRandomClick);
    MenueComplete = AddMenuItem(gameType, "MenueComplete", tr("Select Item"), &TFormMain::MenueCompleteClick);
    QMenu* time = Named(game->addMenu(tr("Time")), "MenueZeit");
    MenueNoLimit = AddMenuItem(time, "MenueNoLimit", tr("No time limit"), &TFormMain::MenueNoLimitClick);
    MenueTimeMedium = AddMenuItem(time, "MenueTimeMedium", tr("Easy"), &TFormMain::MenueTimeMediumClick);
    MenueTimerHard = AddMenuItem(time, "MenueTimerHard", tr("Insufficient"), &TFormMain::MenueTimerHardClick);
    QMenu* level = Named(game->addMenu(tr("Level")), "MenueLevel2");
    MenueTutorial =
        AddMenuItem(level, "MenueTutorial", tr("Tutorial (sneek Mode)"), &TFormMain::MenueTutorialClick);
    MenueLow = AddMenuItem(level, "MenueLow", tr("Easy (single column"), &TFormMain::MenueLowClick);
    MenueMedium =
        AddMenuItem(level, "MenueMedium", tr("Medium (93 Questions)"), &TFormMain::MenueMediumClick);
    MenueHigh = AddMenuItem(level, "MenueHigh", tr("Hard(156 Questions)"), &TFormMain::MenueHighClick);
    // Its items, one per column of the database, come at the first activation.
    MenueSpalten = Named(game->addMenu(tr("(Start-) Column")), "MenueSpalten");
    // Starts empty and is filled by AddColumnItem. MakeExclusive would find no items at this
    // point, so this menu gets its group directly.
    columnChoices = new QActionGroup(MenueSpalten);
    // EnableLookUps disables this item and the next two while a classic game runs. A disabled
    // action ignores its shortcut too, so Ctrl+L, Ctrl+R and Ctrl+P are held back as well.
    MenueReviewLast =
        AddMenuItem(game, "MenueReviewLast", tr("Review Last Game"), &TFormMain::MenueReviewLastClick);
    MenueReviewLast->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    MenueReviewDue = AddMenuItem(game, "MenueReviewDue", tr("Review Due"), &TFormMain::MenueReviewDueClick);
    MenueReviewDue->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    MenueProgress = AddMenuItem(game, "MenueProgress", tr("Progress"), &TFormMain::MenueProgressClick);
    MenueProgress->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));

    for (QMenu* choices : {gameType, time, level})
        MakeExclusive(choices);
    // Starting marks only, the same three that the default branches of ApplySettings choose; its
    // next call replaces them with the game's real values.
    MenueRandom->setChecked(true);
    MenueNoLimit->setChecked(true);
    MenueLow->setChecked(true);

    QMenu* options = Named(mainMenu->addMenu(tr("Options")), "MenueOptions");
    MenueBlockAmbig =
        AddMenuItem(options, "MenueBlockAmbig", tr("Block Ambigous"), &TFormMain::MenueBlockAmbigClick);
    MenueFlashSephonMouseMove = AddMenuItem(options, "MenueFlashSephonMouseMove", tr("Highlight Path"),
                                            &TFormMain::MenueFlashSephonMouseMoveClick);
    MenueLastPath =
        AddMenuItem(options, "MenueLastPath", tr("Last Valid Path"), &TFormMain::MenueLastPathClick);
    AddMenuItem(options, "MenueSoundOn", tr("All Sound on"), &TFormMain::MenueSoundOnClick);
    AddMenuItem(options, "MenueSoundOff", tr("All Sound off"), &TFormMain::MenueSoundOffClick);
    MenueSound_system =
        AddMenuItem(options, "MenueSound_system", tr("Sound: Sytem "), &TFormMain::MenueSound_systemClick);
    MenueSound_hit =
        AddMenuItem(options, "MenueSound_hit", tr("Sound: Right Answer"), &TFormMain::MenueSound_hitClick);
    MenueSound_miss =
        AddMenuItem(options, "MenueSound_miss", tr("Sound: Error"), &TFormMain::MenueSound_missClick);
    Shade1 = AddMenuItem(options, "Shade1", tr("Shade right display "), &TFormMain::Shade1Click);
    MdifScore =
        AddMenuItem(options, "MdifScore", tr("Highsscore: separate Entries"), &TFormMain::MdifScoreClick);
    AddMenuItem(options, "Convert1", tr("Convert"), nullptr);
    MenueReviewMistakes = AddMenuItem(options, "MenueReviewMistakes", tr("Review Mistakes After a Game"),
                                      &TFormMain::MenueReviewMistakesClick);
    MenueAnswerSigns = AddMenuItem(options, "MenueAnswerSigns", tr("Answer Signs on the Tree"),
                                   &TFormMain::MenueAnswerSignsClick);
    MenueRightAnswer = AddMenuItem(options, "MenueRightAnswer", tr("Show the Right Answer"),
                                   &TFormMain::MenueRightAnswerClick);
    // These are independent switches, so they get no group and can be on in any combination.
    for (QAction* option :
         {MenueBlockAmbig, MenueFlashSephonMouseMove, MenueLastPath, MenueSound_system, MenueSound_hit,
          MenueSound_miss, Shade1, MdifScore, MenueReviewMistakes, MenueAnswerSigns, MenueRightAnswer})
        option->setCheckable(true);
    for (QAction* on : {MenueBlockAmbig, MenueFlashSephonMouseMove, MenueSound_system, MenueSound_hit,
                        MenueSound_miss, MenueReviewMistakes, MenueAnswerSigns, MenueRightAnswer})
        on->setChecked(true);

    QMenu* help = Named(mainMenu->addMenu(tr("Help")), "MenueHilfe");
    AddMenuItem(help, "MenueDoku", tr("Documentation"), &TFormMain::MenueDokuClick)
        ->setShortcut(QKeySequence(Qt::Key_F1));
    AddMenuItem(help, "MenueInfo", tr("About"), &TFormMain::MenueInfoClick);
    AddMenuItem(help, "MenueHighScores", tr("HighScores"), &TFormMain::MenueHighScoresClick);
    AddMenuItem(help, "ShowIntri1", tr("Intro"), &TFormMain::ShowIntro1Click);

    // Made after the menus, so that it outlives them.
    auto* style = new OptionMarkStyle(QApplication::style()->name());
    // QWidget::setStyle does not take ownership, so the menu bar has to own the style. Children
    // are deleted in the order they were added, which puts the menus before it.
    style->setParent(mainMenu);
    // The search is recursive and reaches the submenus too. MenueSpalten is among them, so column
    // items added later are drawn by the same style.
    for (QMenu* menu : mainMenu->findChildren<QMenu*>())
        menu->setStyle(style);

    // A native menu bar, as on macOS, is drawn by the system, outside the window and without the
    // style set above.
    mainMenu->setNativeMenuBar(false);
    setMenuBar(mainMenu);
}

// Takes the same way into a game as StartPreparedRound, but without preparing a list of questions
// first.
void TFormMain::MenueNewGameClick() {
    FormButton1_dwn();
}

void TFormMain::MenueRandomClick() {
    ChooseMode(&Game::SetGameType, GameType::SelectPath, true);
}

void TFormMain::MenueCompleteClick() {
    ChooseMode(&Game::SetGameType, GameType::SelectItem, true);
}

void TFormMain::MenueTutorialClick() {
    ChooseMode(&Game::SetLevel, Level::Tutorial, true);
}

void TFormMain::MenueLowClick() {
    ChooseMode(&Game::SetLevel, Level::Easy, true);
}

void TFormMain::MenueMediumClick() {
    ChooseMode(&Game::SetLevel, Level::Medium, true);
}

void TFormMain::MenueHighClick() {
    ChooseMode(&Game::SetLevel, Level::Hard, true);
}

void TFormMain::MenueNoLimitClick() {
    ChooseMode(&Game::SetTimeMode, TimeMode::NoLimit, false);
}

void TFormMain::MenueTimeMediumClick() {
    ChooseMode(&Game::SetTimeMode, TimeMode::MediumLimit, false);
}

void TFormMain::MenueTimerHardClick() {
    ChooseMode(&Game::SetTimeMode, TimeMode::HardLimit, false);
}

// Shared by the items for game type, level and time; `set` is the Game setter to call with
// `value`. A change of mode ends the game in progress.
void TFormMain::ChooseMode(void (Game::*set)(int), int value, bool caption) {
    // Comes before the game is stopped and changed, since it hands the game's points and question
    // total to the recorder. It does nothing when no game is being recorded.
    RecordGameEnd(GameEnd::Abandoned);
    game->SetRunning(0);
    // Has to precede the setter. If a review runs at Easy for a player who had chosen Hard, a
    // click on Medium first brings back Hard and then sets Medium; the other way round, Hard would
    // overwrite the new choice.
    RestorePlayerChoices();
    ((*game).*set)(value);
    if (caption)
        ShowModeCaption();
    ApplySettings();
}

// `column` is the number from 1 that AddColumnItem bound to the item. A recorded game is closed as
// abandoned before its start column changes.
void TFormMain::MenueSpaltenClick(int column) {
    RecordGameEnd(GameEnd::Abandoned);
    game->SetStartColumn(column);
    ApplySettings();
}

void TFormMain::MenueBlockAmbigClick() {
    tree->blockAmbiguous = !tree->blockAmbiguous;
    ApplySettings();
}

void TFormMain::MenueFlashSephonMouseMoveClick() {
    highlightPath = !highlightPath;
    ApplySettings();
}

void TFormMain::MenueLastPathClick() {
    lastValidPath = !lastValidPath;
    ApplySettings();
}

void TFormMain::MenueSoundOnClick() {
    // The flags say what is off, so false turns the sounds on; ApplySettings then stores 7 under
    // "sound", and 0 after the opposite command.
    sound->systemOff = sound->hitOff = sound->missOff = false;
    ApplySettings();
}

void TFormMain::MenueSoundOffClick() {
    sound->systemOff = sound->hitOff = sound->missOff = true;
    ApplySettings();
}

void TFormMain::MenueSound_systemClick() {
    sound->systemOff = !sound->systemOff;
    ApplySettings();
}

void TFormMain::MenueSound_hitClick() {
    sound->hitOff = !sound->hitOff;
    ApplySettings();
}

void TFormMain::MenueSound_missClick() {
    sound->missOff = !sound->missOff;
    ApplySettings();
}

void TFormMain::Shade1Click() {
    shadeTable = !shadeTable;
    ApplySettings();
}

// Stores its option itself, because ApplySettings shows this flag in the menu but does not write
// "diffScore".
void TFormMain::MdifScoreClick() {
    separateScores = !separateScores;
    MdifScore->setChecked(separateScores);
    AppOptions->SetInt("diffScore", separateScores ? 1 : 0);
}

void TFormMain::MenueDokuClick() {
    ShowModalDialog(DocumentationWindow());
}

void TFormMain::MenueInfoClick() {
    ShowModalDialog(AboutWindow());
}

void TFormMain::MenueHighScoresClick() {
    FHighScore->SetColumnCaption(gui::ToQString(dbase->GetColumnName(game->GetStartColumn())));
    // The tutorial's level is -1; it is raised to 0, so the tutorial shows the table of level
    // Easy.
    FHighScore->PrepareTable(game->GetGameType(), std::max(game->GetLevel(), 0), game->GetTimeMode(),
                             game->GetStartColumn());
    FHighScore->SubmitScore(0, 0, game->questionTotal);
    ShowModalDialog(*FHighScore);
}

void TFormMain::ShowIntro1Click() {
    intro->introRunning = true;
    ApplySettings();
    RunTimer(TimerIntro, true);
}

// Can be called at any time after CreateMenu, also when nothing has changed. The order inside
// matters: the clock and the time bar are first set by the time mode, and later steps override
// that for the tutorial and for retry or review rounds.
void TFormMain::ApplySettings() {
    if (game->GetGameType() == 1) {
        // Checking one item of an exclusive group unchecks the other, so no branch has to clear a
        // mark.
        MenueComplete->setChecked(true);
        PBWantedT1->setEnabled(true);
        MenueFlashSephonMouseMove->setEnabled(false);
    } else {
        MenueRandom->setChecked(true);
        PBWantedT1->setEnabled(false);
        MenueFlashSephonMouseMove->setEnabled(true);
    }

    switch (game->GetTimeMode()) {
    case 1:
        MenueTimeMedium->setChecked(true);
        RunTimer(Timer1, true);
        ProgressBarR->SetMax(game->timeTotal);
        ProgressBarR->SetPosition(game->timeLeft);
        ProgressBarR->setVisible(true);
        break;
    case 2:
        MenueTimerHard->setChecked(true);
        ProgressBarR->SetMax(game->timeTotal);
        ProgressBarR->SetPosition(game->timeLeft);
        ProgressBarR->setVisible(true);
        RunTimer(Timer1, true);
        break;
    default:
        MenueNoLimit->setChecked(true);
        ProgressBarR->setVisible(false);
        RunTimer(Timer1, false);
        break;
    }

    // In Tutorial the clock counts seconds up, without a limit.
    if (game->GetLevel() == -1) {
        // Must follow the switch: with no time limit chosen, the default branch has just stopped
        // Timer1, and the tutorial needs it running.
        RunTimer(Timer1, true);
        ProgressBarR->setVisible(false);
    }

    switch (game->GetLevel()) {
    case -1:
        MenueTutorial->setChecked(true);
        break;
    case 1:
        MenueMedium->setChecked(true);
        break;
    case 2:
        MenueHigh->setChecked(true);
        break;
    default:
        MenueLow->setChecked(true);
        break;
    }
    // value() gives null for an index outside the list, so this does nothing while the column
    // items have not been added yet.
    if (QAction* column = columnChoices->actions().value(game->GetStartColumn() - 1))
        column->setChecked(true);
    // Leaves the item enabled at level Easy (0) only; its check mark is kept while it is disabled.
    MdifScore->setEnabled(game->GetLevel() != -1 && game->GetLevel() != 1 && game->GetLevel() != 2);

    MenueSound_system->setChecked(!sound->systemOff);
    MenueSound_hit->setChecked(!sound->hitOff);
    MenueSound_miss->setChecked(!sound->missOff);

    MenueLastPath->setChecked(lastValidPath);
    MenueFlashSephonMouseMove->setChecked(highlightPath);
    // The last valid path depends on path highlighting: with that off the item is greyed, but
    // lastValidPath keeps its value for when it is turned on again.
    MenueLastPath->setEnabled(highlightPath);
    Shade1->setChecked(shadeTable);
    MdifScore->setChecked(separateScores);
    MenueBlockAmbig->setChecked(tree->blockAmbiguous);

    // A retry runs without a clock: no time bar while it runs.
    if (game->IsRunning() && game->GetRoundKind() != RoundKind::Classic)
        ProgressBarR->setVisible(false);
    MenueReviewMistakes->setChecked(reviewMistakes);
    // Done here so that the review and progress items follow whether a classic game is running at
    // this moment.
    EnableLookUps();
    MenueAnswerSigns->setChecked(tree->answerSigns);
    MenueRightAnswer->setChecked(showRightAnswer);

    LBDebug->setVisible(debugMode == 1);

    // A round's own level and game type are not the player's settings.
    AppOptions->SetInt("level", playerChoices ? playerChoices->first : game->GetLevel());
    // KeepPlayerChoices fills the pair with the level first and the game type second.
    AppOptions->SetInt("gametype", playerChoices ? playerChoices->second : game->GetGameType());
    AppOptions->SetInt("time", game->GetTimeMode());
    AppOptions->SetInt("startcol", game->GetStartColumn());
    // One bit per sound that is on: 1 for miss, 2 for hit, 4 for system. With only the miss sound
    // off, 0 + 2 + 4 stores 6.
    AppOptions->SetInt("sound",
                       (sound->missOff ? 0 : 1) + (sound->hitOff ? 0 : 2) + (sound->systemOff ? 0 : 4));
    AppOptions->SetInt("highlight", highlightPath ? 1 : 0);
    AppOptions->SetInt("dblock", tree->blockAmbiguous ? 1 : 0);
    AppOptions->SetInt("shade", shadeTable ? 1 : 0);
    StoreSwitch("reviewMistakes", reviewMistakes);
    StoreSwitch("answerSigns", tree->answerSigns);
    StoreSwitch("rightAnswer", showRightAnswer);
}

// Counterpart of StoreSwitch: a key that is absent or empty reads as on, and only a stored number
// 0 reads as off.
bool TFormMain::StoredSwitch(const std::string& key) {
    return AppOptions->GetText(key).empty() || AppOptions->GetInt(key) != 0;
}

// With no key, on writes nothing and off writes 0; once the key has a value, either state is
// written, so a stored 0 becomes 1 when the switch is turned on again.
void TFormMain::StoreSwitch(const std::string& key, bool on) {
    // A switch is on when the file has no key: an older file stays as it is until the player
    // changes the setting, and then gets the key at its end.
    if (!on || !AppOptions->GetText(key).empty())
        AppOptions->SetInt(key, on ? 1 : 0);
}

void TFormMain::MenueRightAnswerClick() {
    showRightAnswer = !showRightAnswer;
    // A correction may still be set on the tree from an earlier answer; turning the option off
    // resets it at once rather than at the next question.
    if (!showRightAnswer)
        tree->SetCorrection(0, 0);
    ApplySettings();
}

void TFormMain::MenueAnswerSignsClick() {
    tree->answerSigns = !tree->answerSigns;
    // Redraws after the flag has changed, so that the tree is painted in its new state.
    tree->DrawAll();
    ApplySettings();
}
