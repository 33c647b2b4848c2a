#include "app/FormMain.h"

#include "data/Options.h"
#include "data/VeshDBase.h"
#include "display/Intro.h"
#include "engine/Game.h"
#include "help/About.h"
#include "help/Help.h"
#include "learning/AnswerLog.h"
#include "platform/ModalDialog.h"
#include "platform/QtBridge.h"
#include "scores/HighScore.h"
#include "sound/Sound.h"
#include "tree/SimpleTree.h"

#include <algorithm>

TMenuItem* TFormMain::AddMenuItem(TMenuItem* parent, const std::string& name, const std::string& caption,
                                  void (TFormMain::*handler)(TObject*)) {
    auto* item = new TMenuItem(this);
    item->SetName(name);
    item->SetCaption(caption);
    if (handler)
        item->OnClick = [this, handler](TObject* s) { (this->*handler)(s); };
    parent->Add(item);
    return item;
}

void TFormMain::CreateMenu() {
    MainMenu = new TMainMenu(this);
    MainMenu->SetName("MainMenu");
    TMenuItem* bar = MainMenu->Items();

    MenueDatei = AddMenuItem(bar, "MenueDatei", "File", nullptr);
    MenueNewGame = AddMenuItem(MenueDatei, "MenueNewGame", "New Game", &TFormMain::MenueNewGameClick);
    MenueNewGame->SetShortCut("Ctrl+N");
    MenueExport = AddMenuItem(MenueDatei, "MenueExport", "Export Answers...", &TFormMain::MenueExportClick);
    MenueExit = AddMenuItem(MenueDatei, "MenueExit", "Quit", &TFormMain::MenueExitClick);
    MenueExit->SetShortCut("Ctrl+Q");

    MenueLevel1 = AddMenuItem(bar, "MenueLevel1", "Game", nullptr);
    MenueGameType = AddMenuItem(MenueLevel1, "MenueGameType", "Game Type", nullptr);
    MenueRandom = AddMenuItem(MenueGameType, "MenueRandom", "Select Path", &TFormMain::MenueRandomClick);
    MenueComplete =
        AddMenuItem(MenueGameType, "MenueComplete", "Select Item", &TFormMain::MenueCompleteClick);
    MenueZeit = AddMenuItem(MenueLevel1, "MenueZeit", "Time", nullptr);
    MenueNoLimit = AddMenuItem(MenueZeit, "MenueNoLimit", "No time limit", &TFormMain::MenueNoLimitClick);
    MenueTimeMedium = AddMenuItem(MenueZeit, "MenueTimeMedium", "Easy", &TFormMain::MenueTimeMediumClick);
    MenueTimerHard =
        AddMenuItem(MenueZeit, "MenueTimerHard", "Insufficient", &TFormMain::MenueTimerHardClick);
    MenueLevel2 = AddMenuItem(MenueLevel1, "MenueLevel2", "Level", nullptr);
    MenueTutorial =
        AddMenuItem(MenueLevel2, "MenueTutorial", "Tutorial (sneek Mode)", &TFormMain::MenueTutorialClick);
    MenueLow = AddMenuItem(MenueLevel2, "MenueLow", "Easy (single column", &TFormMain::MenueLowClick);
    MenueMedium =
        AddMenuItem(MenueLevel2, "MenueMedium", "Medium (93 Questions)", &TFormMain::MenueMediumClick);
    MenueHigh = AddMenuItem(MenueLevel2, "MenueHigh", "Hard(156 Questions)", &TFormMain::MenueHighClick);
    // Its own OnClick also runs when the submenu opens; the handler ignores that case.
    MenueSpalten = AddMenuItem(MenueLevel1, "MenueSpalten", "(Start-) Column", &TFormMain::MenueSpaltenClick);
    MenueReviewLast =
        AddMenuItem(MenueLevel1, "MenueReviewLast", "Review Last Game", &TFormMain::MenueReviewLastClick);
    MenueReviewLast->SetShortCut("Ctrl+L");
    MenueReviewDue =
        AddMenuItem(MenueLevel1, "MenueReviewDue", "Review Due", &TFormMain::MenueReviewDueClick);
    MenueReviewDue->SetShortCut("Ctrl+R");
    MenueProgress = AddMenuItem(MenueLevel1, "MenueProgress", "Progress", &TFormMain::MenueProgressClick);
    MenueProgress->SetShortCut("Ctrl+P");

    for (TMenuItem* radio : {MenueRandom, MenueComplete, MenueNoLimit, MenueTimeMedium, MenueTimerHard,
                             MenueTutorial, MenueLow, MenueMedium, MenueHigh})
        radio->SetRadioItem(true);
    MenueRandom->SetChecked(true);
    MenueNoLimit->SetChecked(true);
    MenueLow->SetChecked(true);

    MenueOptions = AddMenuItem(bar, "MenueOptions", "Options", nullptr);
    MenueBlockAmbig =
        AddMenuItem(MenueOptions, "MenueBlockAmbig", "Block Ambigous", &TFormMain::MenueBlockAmbigClick);
    MenueFlashSephonMouseMove = AddMenuItem(MenueOptions, "MenueFlashSephonMouseMove", "Highlight Path",
                                            &TFormMain::MenueFlashSephonMouseMoveClick);
    MenueLastPath =
        AddMenuItem(MenueOptions, "MenueLastPath", "Last Valid Path", &TFormMain::MenueLastPathClick);
    MenueSoundOn = AddMenuItem(MenueOptions, "MenueSoundOn", "All Sound on", &TFormMain::MenueSoundOnClick);
    MenueSoundOff =
        AddMenuItem(MenueOptions, "MenueSoundOff", "All Sound off", &TFormMain::MenueSoundOffClick);
    MenueSound_system =
        AddMenuItem(MenueOptions, "MenueSound_system", "Sound: Sytem ", &TFormMain::MenueSound_systemClick);
    MenueSound_hit =
        AddMenuItem(MenueOptions, "MenueSound_hit", "Sound: Right Answer", &TFormMain::MenueSound_hitClick);
    MenueSound_miss =
        AddMenuItem(MenueOptions, "MenueSound_miss", "Sound: Error", &TFormMain::MenueSound_missClick);
    Shade1 = AddMenuItem(MenueOptions, "Shade1", "Shade right display ", &TFormMain::Shade1Click);
    MdifScore =
        AddMenuItem(MenueOptions, "MdifScore", "Highsscore: separate Entries", &TFormMain::MdifScoreClick);
    Convert1 = AddMenuItem(MenueOptions, "Convert1", "Convert", nullptr);
    MenueReviewMistakes = AddMenuItem(MenueOptions, "MenueReviewMistakes", "Review Mistakes After a Game",
                                      &TFormMain::MenueReviewMistakesClick);
    MenueAnswerSigns = AddMenuItem(MenueOptions, "MenueAnswerSigns", "Answer Signs on the Tree",
                                   &TFormMain::MenueAnswerSignsClick);
    MenueRightAnswer = AddMenuItem(MenueOptions, "MenueRightAnswer", "Show the Right Answer",
                                   &TFormMain::MenueRightAnswerClick);
    for (TMenuItem* checked : {MenueBlockAmbig, MenueFlashSephonMouseMove, MenueSound_system, MenueSound_hit,
                               MenueSound_miss, MenueReviewMistakes, MenueAnswerSigns, MenueRightAnswer})
        checked->SetChecked(true);

    MenueHilfe = AddMenuItem(bar, "MenueHilfe", "Help", nullptr);
    MenueDoku = AddMenuItem(MenueHilfe, "MenueDoku", "Documentation", &TFormMain::MenueDokuClick);
    MenueDoku->SetShortCut("F1");
    MenueInfo = AddMenuItem(MenueHilfe, "MenueInfo", "About", &TFormMain::MenueInfoClick);
    MenueHighScores =
        AddMenuItem(MenueHilfe, "MenueHighScores", "HighScores", &TFormMain::MenueHighScoresClick);
    ShowIntri1 = AddMenuItem(MenueHilfe, "ShowIntri1", "Intro", &TFormMain::ShowIntro1Click);

    SetMenu(MainMenu);
}

