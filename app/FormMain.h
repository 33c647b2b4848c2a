#pragma once
// The main window: the drawn tree, the question, result and points panels, the item table,
// the two bars, the falcon that starts a game, and the menu. Events arrive at its member
// functions, which hand the work to the part that does it:
//   app/FormMain.cpp  controls at their design places, start-up, resize, paint, exit
//   app/Menu.cpp      the menu bar, its commands and ApplySettings
//   app/GameFlow.cpp  starting a game, answers and the game clock (the rules: engine/Round)
//   app/Learning.cpp  the record of answers, the review of a game's mistakes and their retry
//   app/Displays.cpp  the panels (display/PanelDisplay), the item table (display/ItemTable),
//                     the intro (display/Intro), the pictures (display/PictureLoader) and the
//                     hover over the tree (tree/TreeHover)

#include "display/PictureLoader.h"
#include "display/TimeBar.h"
#include "engine/Round.h"
#include "tree/TreeKeys.h"

#include <QImage>
#include <QMainWindow>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class PictureButton;
class PictureView;
class QAction;
class QListWidget;
class QActionGroup;
class QMenu;
class QMenuBar;
enum class GameEnd;
class Game;
class GameRecorder;
class Intro;
class ItemTable;
class PanelDisplay;
class PanelView;
class ProgressWindow;
struct EntryPictures;
struct PlayedGame;
class ReviewWindow;
class SkyView;
class SimpleTree;
class Sound;
class TreeHover;
class TreeView;
class VeshDBase;

class TFormMain : public QMainWindow {
    Q_OBJECT

public:
    /// The window with its parts, the database read and the settings loaded; then its creation
    /// handler (FormCreate) has run, an error of which is shown and the window still made.
    TFormMain();
    /// Runs the exit handler's teardown (once) before the window's widgets go.
    ~TFormMain() override;

    /// The client area, below the menu bar, and its size.
    QWidget* ClientWidget() const { return centralWidget(); }
    int ClientWidth() const;
    int ClientHeight() const;

    // What the window shows (app/Displays.cpp).
    void ShowWanted(const std::string& title, const std::string& text, const std::string& pictures);
    void ShowResult(const std::string& title, const std::string& text, const std::string& pictures,
                    const std::string& note = "");
    void ShowPoints(int points);
    void ShowModeCaption();
    /// Every display drawn afresh from what it shows (after the window's size changed).
    void RepaintDisplays();
    /// The current column's pictures and tree look; its table in "Select Item".
    void PrepareColumn();
    void DrawItemTable();
    /// Takes the question of `row` in `column` as the one asked now, as the game flow's own step
    /// does, without showing it: what PrepareColumn and RightAnswerText make of the question
    /// asked follows it.
    void PoseQuestion(int column, int row);
    /// The tree's focus ring goes to `element` (1 .. 32); the hover follows it as it follows the mouse.
    void FocusOnTree(int element);
    /// "Right: <asked>, <answer>" for the question now asked: "Right: Beth, Path 12" when an
    /// item was asked, "Right: Sphere 8, Hod" when an element was.
    std::string RightAnswerText() const;

    // What the window is playing and showing, to be read (not changed) by whoever observes it.
    /// The question asked now, as the game in progress keeps it: its column, and its row, the
    /// element asked for.
    int CurColumn() const { return round->Column(); }
    int CurRow() const { return round->Row(); }
    /// The questions of the game, the repeats queued so far included.
    int QuestionCount() const { return round->QuestionCount(); }
    const Game& GameModel() const { return *game; }
    const VeshDBase& Database() const { return *dbase; }
    const SimpleTree& Tree() const { return *tree; }
    const ItemTable& Table() const { return *itemTable; }
    const Intro& IntroShown() const { return *intro; }
    const Sound& Sounds() const { return *sound; }
    const PanelDisplay& Panels() const { return *panelDisplay; }
    /// The entry under the mouse or the keys (the table's entry, the tree's element), or 0.
    int HoverItem() const { return hoverItem; }
    /// The element the tree's focus ring is on.
    int TreeFocus() const { return treeFocus; }
    /// The picture lists entry pictures are drawn from.
    EntryPictures ImageLists() const;
    /// The spheres' pictures: numbered in their four states, and plain in the mono look.
    PictureList* SpherePictures() const { return ILseph.get(); }
    PictureList* MonoSpherePictures() const { return ILSephMono.get(); }
    /// The review and progress windows, once opened; nullptr before.
    ReviewWindow* Review() const { return reviewWindow.get(); }
    ProgressWindow* Progress() const { return progressWindow.get(); }

