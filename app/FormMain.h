#pragma once
// The main window: the drawn tree, the question, result and points panels, the item table,
// the two bars, the falcon that starts a game, and the menu. Its member functions live with
// their subsystem:
//   app/FormMain.cpp      controls at their design places, start-up, resize, paint, exit
//   app/Menu.cpp          the menu tree, its commands and ApplySettings
//   app/GameFlow.cpp      starting a game, judging answers, the game clock
//   tree/TreeHover.cpp    the hover over the tree
//   display/Panels.cpp    question, result and points panels, backgrounds, column switch
//   display/ItemTable.cpp the item table of "Select Item" games
//   display/Images.cpp    picture loading
//   display/Intro.cpp     the turning falcon

#include "platform/Gui.h"

#include <memory>
#include <string>
#include <vector>

class Game;
class Round;
class SimpleTree;
class Sound;
class TranspDraw;
class VeshDBase;

class TFormMain : public TForm {
public:
    explicit TFormMain(TComponent* owner);
    ~TFormMain() override;

    // Controls, in the order of the window's design (later ones lie above earlier ones).
    TImage* ImageHintergrund;
    TPaintBox* PBTree;
    TBevel* BevelR;
    TImage* ImageBalkenL;
    TImage* ImageBalkenR;
    TPaintBox* PBWanted;
    TPaintBox* PBResult;
    TImage* ImageFalke;
    TPaintBox* PBPoints;
    TImage* ImKartL;
    TImage* ImKartR;
    TPaintBox* PBWantedT1;
    TImage* IMCursor;
    TImage* IMDraw;
    TProgressBar* ProgressBarL;
    TProgressBar* ProgressBarR;
    TListBox* LBDebug;
    TMainMenu* MainMenu;
    TTimer* Timer1;
    TTimer* TimerIntro;
    std::unique_ptr<TImageList> ILHebrew;
    std::unique_ptr<TImageList> ILseph;
    std::unique_ptr<TImageList> ILsymbol;
    std::unique_ptr<TImageList> ILassia;
    std::unique_ptr<TImageList> ILhebrewLong;
    std::unique_ptr<TImageList> ILSephMono;
    std::unique_ptr<TImageList> ILMisc;

    // The menu.
    TMenuItem* MenueDatei;
    TMenuItem* MenueNewGame;
    TMenuItem* MenueExit;
    TMenuItem* MenueLevel1;
    TMenuItem* MenueGameType;
    TMenuItem* MenueRandom;
    TMenuItem* MenueComplete;
    TMenuItem* MenueZeit;
    TMenuItem* MenueNoLimit;
    TMenuItem* MenueTimeMedium;
    TMenuItem* MenueTimerHard;
    TMenuItem* MenueLevel2;
    TMenuItem* MenueTutorial;
    TMenuItem* MenueLow;
    TMenuItem* MenueMedium;
    TMenuItem* MenueHigh;
    TMenuItem* MenueSpalten;
    TMenuItem* MenueOptions;
    TMenuItem* MenueBlockAmbig;
    TMenuItem* MenueFlashSephonMouseMove;
    TMenuItem* MenueLastPath;
    TMenuItem* MenueSoundOn;
    TMenuItem* MenueSoundOff;
    TMenuItem* MenueSound_system;
    TMenuItem* MenueSound_hit;
    TMenuItem* MenueSound_miss;
    TMenuItem* Shade1;
    TMenuItem* MdifScore;
    TMenuItem* Convert1;
    TMenuItem* MenueHilfe;
    TMenuItem* MenueDoku;
    TMenuItem* MenueInfo;
    TMenuItem* MenueHighScores;
    TMenuItem* ShowIntri1;

