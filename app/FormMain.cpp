#include "app/FormMain.h"
#include "app/Startup.h"
#include "app/WindowPlace.h"

#include "data/Options.h"
#include "data/VeshDBase.h"
#include "display/Intro.h"
#include "display/ItemTable.h"
#include "display/PanelDisplay.h"
#include "display/SkyView.h"
#include "engine/Game.h"
#include "engine/Round.h"
#include "learning/AnswerLog.h"
#include "learning/GameRecorder.h"
#include "gui/EventGuard.h"
#include "gui/PictureView.h"
#include "gui/QtText.h"
#include "gui/WindowFit.h"
#include "platform/TStringList.h"
#include "review/ProgressWindow.h"
#include "review/ReviewWindow.h"
#include "sound/Sound.h"
#include "tree/SimpleTree.h"
#include "tree/TreeHover.h"
#include "tree/TreeView.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QMenuBar>
#include <QMetaObject>
#include <QPainter>
#include <QResizeEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

TFormMain* FormMain = nullptr;

namespace {

/// A frame etched into the surface: a light rectangle one pixel in from a dark one.
class EtchedFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int right = width() - 1;
        const int bottom = height() - 1;
        painter.setPen(Qt::white);
        painter.drawRect(QRect(QPoint(1, 1), QPoint(right, bottom)).adjusted(0, 0, -1, -1));
        painter.setPen(QColor(128, 128, 128));
        painter.drawRect(QRect(QPoint(0, 0), QPoint(right - 1, bottom - 1)).adjusted(0, 0, -1, -1));
    }
};

// Runs `tick` on each of the timer's ticks; a tick that comes while the last one still runs (in a
// message box it opened) is dropped rather than run inside it. An error that escapes it is shown
// and the game carries on, as after any other event.
void ConnectTicks(QTimer* timer, std::function<void()> tick) {
    QObject::connect(timer, &QTimer::timeout, timer, [tick = std::move(tick), running = false]() mutable {
        if (running)
            return;
        running = true;
        gui::Fire(tick);
        running = false;
    });
}

// The client area as designed, below the menu bar.
constexpr QSize kClientSize(763, 580);

} // namespace

TFormMain::TFormMain() {
    // The backdrop, the one large picture, is decoded meanwhile.
    pictureLoader.ReadAhead(BackdropFile, false);
    CreateControls();
    CreateMenu();
    resize(DesignedSize());
    // About half the designed size keeps the game playable.
    setMinimumSize(kClientSize.width() / 2, kClientSize.height() / 2 + mainMenu->sizeHint().height());

    sound = std::make_unique<Sound>();
    tree = std::make_unique<SimpleTree>(ILseph.get(), 140, 25);
    tree->readableMarks = true;
    tree->marks = true;
    PBTree->ShowTree(*tree);
    tree->monoImages = ILSephMono.get();
    tree->miscImages = ILMisc.get();
    TStringList columnNames;
    dbase = std::make_unique<VeshDBase>(&columnNames);
    for (int i = 0; i < columnNames.Count(); ++i) {
        auto* line = new QListWidgetItem(gui::ToQString(columnNames.Get(i)), LBDebug);
        line->setSizeHint(QSize(LBDebug->width(), 13));
    }
    game = std::make_unique<Game>(dbase.get());
    round = std::make_unique<Round>(*game, *dbase);
    AppOptions = new Options();
    CreateParts();
    SetUpKeyboard();
    // Last: nothing may reach the handlers before the owned objects exist.
    made = true;
    gui::Fire([this] { FormCreate(); });
}

TFormMain::~TFormMain() {
    ExitTeardown();
    // The tree's widget goes with the window's widgets, after this object: from now on neither
    // the tree nor the widget may call the other or the handlers.
    if (tree) {
        tree->drawnOnTop = nullptr;
        tree->changed = nullptr;
        tree->marksChanged = nullptr;
    }
    PBTree->mouseDown = nullptr;
    PBTree->mouseMove = nullptr;
    PBTree->keyDown = nullptr;
    PBTree->keyPress = nullptr;
    PBTree->focusChanged = nullptr;
    ImageFalke->pressed = nullptr;
    ImageFalke->clicked = nullptr;
    for (PanelView* panel : {PBWanted, PBResult, PBPoints, PBWantedT1})
        panel->paint = nullptr;
    PBWantedT1->mousePress = nullptr;
    PBWantedT1->mouseMove = nullptr;
    PBWantedT1->keyDown = nullptr;
    PBWantedT1->keyPress = nullptr;
    if (FormMain == this)
        FormMain = nullptr;
}