    // The record of answers (app/Learning.cpp).
    /// Opens the record when there is one (the first game makes it), on the record's own thread;
    /// asked for once the first frame is on screen.
    void OpenRecord();
    /// Waits until the record is open and everything handed to it is written (at most some
    /// seconds), then takes its notices: for whoever reads the record file directly.
    void SettleRecord();
    /// The record's keeper, which hears of every game, posed question and judged answer.
    GameRecorder& Recorder() { return *recorder; }
    /// Writes the whole record as CSV to `path`; false (and the player is told) on failure.
    bool ExportAnswers(const std::string& path);
    /// The time the review rounds and the progress are reckoned at (seconds since 1970 UTC),
    /// from `clock` from now on; the system clock unless set.
    void SetLearningClock(std::function<std::int64_t()> clock) { learningClock = std::move(clock); }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Life cycle (app/FormMain.cpp). The handlers carry the names of the window's classic events.
    /// Once the window is made: the pictures, the intro, the sound switches and the window state
    /// the settings keep.
    void FormCreate();
    /// Whenever the window becomes the active one; the first time it reads the settings.
    void FormActivate();
    /// The backdrop, the tree and the table follow the window's size; the displays are drawn anew.
    void FormResize();
    /// "Quit": the teardown (ExitTeardown), then the window closes, which ends the game.
    void MenueExitClick();

    // Game flow (app/GameFlow.cpp).
    void FormButton1_dwn();
    void PBTreeMouseDwn(int X, int Y);
    void PBWantedT1MouseDwn();
    void Timer1Timer();
    void PBTreeMouseMove(int X, int Y);
    void PBWantedT1MouseMove(int X, int Y);

    // Menu commands (app/Menu.cpp).
    void MenueNewGameClick();
    void MenueRandomClick();
    void MenueCompleteClick();
    void MenueTutorialClick();
    void MenueLowClick();
    void MenueMediumClick();
    void MenueHighClick();
    void MenueNoLimitClick();
    void MenueTimeMediumClick();
    void MenueTimerHardClick();
    /// The start column `column` is chosen.
    void MenueSpaltenClick(int column);
    void MenueBlockAmbigClick();
    void MenueFlashSephonMouseMoveClick();
    void MenueLastPathClick();
    void MenueSoundOnClick();
    void MenueSoundOffClick();
    void MenueSound_systemClick();
    void MenueSound_hitClick();
    void MenueSound_missClick();
    void Shade1Click();
    void MdifScoreClick();
    void MenueDokuClick();
    void MenueInfoClick();
    void MenueHighScoresClick();
    void ShowIntro1Click();
    void MenueReviewLastClick();
    void MenueReviewMistakesClick();
    void MenueReviewDueClick();
    void MenueProgressClick();
    void MenueExportClick();
    void MenueAnswerSignsClick();
    void MenueRightAnswerClick();
    /// Brings check marks, enabled states, the game clock and the time bar in line with the
    /// settings, and stores the settings.
    void ApplySettings();
    /// Starts `timer` on a fresh interval (also when it runs already), or stops it.
    static void RunTimer(QTimer* timer, bool on);

    // The displays (app/Displays.cpp).
    /// The table area shows nothing: neither the table nor what the intro left there.
    void ClearTableArea();
    void LoadImages();
    void LoadImageList(PictureList* list, int count, const std::string& folder, const std::string& prefix,
                       int height, int width, bool addBlank);
    void TimerIntroTimer();
    void LoadIntroFrames(int count);