void TFormMain::MenueNewGameClick(TObject* Sender) {
    FormButton1_dwn(Sender);
}

void TFormMain::MenueRandomClick(TObject*) {
    ChooseMode(&Game::SetGameType, GameType::SelectPath, true);
}

void TFormMain::MenueCompleteClick(TObject*) {
    ChooseMode(&Game::SetGameType, GameType::SelectItem, true);
}

void TFormMain::MenueTutorialClick(TObject*) {
    ChooseMode(&Game::SetLevel, Level::Tutorial, true);
}

void TFormMain::MenueLowClick(TObject*) {
    ChooseMode(&Game::SetLevel, Level::Easy, true);
}

void TFormMain::MenueMediumClick(TObject*) {
    ChooseMode(&Game::SetLevel, Level::Medium, true);
}

void TFormMain::MenueHighClick(TObject*) {
    ChooseMode(&Game::SetLevel, Level::Hard, true);
}

void TFormMain::MenueNoLimitClick(TObject*) {
    ChooseMode(&Game::SetTimeMode, TimeMode::NoLimit, false);
}

void TFormMain::MenueTimeMediumClick(TObject*) {
    ChooseMode(&Game::SetTimeMode, TimeMode::MediumLimit, false);
}

void TFormMain::MenueTimerHardClick(TObject*) {
    ChooseMode(&Game::SetTimeMode, TimeMode::HardLimit, false);
}