bool TFormMain::event(QEvent* event) {
    if (made && event->type() == QEvent::WindowActivate)
        gui::Fire([this] { FormActivate(); });
    return QMainWindow::event(event);
}

bool TFormMain::eventFilter(QObject* watched, QEvent* event) {
    if (made && watched == centralWidget() && event->type() == QEvent::Resize)
        gui::Fire([this] { FormResize(); });
    return QMainWindow::eventFilter(watched, event);
}

void TFormMain::resizeEvent(QResizeEvent* event) {
    // A size asked for from outside beyond the screen (20000 x 20000) would make the stretched
    // backdrop that large: back to the bound first, and the layout follows that resize alone.
    const QScreen* screen = this->screen();
    if (event->spontaneous() && screen) {
        const QSize bounded = event->size().boundedTo(screen->geometry().size().expandedTo(kClientSize));
        if (bounded != event->size()) {
            resize(bounded);
            return;
        }
    }
    QMainWindow::resizeEvent(event);
}

void TFormMain::closeEvent(QCloseEvent* event) {
    // The window's close box, or "Quit": the game ends once the window is hidden.
    QMainWindow::closeEvent(event);
    QuitGame();
}

QSize TFormMain::DesignedSize() const {
    return QSize(kClientSize.width(), kClientSize.height() + mainMenu->sizeHint().height());
}

void TFormMain::PlaceOnScreen() {
    // The place the player left the window at, on the screen that holds its middle; else the
    // screen under the mouse.
    QRect kept;
    if (!AppOptions->GetText("winwidth").empty() && !AppOptions->GetText("winheight").empty())
        kept = QRect(AppOptions->GetInt("winleft"), AppOptions->GetInt("wintop"),
                     AppOptions->GetInt("winwidth"), AppOptions->GetInt("winheight"));
    QScreen* screen = kept.isValid() ? QGuiApplication::screenAt(kept.center()) : nullptr;
    const bool keptHere = screen != nullptr;
    if (!screen)
        screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const WindowShape shape{kClientSize, mainMenu->sizeHint().height(), minimumSize()};
    startPlace = WindowPlace(kept, keptHere, screen->availableGeometry(), shape);
    setGeometry(startPlace);
}

int TFormMain::ClientWidth() const {
    return centralWidget()->width();
}

int TFormMain::ClientHeight() const {
    return centralWidget()->height();
}