    // Life cycle.
    void FormCreate(TObject* Sender);
    // (The form's OnActivate, OnResize and OnPaint events run these.)
    void FormActivate(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormPaint(TObject* Sender);
    /// Saves the window state, frees the owned objects and writes the settings, once; then
    /// closes the window (unless the window's own destruction called it).
    void MenueExitClick(TObject* Sender);

    // Game flow.
    void FormButton1_dwn(TObject* Sender);
    void PBTreeMouseDwn(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void PBWantedT1MouseDwn(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
    void Timer1Timer(TObject* Sender);
    void PBTreeMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

    // Menu commands.
    void MenueNewGameClick(TObject* Sender);
    void MenueRandomClick(TObject* Sender);
    void MenueCompleteClick(TObject* Sender);
    void MenueTutorialClick(TObject* Sender);
    void MenueLowClick(TObject* Sender);
    void MenueMediumClick(TObject* Sender);
    void MenueHighClick(TObject* Sender);
    void MenueNoLimitClick(TObject* Sender);
    void MenueTimeMediumClick(TObject* Sender);
    void MenueTimerHardClick(TObject* Sender);
    void MenueSpaltenClick(TObject* Sender);
    void MenueBlockAmbigClick(TObject* Sender);
    void MenueFlashSephonMouseMoveClick(TObject* Sender);
    void MenueLastPathClick(TObject* Sender);
    void MenueSoundOnClick(TObject* Sender);
    void MenueSoundOffClick(TObject* Sender);
    void MenueSound_systemClick(TObject* Sender);
    void MenueSound_hitClick(TObject* Sender);
    void MenueSound_missClick(TObject* Sender);
    void Shade1Click(TObject* Sender);
    void MdifScoreClick(TObject* Sender);
    void MenueDokuClick(TObject* Sender);
    void MenueInfoClick(TObject* Sender);
    void MenueHighScoresClick(TObject* Sender);
    void ShowIntro1Click(TObject* Sender);
    /// Brings check marks, enabled states, the game clock and the time bar in line with the
    /// settings, and stores the settings.
    void ApplySettings();

    // Panels.
    void ShowWanted(const std::string& title, const std::string& text, const std::string& pictures);
    void ShowResult(const std::string& title, const std::string& text, const std::string& pictures);
    void DrawPanelTexts(int slot, const std::string& title, const std::string& text,
                        const std::string& pictures);
    void ShowPoints(int points);
    void ShowModeCaption();
    void RebuildPanelBackgrounds();
    void RepaintDisplays();
    void PrepareColumn();

    // Item table.
    void DrawItemTable();
    void ShadeItemTable();
    void PBWantedT1MouseMove(TObject* Sender, TShiftState Shift, int X, int Y);

    // Pictures.
    void LoadImages();
    void LoadImageList(TImageList* list, int count, const std::string& folder, const std::string& prefix,
                       int height, int width, bool addBlank);

    // Intro.
    void TimerIntroTimer(TObject* Sender);
    void LoadIntroFrames(int count);
    /// Frame `number` of the showing, read from its file when first needed; nullptr when the
    /// file cannot be read, which turns the intro off.
    TImage* IntroFrame(int number);
    static std::string IntroFrameName(int number);
    void DisableIntro();

    // The window's own state.
    int tableLayout = 0;
    int debugMode = 0;
    int curColumn = 1;
    int curRow = 0;
    int hoverItem = 0;
    int questionCount = 0;
    int hoverPath = 0;
    bool highlightPath = false;
    bool lastValidPath = false;
    bool shadeTable = false;
    int slotWanted = -9999;
    int slotResult = -9999;
    int slotPoints = -9999;
    int slotTable = -9999;
    int slotCursor = -9999;
    int slotFalcon = -9999;
    int slotShadedTable = -9999;
    bool rebuilding = true;
    bool introRunning = false;
    /// The intro's frame pictures, one place per frame of the showing, empty until the frame is
    /// first shown; the controls belong to the window (LoadIntroFrames frees them).
    std::vector<TImage*> introFrames;
    bool separateScores = false;
    std::unique_ptr<SimpleTree> tree;
    std::unique_ptr<VeshDBase> dbase;
    std::unique_ptr<Game> game;
    /// The rules of the game being played, on `game` and `dbase`.
    std::unique_ptr<Round> round;
    std::unique_ptr<Sound> sound;
    std::unique_ptr<TranspDraw> panels;

    /// Picture files that were missing at start-up (blanks stand in for them).
    std::vector<std::string> missingPictures;

private:
    void CreateControls();
    void CreateMenu();
    TMenuItem* AddMenuItem(TMenuItem* parent, const std::string& name, const std::string& caption,
                           void (TFormMain::*handler)(TObject*));
    /// The image list a picture reference's category word names, or nullptr.
    TImageList* ImageListFor(const std::string& category) const;
    void LoadPicture(TImage* image, const std::string& fileName, int width, int height);
    void ReportMissingPictures();
    int StoredChoice(const std::string& key, int lowest, int highest);
    /// After the last answer: the end sound, the clock stopped when `stopClock` ("Select Item"
    /// stops it; in "Select Path" it stops itself at its next tick), and outside Tutorial the
    /// score to the high-score window, shown modally.
    void EndOfGame(bool stopClock);

    // Remembered panel contents.
    std::string wantedTitle, wantedText, wantedPictures;
    std::string resultTitle, resultText, resultPictures;
    int lastPoints = 0;
    std::string loadedMiscName;
    // The shade setting the drawn table background was made with, and the cursor's size.
    bool shadedTableShade = false;
    int cursorWidth = -1;
    int cursorHeight = -1;
    // Entries the item table shows now: places after them answer nothing.
    int tableEntries = 0;
};

extern TFormMain* FormMain;