void TFormMain::ChooseMode(void (Game::*set)(int), int value, bool caption) {
    RecordGameEnd(GameEnd::Abandoned);
    game->SetRunning(0);
    RestorePlayerChoices();
    ((*game).*set)(value);
    if (caption)
        ShowModeCaption();
    ApplySettings();
}

void TFormMain::MenueSpaltenClick(TObject* Sender) {
    auto* item = dynamic_cast<TMenuItem*>(Sender);
    if (!item || item->Name() == "MenueSpalten")
        return;
    RecordGameEnd(GameEnd::Abandoned);
    game->SetStartColumn(item->Tag());
    ApplySettings();
    item->SetChecked(true);
}

void TFormMain::MenueBlockAmbigClick(TObject*) {
    tree->blockAmbiguous = !tree->blockAmbiguous;
    ApplySettings();
}

void TFormMain::MenueFlashSephonMouseMoveClick(TObject*) {
    highlightPath = !highlightPath;
    ApplySettings();
}

void TFormMain::MenueLastPathClick(TObject*) {
    lastValidPath = !lastValidPath;
    ApplySettings();
}

void TFormMain::MenueSoundOnClick(TObject*) {
    sound->systemOff = sound->hitOff = sound->missOff = false;
    ApplySettings();
}

void TFormMain::MenueSoundOffClick(TObject*) {
    sound->systemOff = sound->hitOff = sound->missOff = true;
    ApplySettings();
}

void TFormMain::MenueSound_systemClick(TObject*) {
    sound->systemOff = !sound->systemOff;
    ApplySettings();
}

void TFormMain::MenueSound_hitClick(TObject*) {
    sound->hitOff = !sound->hitOff;
    ApplySettings();
}

void TFormMain::MenueSound_missClick(TObject*) {
    sound->missOff = !sound->missOff;
    ApplySettings();
}

void TFormMain::Shade1Click(TObject*) {
    shadeTable = !shadeTable;
    ApplySettings();
}

void TFormMain::MdifScoreClick(TObject*) {
    separateScores = !separateScores;
    MdifScore->SetChecked(separateScores);
    AppOptions->SetInt("diffScore", separateScores ? 1 : 0);
}

void TFormMain::MenueDokuClick(TObject*) {
    ShowModalDialog(*Form2);
}

void TFormMain::MenueInfoClick(TObject*) {
    ShowModalDialog(*FormAbout);
}

void TFormMain::MenueHighScoresClick(TObject*) {
    FHighScore->SetColumnCaption(gui::ToQString(dbase->GetColumnName(game->GetStartColumn())));
    FHighScore->PrepareTable(game->GetGameType(), std::max(game->GetLevel(), 0), game->GetTimeMode(),
                             game->GetStartColumn());
    FHighScore->SubmitScore(0, 0, game->questionTotal);
    ShowModalDialog(*FHighScore);
}

void TFormMain::ShowIntro1Click(TObject*) {
    intro->introRunning = true;
    ApplySettings();
    TimerIntro->SetEnabled(true);
}