void TFormMain::CreateControls() {
    setObjectName(QStringLiteral("FormMain"));
    setWindowTitle(QStringLiteral("Morvenia 2.5"));
    // The menu bar and the backdrop cover the window: its own background is never seen, and
    // filling it on every frame of a resize at a large size is slow.
    setAttribute(Qt::WA_OpaquePaintEvent);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    // A click on the backdrop takes the keyboard from the tree and the table.
    client->setFocusPolicy(Qt::ClickFocus);
    client->resize(kClientSize);
    setCentralWidget(client);
    client->installEventFilter(this);

    // The sky lies below everything and fills the client area, whatever its size; the backdrop
    // lies on it, scaled with the content (FormResize).
    Sky = new SkyView(ClientWidget());
    Sky->setObjectName(QStringLiteral("Sky"));
    Sky->resize(kClientSize);
    Sky->setEnabled(false);
    // It keeps its margins of 6 pixels beyond the left edge, 15 beyond the right and the bottom.
    ImageHintergrund = new PictureView(ClientWidget());
    ImageHintergrund->setObjectName(QStringLiteral("ImageHintergrund"));
    ImageHintergrund->setEnabled(false);
    ImageHintergrund->SetStretch(true);
    Design(ImageHintergrund, QRect(-6, 0, 784, 595));

    // The tree lies on the client right above the backdrop (on the backdrop it would be disabled
    // with it); the controls placed after it lie above it. It is drawn for its designed size.
    PBTree = new TreeView(ClientWidget());
    PBTree->setObjectName(QStringLiteral("PBTree"));
    Design(PBTree, QRect(128, 82, 281, 494));
    PBTree->SetDesignSize(QSize(281, 494));
    PBTree->mouseDown = [this](int x, int y) { PBTreeMouseDwn(x, y); };
    PBTree->mouseMove = [this](int x, int y) { PBTreeMouseMove(x, y); };
    PBTree->show();

    // On the backdrop, which lies 6 pixels left of the window's edge.
    BevelR = new EtchedFrame(ImageHintergrund);
    BevelR->setObjectName(QStringLiteral("BevelR"));
    Design(BevelR, QRect(424, 88, 332, 484));

    ImageBalkenL = new PictureView(ClientWidget());
    ImageBalkenL->setObjectName(QStringLiteral("ImageBalkenL"));
    ImageBalkenL->SetStretch(true);
    Design(ImageBalkenL, QRect(16, 100, 20, 420));
    ImageBalkenR = new PictureView(ClientWidget());
    ImageBalkenR->setObjectName(QStringLiteral("ImageBalkenR"));
    ImageBalkenR->SetStretch(true);
    Design(ImageBalkenR, QRect(48, 100, 20, 420));

    const auto panel = [this](const char* name, int left, int top, int width, int height) {
        auto* view = new PanelView(ClientWidget());
        view->setObjectName(QString::fromLatin1(name));
        view->SetDesignSize(QSize(width, height));
        Design(view, QRect(left, top, width, height));
        return view;
    };
    PBWanted = panel("PBWanted", 88, 2, 330, 80);
    PBResult = panel("PBResult", 424, 2, 330, 80);

    // It takes the size of its picture (LoadImages).
    ImageFalke = new PictureButton(ClientWidget());
    ImageFalke->setObjectName(QStringLiteral("ImageFalke"));
    ImageFalke->SetStretch(true);
    Design(ImageFalke, QRect(0, 0, 84, 104));
    ImageFalke->clicked = [this] { FormButton1_dwn(); };

    PBPoints = panel("PBPoints", 8, 520, 89, 50);

    // The mouse is heard also without a button: the band follows it.
    PBWantedT1 = panel("PBWantedT1", 432, 94, 315, 470);
    PBWantedT1->setMouseTracking(true);
    PBWantedT1->mousePress = [this](QPoint) { PBWantedT1MouseDwn(); };
    PBWantedT1->mouseMove = [this](QPoint p) { PBWantedT1MouseMove(p.x(), p.y()); };

    // Each bar lies in its golden frame, 4 pixels in from its corner (at 20, 104 and 52, 104 in the
    // window), above every picture and drawn display.
    ProgressBarL = new TimeBar(ImageBalkenL);
    ProgressBarL->setObjectName(QStringLiteral("ProgressBarL"));
    ProgressBarL->setAccessibleName(tr("Questions left"));
    Design(ProgressBarL, QRect(20, 104, 9, 413));
    ProgressBarR = new TimeBar(ImageBalkenR);
    ProgressBarR->setObjectName(QStringLiteral("ProgressBarR"));
    ProgressBarR->setAccessibleName(tr("Time left"));
    Design(ProgressBarR, QRect(52, 104, 9, 413));
    ProgressBarR->setVisible(false);

    LBDebug = new QListWidget(ImageHintergrund);
    LBDebug->setObjectName(QStringLiteral("LBDebug"));
    Design(LBDebug, QRect(72, 296, 25, 25));
    LBDebug->setUniformItemSizes(true);
    LBDebug->setVisible(false);

    // The clock runs from the start, as the window's timers do; the first settings decide.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    ConnectTicks(Timer1, [this] { Timer1Timer(); });
    Timer1->start();
    TimerIntro = new QTimer(this);
    TimerIntro->setObjectName(QStringLiteral("TimerIntro"));
    TimerIntro->setInterval(55);
    ConnectTicks(TimerIntro, [this] { TimerIntroTimer(); });

    for (auto* list : {&ILHebrew, &ILseph, &ILsymbol, &ILassia, &ILhebrewLong, &ILSephMono, &ILMisc})
        *list = std::make_unique<PictureList>();
    ILMisc->SetSize(41, 41);
}