    // The record and the review (app/Learning.cpp).
    /// Shows what the record has to tell the player (a file moved aside, answers not kept, kept
    /// again), each once and with the game clock stopped while a message is open; then runs a
    /// command that waited for the record to open. The record's thread asks for this.
    void TakeRecordNotices();
    /// The game just started (after its first question is posed) goes into the record.
    void RecordGameStart();
    /// The answer `chosen` to the question now asked, judged `right`, goes into the record.
    void RecordAnswer(int chosen, bool right);
    /// The recorded game open now ends `how` (a time-out keeps the questions not reached);
    /// returns whether a recorded game ended.
    bool RecordGameEnd(GameEnd how);
    /// After a game ended by its last answer or the clock, once the high scores are closed: the
    /// review of its mistakes, or "No mistakes" in the result panel.
    void AfterGame();
    /// Shows the review of `played`.
    void ShowReview(const PlayedGame& played);
    /// Fills the review's list of games with the last games of the record, the last game (shown
    /// now) selected: first, while the record does not hold it yet.
    void ShowReviewHistory();
    /// Shows the review of the game `id` of the record (0: the last game, not in the record when
    /// the list was filled); false (and the player told why) when it cannot be read.
    bool ReviewEarlierGame(std::int64_t id);
    /// Starts a game of exactly the mistakes of the game reviewed last.
    void RetryMistakes();
    /// A retry or review round plays in a level and game type of its own: the player's are kept
    /// (and stored as the settings) until the round ends, then put back.
    void KeepPlayerChoices();
    void RestorePlayerChoices();
    /// Starts a prepared round of `questions` (kind Retry or Review, as RoundKind) in the
    /// current game type and level, and says so in the result panel, above it `summary` (what the
    /// round asks of what is due) or else the game type; false when nothing is left to ask.
    bool StartPreparedRound(std::vector<std::pair<int, int>> questions, int kind,
                            const std::string& summary = "");
    std::int64_t LearningNow() const;

    // The keyboard and screen readers (app/Keyboard.cpp).
    /// Makes the falcon, the tree and the item table keyboard controls (Tab in that order), and
    /// the tree and the table lists a screen reader can read.
    void SetUpKeyboard();
    /// A key (gui::GameKey) or a typed character on the tree or the table; true when used.
    bool PBTreeKeyDown(int key);
    bool PBTreeKeyPress(char key);
    bool PBWantedT1KeyDown(int key);
    bool PBWantedT1KeyPress(char key);
    /// The place the player answers in takes the keyboard focus: the table in "Select Item", the
    /// tree otherwise.
    void FocusAnswerPlace();
    /// The ring shows while the tree has the focus and the keyboard is in use.
    void ShowFocusRing();
    /// The item table's cursor goes to entry `entry` as the mouse would take it there.
    void MarkEntry(int entry);
    /// The pointer is over `element` of the tree (0 for none): highlight, tutorial and hoverItem as
    /// for the mouse.
    void HoverOnTree(int element);
    /// An answer on the tree with element `a` (0 none, 99 ambiguous), as a click judges it.
    void AnswerOnTree(int a);
    /// After the answer `chosen` to the question now asked, judged `right`: the result panel says
    /// what was chosen and, after a wrong answer, what was right ("Right: Beth, Path 12"), which
    /// the tree rings until the next answer (as the option says).
    void ShowAnswer(int chosen, bool right);