void TFormMain::ApplySettings() {
    if (game->GetGameType() == 1) {
        MenueComplete->SetChecked(true);
        PBWantedT1->SetEnabled(true);
        MenueFlashSephonMouseMove->SetEnabled(false);
    } else {
        MenueRandom->SetChecked(true);
        PBWantedT1->SetEnabled(false);
        MenueFlashSephonMouseMove->SetEnabled(true);
    }

    switch (game->GetTimeMode()) {
    case 1:
        MenueTimeMedium->SetChecked(true);
        Timer1->SetEnabled(true);
        ProgressBarR->SetMax(game->timeTotal);
        ProgressBarR->SetPosition(game->timeLeft);
        ProgressBarR->SetVisible(true);
        break;
    case 2:
        MenueTimerHard->SetChecked(true);
        ProgressBarR->SetMax(game->timeTotal);
        ProgressBarR->SetPosition(game->timeLeft);
        ProgressBarR->SetVisible(true);
        Timer1->SetEnabled(true);
        break;
    default:
        MenueNoLimit->SetChecked(true);
        ProgressBarR->SetVisible(false);
        Timer1->SetEnabled(false);
        break;
    }

    // In Tutorial the clock counts seconds up, without a limit.
    if (game->GetLevel() == -1) {
        Timer1->SetEnabled(true);
        ProgressBarR->SetVisible(false);
    }

    switch (game->GetLevel()) {
    case -1:
        MenueTutorial->SetChecked(true);
        break;
    case 1:
        MenueMedium->SetChecked(true);
        break;
    case 2:
        MenueHigh->SetChecked(true);
        break;
    default:
        MenueLow->SetChecked(true);
        break;
    }
    MdifScore->SetEnabled(game->GetLevel() != -1 && game->GetLevel() != 1 && game->GetLevel() != 2);

    MenueSound_system->SetChecked(!sound->systemOff);
    MenueSound_hit->SetChecked(!sound->hitOff);
    MenueSound_miss->SetChecked(!sound->missOff);

    MenueLastPath->SetChecked(lastValidPath);
    MenueFlashSephonMouseMove->SetChecked(highlightPath);
    MenueLastPath->SetEnabled(highlightPath);
    Shade1->SetChecked(shadeTable);
    MdifScore->SetChecked(separateScores);
    MenueBlockAmbig->SetChecked(tree->blockAmbiguous);

    // A retry runs without a clock: no time bar while it runs.
    if (game->IsRunning() && game->GetRoundKind() != RoundKind::Classic)
        ProgressBarR->SetVisible(false);
    MenueReviewMistakes->SetChecked(reviewMistakes);
    EnableLookUps();
    MenueAnswerSigns->SetChecked(tree->answerSigns);
    MenueRightAnswer->SetChecked(showRightAnswer);

    LBDebug->SetVisible(debugMode == 1);

    // A round's own level and game type are not the player's settings.
    AppOptions->SetInt("level", playerChoices ? playerChoices->first : game->GetLevel());
    AppOptions->SetInt("gametype", playerChoices ? playerChoices->second : game->GetGameType());
    AppOptions->SetInt("time", game->GetTimeMode());
    AppOptions->SetInt("startcol", game->GetStartColumn());
    AppOptions->SetInt("sound",
                       (sound->missOff ? 0 : 1) + (sound->hitOff ? 0 : 2) + (sound->systemOff ? 0 : 4));
    AppOptions->SetInt("highlight", highlightPath ? 1 : 0);
    AppOptions->SetInt("dblock", tree->blockAmbiguous ? 1 : 0);
    AppOptions->SetInt("shade", shadeTable ? 1 : 0);
    StoreSwitch("reviewMistakes", reviewMistakes);
    StoreSwitch("answerSigns", tree->answerSigns);
    StoreSwitch("rightAnswer", showRightAnswer);
}

bool TFormMain::StoredSwitch(const std::string& key) {
    return AppOptions->GetText(key).empty() || AppOptions->GetInt(key) != 0;
}

void TFormMain::StoreSwitch(const std::string& key, bool on) {
    // A switch is on when the file has no key: an older file stays as it is until the player
    // changes the setting, and then gets the key at its end.
    if (!on || !AppOptions->GetText(key).empty())
        AppOptions->SetInt(key, on ? 1 : 0);
}

void TFormMain::MenueRightAnswerClick(TObject*) {
    showRightAnswer = !showRightAnswer;
    if (!showRightAnswer)
        tree->SetCorrection(0, 0);
    ApplySettings();
}

void TFormMain::MenueAnswerSignsClick(TObject*) {
    tree->answerSigns = !tree->answerSigns;
    tree->DrawAll();
    ApplySettings();
}