void TFormMain::CreateParts() {
    // The displays draw nothing ("rebuilding") until the pictures are loaded.
    PanelPlaces places;
    places.wanted = PBWanted;
    places.result = PBResult;
    places.points = PBPoints;
    places.wantedCartouche = &ImKartR;
    places.resultCartouche = &ImKartL;
    const EntryPictures pictures = ImageLists();

    panelDisplay = std::make_unique<PanelDisplay>(places, pictures, *game);
    itemTable = std::make_unique<ItemTable>(*PBWantedT1, IMCursor, pictures, *game, *dbase, *tree);
    intro = std::make_unique<Intro>(*PBWantedT1, *itemTable, *TimerIntro, *panelDisplay, *game);
    // The intro's falcon and invitation lie above the table (which the intro hides first).
    PBWantedT1->paint = [this](QPainter& painter) {
        if (panelDisplay->rebuilding)
            return;
        itemTable->Paint(painter);
        intro->Paint(painter);
    };
    treeHover = std::make_unique<TreeHover>(*tree);
    // An entry picture that cannot be read when it is first drawn is told of once that drawing
    // is done.
    pictureLoader.lateFailure = [this] {
        QMetaObject::invokeMethod(
            this, [this] { pictureLoader.ReportMissing(); }, Qt::QueuedConnection);
    };
    // The record's thread tells the window through its event queue that it has news.
    recorder = std::make_unique<GameRecorder>(
        AnswerLogFileName, [this] { return LearningNow(); }, GameRecorder::Milliseconds{},
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { TakeRecordNotices(); }, Qt::QueuedConnection);
        });
}

EntryPictures TFormMain::ImageLists() const {
    EntryPictures pictures;
    pictures.hebrew = ILHebrew.get();
    pictures.hebrewWords = ILhebrewLong.get();
    pictures.symbols = ILsymbol.get();
    pictures.assiah = ILassia.get();
    pictures.misc = ILMisc.get();
    return pictures;
}

void TFormMain::FormCreate() {
    LoadImages();
    intro->introRunning = true;

    int v = AppOptions->GetInt("sound");
    if (v > 3) {
        sound->systemOff = false;
        v -= 4;
    } else {
        sound->systemOff = true;
    }
    if (v > 1) {
        sound->hitOff = false;
        v -= 2;
    } else {
        sound->hitOff = true;
    }
    sound->missOff = v <= 0;

    PlaceOnScreen();
    static const Qt::WindowState states[] = {Qt::WindowNoState, Qt::WindowMinimized, Qt::WindowMaximized};
    setWindowState(states[StoredChoice("winstate", 0, 2)]);
    // The tree and the panels show from the first frame on.
    RepaintDisplays();
}

int TFormMain::StoredChoice(const std::string& key, int lowest, int highest) {
    // A value outside its range (a hand-edited file) reads as 0, so no table is indexed with it.
    int value = AppOptions->GetInt(key);
    return value < lowest || value > highest ? 0 : value;
}

void TFormMain::FormActivate() {
    if (!firstActivation)
        return;
    firstActivation = false;
    gui::KeepOnScreen(*this);

    game->SetLevel(StoredChoice("level", -1, 2));
    game->SetGameType(StoredChoice("gametype", 0, 1));
    game->SetTimeMode(StoredChoice("time", 0, 2));
    int startColumn = AppOptions->GetInt("startcol");
    if (startColumn < 1 || startColumn > dbase->ColumnCount)
        startColumn = 1;
    game->SetStartColumn(startColumn);
    separateScores = AppOptions->GetInt("diffScore") == 1;

    // ApplySettings below checks the start column's item.
    for (int i = 1; i <= dbase->ColumnCount; ++i)
        AddColumnItem(i, dbase->GetColumnName(i));

    highlightPath = AppOptions->GetInt("highlight") != 0;
    tree->blockAmbiguous = AppOptions->GetInt("dblock") != 0;
    lastValidPath = AppOptions->GetInt("lastpath") != 0;
    debugMode = AppOptions->GetInt("debug");
    shadeTable = AppOptions->GetInt("shade") != 0;
    // A file from before the review or the signs has no key for them: they are on.
    reviewMistakes = StoredSwitch("reviewMistakes");
    tree->answerSigns = StoredSwitch("answerSigns");
    showRightAnswer = StoredSwitch("rightAnswer");

    ShowResult("", "", "");
    ApplySettings();
    ShowModeCaption();
    ShowPoints(0);

    RunTimer(TimerIntro, true);
}