    /// Saves the window state, frees the owned objects and writes the settings, once.
    void ExitTeardown();
    /// The parts of the window at their places in the client area's design (763 x 580, places in
    /// its coordinates also for parts that lie on others), kept there scaled as one to the client
    /// area's size (FormResize).
    struct Designed {
        QWidget* widget;
        QRect place;
    };
    std::vector<Designed> designed;
    double boardScale = 1.0;
    QPointF boardOrigin;
    /// Places `widget` at `place` of the design (again), now and whenever the window's size changes.
    void Design(QWidget* widget, const QRect& place);
    /// A place of the design as a place of the client area, at the board's scale.
    QRect BoardPlace(const QRect& place) const;
    void LayOut(const Designed& part);
    /// The window's size as designed: the client area's 763 x 580 under the menu bar.
    QSize DesignedSize() const;
    /// Opens the window where the player left it, brought inside the screen that holds it; on
    /// a first start centred on the screen under the mouse, at the designed size or, where the
    /// screen is smaller, scaled down to fit it.
    void PlaceOnScreen();
    /// Where the window was placed at the start.
    QRect startPlace;
    void CreateControls();
    /// The menu bar: each command an action named as its item ("MenueSoundOn"), its handler
    /// connected; the start columns come at the first activation (AddColumnItem).
    void CreateMenu();
    /// A command `name` in `menu`, running `handler` when triggered (none: a command that does nothing).
    QAction* AddMenuItem(QMenu* menu, const char* name, const QString& caption, void (TFormMain::*handler)());
    /// The item of start column `column` ("Spalte003" for column 3) at the end of its submenu.
    void AddColumnItem(int column, const std::string& caption);
    void CreateParts();
    // The game and its parts, freed by the teardown in this order's reverse.
    std::unique_ptr<SimpleTree> tree;
    std::unique_ptr<VeshDBase> dbase;
    std::unique_ptr<Game> game;
    /// The rules of the game being played, on `game` and `dbase`.
    std::unique_ptr<Round> round;
    std::unique_ptr<Sound> sound;
    /// The question, result and points panels.
    std::unique_ptr<PanelDisplay> panelDisplay;
    std::unique_ptr<ItemTable> itemTable;
    std::unique_ptr<Intro> intro;
    /// Hears of every game, posed question and judged answer; keeps them in the record.
    std::unique_ptr<GameRecorder> recorder;
    std::unique_ptr<ReviewWindow> reviewWindow;
    std::unique_ptr<ProgressWindow> progressWindow;
    /// The time the review rounds and the progress are reckoned at; the system clock unless set.
    std::function<std::int64_t()> learningClock;
    int hoverItem = 0;
    bool highlightPath = false;
    bool lastValidPath = false;
    /// The element the tree's focus ring is on, and the digits typed on the tree and the letters
    /// typed on the table so far.
    int treeFocus = 1;
    ElementNumberEntry numberEntry;
    std::string typedInTable;
    /// The item table's place, where the intro shows too.
    PanelView* PBWantedT1 = nullptr;
    /// Reads the pictures; the picture lists' pictures read on first use are read through it.
    PictureLoader pictureLoader;
    /// The picture lists, filled at the start (LoadImages) and for each column (PrepareColumn).
    std::unique_ptr<PictureList> ILHebrew;
    std::unique_ptr<PictureList> ILseph;
    std::unique_ptr<PictureList> ILsymbol;
    std::unique_ptr<PictureList> ILassia;
    std::unique_ptr<PictureList> ILhebrewLong;
    std::unique_ptr<PictureList> ILSephMono;
    std::unique_ptr<PictureList> ILMisc;
    // The window's own state.
    /// The keyboard is in use: a mouse press on the tree or the falcon clears it, a key sets it.
    bool keyboardMode = true;
    long long typedInTableAt = 0;
    int debugMode = 0;
    /// Counts the games started, so that what an answer does after its pause is left undone
    /// once another game has started.
    int gameNumber = 0;
    bool shadeTable = false;
    bool separateScores = false;
    /// The review opens by itself after a game with mistakes.
    bool reviewMistakes = true;
    /// After a wrong answer the right one is named in the result panel and ringed on the tree.
    bool showRightAnswer = true;
    std::unique_ptr<TreeHover> treeHover;
    /// The game the review window shows.
    std::unique_ptr<PlayedGame> reviewedGame;
    /// The last game as the review's list offers it while the record does not hold it (id 0).
    std::unique_ptr<PlayedGame> historyPending;

    int StoredChoice(const std::string& key, int lowest, int highest);
    /// A setting that is on unless the settings file says 0 (an older file has no key for it).
    bool StoredSwitch(const std::string& key);
    /// Stores such a setting; the key is added only once the player has turned it off.
    void StoreSwitch(const std::string& key, bool on);
    /// Shows what an answer did: the chosen item and, after a wrong one, the right answer, the
    /// record, the sound, the points and the marks on the tree.
    void ShowOutcome(const Round::Outcome& outcome);
    /// After an answer: a pause of `pause` ms with the marks showing (input is ignored meanwhile),
    /// then the next question (CurColumn, CurRow, the question bar), or, after the last one,
    /// the end of the game.
    void NextQuestion(int pause, bool stopClock);
    /// The question panel asks for the current row of the current column (a path game).
    void ShowQuestion();
    /// Shows the question asked now: in "Select Path" its item in the question panel, in
    /// "Select Item" its element blue on the tree; the column's pictures and table first when
    /// `columnChanged`.
    void AskQuestion(bool columnChanged);
    /// After the last answer: the end sound, the clock stopped when `stopClock` ("Select Item"
    /// stops it; in "Select Path" it stops itself at its next tick), and outside Tutorial the
    /// score to the high-score window, shown modally.
    void EndOfGame(bool stopClock);
    /// A menu choice of game type, level or clock: the running game stops, the choice is made,
    /// the question panel shows the mode when `caption`, and the settings are applied.
    void ChooseMode(void (Game::*set)(int), int value, bool caption);