void TFormMain::Design(QWidget* widget, const QRect& place) {
    auto known = std::find_if(designed.begin(), designed.end(),
                              [widget](const Designed& part) { return part.widget == widget; });
    if (known == designed.end())
        known = designed.insert(designed.end(), {widget, place});
    known->place = place;
    LayOut(*known);
}

QRect TFormMain::BoardPlace(const QRect& place) const {
    const auto at = [this](double x, double y) {
        return QPoint(static_cast<int>(std::lround(boardOrigin.x() + x * boardScale)),
                      static_cast<int>(std::lround(boardOrigin.y() + y * boardScale)));
    };
    return QRect(at(place.left(), place.top()),
                 at(place.left() + place.width(), place.top() + place.height()) - QPoint(1, 1));
}

void TFormMain::LayOut(const Designed& part) {
    // A part that lies on another one is placed in that one's coordinates.
    QRect place = BoardPlace(part.place);
    if (QWidget* parent = part.widget->parentWidget(); parent && parent != ClientWidget())
        place.translate(-parent->mapTo(ClientWidget(), QPoint(0, 0)));
    part.widget->setGeometry(place);
}

void TFormMain::FormResize() {
    // The content keeps its design, scaled as one to the largest size the client area holds, in
    // its middle. The backdrop is part of it, so that its glow and plates stay under the spheres,
    // the table and the points; the sky beneath it fills the rest.
    Sky->setGeometry(ClientWidget()->rect());
    boardScale = std::min(static_cast<double>(ClientWidth()) / kClientSize.width(),
                          static_cast<double>(ClientHeight()) / kClientSize.height());
    boardOrigin = QPointF((ClientWidth() - kClientSize.width() * boardScale) / 2,
                          (ClientHeight() - kClientSize.height() * boardScale) / 2);
    Sky->SetScale(boardScale);
    for (const Designed& part : designed)
        LayOut(part);
    if (panelDisplay && !panelDisplay->rebuilding)
        RepaintDisplays();
}

void TFormMain::RunTimer(QTimer* timer, bool on) {
    if (on)
        timer->start();
    else
        timer->stop();
}

void TFormMain::MenueExitClick() {
    ExitTeardown();
    close();
}

void TFormMain::ExitTeardown() {
    if (!exitPending)
        return;
    exitPending = false;

    // No tick may reach the objects freed below.
    RunTimer(Timer1, false);
    RunTimer(TimerIntro, false);

    panelDisplay->rebuilding = true;
    // 0 normal, 1 minimised, 2 maximised
    const Qt::WindowStates state = windowState();
    AppOptions->SetInt("winstate", state & Qt::WindowMinimized ? 1 : state & Qt::WindowMaximized ? 2 : 0);
    // Where the window lies and how large it is when neither minimised nor maximised, once the
    // player has moved or sized it (a window the player never saw has no place of the player's).
    if (!firstActivation) {
        const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
        const bool placeKept = !AppOptions->GetText("winwidth").empty();
        if (normal.isValid() && (placeKept || normal != startPlace)) {
            AppOptions->SetInt("winleft", normal.x());
            AppOptions->SetInt("wintop", normal.y());
            AppOptions->SetInt("winwidth", normal.width());
            AppOptions->SetInt("winheight", normal.height());
        }
    }
    intro->introRunning = false;

    // What was answered of a game still running is kept; the record closes before the game goes.
    RecordGameEnd(GameEnd::Abandoned);
    reviewWindow.reset();
    progressWindow.reset();
    reviewedGame.reset();
    CloseRecord();
    recorder.reset();

    // The parts first: they work on the objects freed after them.
    treeHover.reset();
    intro.reset();
    itemTable.reset();
    panelDisplay.reset();
    round.reset();
    dbase.reset();
    tree.reset();
    game.reset();
    sound.reset();

    // Writes "daten\options.cfg"; a failure is reported by the settings store, never thrown.
    delete AppOptions;
    AppOptions = nullptr;
}