    /// Whether a game of the player's own runs: then nothing that shows the answers or opens a
    /// window over its clock may be opened ("Review Due", "Review Last Game", "Retry These",
    /// "Progress"). Rounds, which have no clock, allow them.
    bool GameHoldsLookUps() const;
    /// Enables those commands as GameHoldsLookUps says.
    void EnableLookUps();
    /// Whether the record is open for `command`; when it is still opening, the command is run
    /// once it is (and the result panel says so meanwhile).
    bool RecordReady(void (TFormMain::*command)());
    /// Gives what the record has not written one last attempt, closes it and says what is lost
    /// (unless the player already knows that answers are not kept).
    void CloseRecord();

    /// The night sky behind everything, with the glow under the tree and the plates under the
    /// table and the points: scaled with the rest of the content. The golden frames of the two
    /// bars, which hold them.
    PictureView* ImageHintergrund = nullptr;
    /// The night sky alone beneath it, over the space the content leaves free when the window's
    /// shape is not the designed one; at the designed shape it is never seen.
    SkyView* Sky = nullptr;
    PictureView* ImageBalkenL = nullptr;
    PictureView* ImageBalkenR = nullptr;
    /// The panels of the question, the result and the points.
    PanelView* PBWanted = nullptr;
    PanelView* PBResult = nullptr;
    PanelView* PBPoints = nullptr;
    /// The falcon that starts a game, by a click or by Enter or Space while it has the focus.
    PictureButton* ImageFalke = nullptr;
    /// The cartouches under the result and the question, and the arrow at the item table's
    /// current entry: drawn into the panels, never shown by themselves.
    QImage ImKartL;
    QImage ImKartR;
    QImage IMCursor;
    static constexpr const char* BackdropFile = "Bauteile\\Hintergrund.jpg";
    /// The tree, right above the backdrop; its mouse and keys go to the PBTree handlers.
    TreeView* PBTree = nullptr;
    /// The bars of the questions left and of the time left, in the bars' frames.
    TimeBar* ProgressBarL = nullptr;
    TimeBar* ProgressBarR = nullptr;
    /// The game clock (a tick a second) and the intro's frames (every 55 ms).
    QTimer* Timer1 = nullptr;
    QTimer* TimerIntro = nullptr;
    /// The etched frame around the item table; lies on the backdrop.
    QWidget* BevelR = nullptr;
    /// The columns of the game's database, one a line; shown only with "debug" 1.
    QListWidget* LBDebug = nullptr;

    // The menu: the window owns it; what it shows comes from the settings (ApplySettings).
    QMenuBar* mainMenu = nullptr;
    QAction* MenueRandom = nullptr;
    QAction* MenueComplete = nullptr;
    QAction* MenueNoLimit = nullptr;
    QAction* MenueTimeMedium = nullptr;
    QAction* MenueTimerHard = nullptr;
    QAction* MenueTutorial = nullptr;
    QAction* MenueLow = nullptr;
    QAction* MenueMedium = nullptr;
    QAction* MenueHigh = nullptr;
    QMenu* MenueSpalten = nullptr;
    QActionGroup* columnChoices = nullptr;
    QAction* MenueReviewLast = nullptr;
    QAction* MenueReviewDue = nullptr;
    QAction* MenueProgress = nullptr;
    QAction* MenueBlockAmbig = nullptr;
    QAction* MenueFlashSephonMouseMove = nullptr;
    QAction* MenueLastPath = nullptr;
    QAction* MenueSound_system = nullptr;
    QAction* MenueSound_hit = nullptr;
    QAction* MenueSound_miss = nullptr;
    QAction* Shade1 = nullptr;
    QAction* MdifScore = nullptr;
    QAction* MenueReviewMistakes = nullptr;
    QAction* MenueAnswerSigns = nullptr;
    QAction* MenueRightAnswer = nullptr;

    /// The level and game type the player chose, while a round plays in others.
    std::optional<std::pair<int, int>> playerChoices;
    std::function<void()> afterOpening;
    bool showingRecordNotice = false;
    bool recordNotKeptTold = false;
    std::string loadedMiscName;
    // FormActivate does its setup on the first activation only, and the exit handler its
    // teardown once: the window's destruction runs it again after "Quit" has.
    bool firstActivation = true;
    bool exitPending = true;
    /// Set once the window and its parts are made: events reach the handlers from then on.
    bool made = false;
};

extern TFormMain* FormMain;
