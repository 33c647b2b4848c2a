/*
 * Runs the game's real windows inside a test and lets the test drive them. The constructor fills
 * the working folder and installs recorders for waits, dialogs, errors and sounds; Start builds
 * the windows and stops right after the first activation, and Quit destroys them again. Settings
 * helpers edit the options file while no windows exist. Helpers for places and answers ask the
 * live tree, item table and database where to click, then send Qt mouse events there. Pixel
 * helpers cut their results from one picture of the client area.
 */
#include "app/MainWindowFixture.h"

#include "app/Startup.h"
#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "help/About.h"
#include "help/Help.h"
#include "support/Pixels.h"
#include "gui/ErrorBox.h"
#include "gui/ModalDialog.h"
#include "gui/Pause.h"
#include "gui/QtText.h"
#include "platform/Random.h"
#include "platform/SoundPlayer.h"
#include "scores/HighScore.h"
#include "tree/SimpleTree.h"

#include <QApplication>
#include <QMetaObject>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace testing_support {

namespace fs = std::filesystem;

namespace {

/// Keeps the file names of the sounds it is asked to play; nothing is heard.
class RecordingSoundOutput : public SoundOutput {
public:
    // The list is borrowed, not owned: it belongs to the fixture, whose destructor takes this
    // output away before the list goes.
    explicit RecordingSoundOutput(std::vector<std::string>* played) : played_(played) {}
    std::optional<SoundFormat> Format() override { return SoundFormat{22050, 0x8010 /* AUDIO_S16LSB */, 1}; }
    // Never busy, so no caller sees an earlier sound as still running, however quickly the next
    // one follows.
    bool IsPlaying() override { return false; }
    void Play(const SoundClip& clip) override { played_->push_back(clip.file.filename().string()); }

private:
    std::vector<std::string>* played_;
};

// The file has CRLF line ends and is read as bytes, so the '\r' that getline leaves is cut off
// here. Blank lines are kept, so a rewrite does not lose them.
std::vector<std::string> SettingsLines() {
    std::vector<std::string> lines;
    std::istringstream in(ReadBytes("daten/options.cfg"));
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// Every line gets its CRLF back, the last one too, which makes reading and writing in turn leave
// the lines unchanged.
void WriteSettingsLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    WriteBytes("daten/options.cfg", text);
}

} // namespace

// The three scoped replacements hold a reference to the fixture and append to its lists. The
// fixture declares hooks_ after those lists, so the replacements are destroyed first; keep that
// order.
struct MainWindowTest::Hooks {
    explicit Hooks(MainWindowTest& t)
        : sleeper([&t](int ms) { t.waits.push_back(ms); }), modal([&t](QDialog& dialog) {
              t.dialogs.push_back(dialog.objectName().toStdString());
              // The name is recorded before the callback runs, so a test's callback already finds
              // its own dialog as the last entry of dialogs.
              if (t.onDialog)
                  t.onDialog(dialog);
              // Every dialog counts as accepted, whatever onDialog did with it; its real event
              // loop is not run here.
              return static_cast<int>(QDialog::Accepted);
          }),
          errorBox([&t](const std::string&, const std::string& message) { t.errors.push_back(message); }) {}
    ScopedSleeper sleeper;
    ScopedDialogRunner modal;
    ScopedErrorReporter errorBox;
};

MainWindowTest::MainWindowTest() {
    const fs::path game = MORVENIA_GAME_DIR;
    // Only the subfolders are copied, each under its own name relative to the working folder;
    // loose files beside them are left out.
    for (const auto& entry : fs::directory_iterator(game)) {
        if (entry.is_directory())
            fs::copy(entry.path(), entry.path().filename(), fs::copy_options::recursive);
    }
    hooks_ = std::make_unique<Hooks>(*this);
    SetSoundOutput(std::make_unique<RecordingSoundOutput>(&sounds));
    // Every question build of a test happens in the same second: a known question order.
    CurrentTimeSeconds = [] { return std::int64_t{1000}; };
}

MainWindowTest::~MainWindowTest() {
    // The recorder writes into the sounds list, so it must go here, before the members are
    // destroyed.
    SetSoundOutput(nullptr);
}

void MainWindowTest::TearDown() {
    Quit();
}

void MainWindowTest::Start() {
    CreateWindows();
    // Set before the window is shown, so that a start that fails below is still cleaned up by
    // TearDown.
    started_ = true;
    ShowMainWindow();
    // No event is handled after the activation: the intro's first tick is the test's to give.
    for (int i = 0; i < 100; ++i) {
        ProcessEvents();
        // Filled column items are the sign that the activation has run. It is checked after each
        // round of events, for 100 rounds with 5 ms between them, so at least half a second passes
        // before giving up.
        if (!ColumnActions(*FormMain).empty()) {
            // As after the first frame of a real start: the record opens on its own thread.
            FormMain->OpenRecord();
            FormMain->SettleRecord();
            return;
        }
        QTest::qWait(5);
    }
    // FAIL leaves only this method; the body of the calling test goes on.
    FAIL() << "the first activation did not run";
}

void MainWindowTest::Quit() {
    if (!started_)
        return;
    // Cleared first, so that TearDown does nothing after a test that has called Quit itself.
    started_ = false;
    DestroyWindows();
    // The global pointers must not outlive their windows. The HighScore helpers go through
    // FHighScore, so they can be used only before this point.
    FormAbout = nullptr;
    Form2 = nullptr;
    FHighScore = nullptr;
}

QLabel* MainWindowTest::HighScoreLabel(const char* name) {
    return FHighScore->findChild<QLabel*>(QString::fromLatin1(name));
}

QLineEdit* MainWindowTest::HighScoreNameField() {
    return FHighScore->findChild<QLineEdit*>(QStringLiteral("EGiveName"));
}

QPushButton* MainWindowTest::HighScoreButton(const char* name) {
    return FHighScore->findChild<QPushButton*>(QString::fromLatin1(name));
}

std::string MainWindowTest::HighScoreText(const char* name) {
    const QLabel* label = HighScoreLabel(name);
    // A missing label gives a text naming it, so a comparison fails with a readable message
    // instead of a null access.
    return label ? gui::FromQString(label->text()) : "no label " + std::string(name);
}

void MainWindowTest::ProcessEvents() {
    QApplication::processEvents();
}

void MainWindowTest::SetStoredOption(const std::string& key, const std::string& value) {
    std::vector<std::string> lines = SettingsLines();
    bool found = false;
    for (std::string& line : lines) {
        // The match is on the key with its "=" at the start of the line: "win" does not touch
        // "winstate=0". Should a key stand there twice, both lines are changed.
        if (line.rfind(key + "=", 0) == 0) {
            line = key + "=" + value;
            found = true;
        }
    }
    if (!found)
        lines.push_back(key + "=" + value);
    WriteSettingsLines(lines);
}

void MainWindowTest::RemoveStoredOption(const std::string& key) {
    std::vector<std::string> kept;
    for (const std::string& line : SettingsLines()) {
        if (line.rfind(key + "=", 0) != 0)
            kept.push_back(line);
    }
    WriteSettingsLines(kept);
}

std::optional<std::string> MainWindowTest::StoredOption(const std::string& key) {
    for (const std::string& line : SettingsLines()) {
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return std::nullopt;
}

Place MainWindowTest::PointOn(int element) const {
    const SimpleTree& tree = W().Tree();
    const TreeElement& e = tree.Element(element);
    auto alone = [&](int x, int y) {
        if (!tree.Contains(element, x, y))
            return false;
        for (int other = 1; other <= SimpleTree::ElementCount; ++other) {
            if (other != element && tree.Contains(other, x, y))
                return false;
        }
        return true;
    };
    // From the middle outwards, so the point stays clear of the ends.
    for (int step = 0; step <= 50; ++step) {
        for (int sign : {1, -1}) {
            // The percentage along the line from (x1, y1) to (x2, y2): 50, 50, 51, 49, 52, 48 and
            // so on to 100 and 0. With x1 = 10, x2 = 30 and t = 60, x is 10 + 20 * 60 / 100 = 22.
            const int t = 50 + sign * step;
            const int x = e.x1 + (e.x2 - e.x1) * t / 100;
            const int y = e.y1 + (e.y2 - e.y1) * t / 100;
            if (alone(x, y))
                return {x, y};
        }
    }
    ADD_FAILURE() << "no point lies on element " << element << " alone";
    return {};
}

Place MainWindowTest::EmptyPoint() const {
    // A fixed place near the corner, not checked against the tree: it holds only while no element
    // reaches there.
    return {5, 5};
}

Place MainWindowTest::CrossingPoint() const {
    const SimpleTree& tree = W().Tree();
    // Searches row by row from the top left, so the same tree gives the same point each time.
    for (int y = 0; y < TreeBox().height(); ++y) {
        for (int x = 0; x < TreeBox().width(); ++x) {
            int on = 0;
            for (int e = 1; e <= SimpleTree::ElementCount; ++e)
                on += tree.Contains(e, x, y) ? 1 : 0;
            if (on >= 2)
                return {x, y};
        }
    }
    ADD_FAILURE() << "the tree has no crossing point";
    return {};
}

void MainWindowTest::ClickTree(Place p) {
    QTest::mouseClick(&TreeBox(), Qt::LeftButton, Qt::NoModifier, QPoint(p.x, p.y));
}

void MainWindowTest::MoveOnTree(Place p) {
    MouseOn(&TreeBox(), QEvent::MouseMove, QPoint(p.x, p.y), Qt::NoButton, Qt::NoButton);
}

QWidget* MainWindowTest::TableBox() const {
    return Part<QWidget>("PBWantedT1");
}

void MainWindowTest::MoveOnTable(int x, int y, Qt::MouseButtons held) {
    // Kept for the PressOnTable without arguments; a press at given coordinates does not change
    // it.
    lastOnTable_ = {x, y};
    MouseOn(TableBox(), QEvent::MouseMove, QPoint(x, y), Qt::NoButton, held);
}

void MainWindowTest::PressOnTable(int x, int y) {
    MouseOn(TableBox(), QEvent::MouseButtonPress, QPoint(x, y), Qt::LeftButton, Qt::LeftButton);
    // Qt leaves the released button out of the held ones, hence NoButton here and LeftButton in
    // the press above.
    MouseOn(TableBox(), QEvent::MouseButtonRelease, QPoint(x, y), Qt::LeftButton, Qt::NoButton);
}

void MainWindowTest::MouseOn(QWidget* widget, QEvent::Type type, QPoint place, Qt::MouseButton button,
                             Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(place), QPointF(widget->mapToGlobal(place)), button, held,
                      Qt::NoModifier);
    // Delivered directly, not queued: the widget has handled the event when this returns.
    QApplication::sendEvent(widget, &event);
}

void MainWindowTest::KeyOn(QWidget* widget, int key) {
    QTest::keyClick(widget, static_cast<Qt::Key>(key));
}

void MainWindowTest::TypeOn(QWidget* widget, char typed) {
    QTest::keyClick(widget, typed);
}

void MainWindowTest::Tick(const char* timer) {
    // The signal is private to QTimer, so it is invoked by name. The direct connection type emits
    // it before this call returns.
    QMetaObject::invokeMethod(Part<QTimer>(timer), "timeout", Qt::DirectConnection);
}

void MainWindowTest::Activate() {
    QEvent activation(QEvent::WindowActivate);
    QApplication::sendEvent(&W(), &activation);
}

// Compares entries, not row numbers: two elements with the same text and pictures in the current
// column both answer.
bool MainWindowTest::Answers(int a) const {
    const VeshDBase& db = W().Database();
    const int c = W().CurColumn();
    const int r = W().CurRow();
    return db.GetEntryText(c, a) == db.GetEntryText(c, r) &&
           db.GetEntryPictures(c, a) == db.GetEntryPictures(c, r);
}

int MainWindowTest::WrongElement() const {
    for (int a = 1; a <= SimpleTree::ElementCount; ++a) {
        if (!Answers(a))
            return a;
    }
    ADD_FAILURE() << "every element answers the question";
    return 0;
}

void MainWindowTest::AnswerOnTree(bool right) {
    ClickTree(PointOn(right ? W().CurRow() : WrongElement()));
}

int MainWindowTest::RightEntry() const {
    for (int i = 1; i <= SimpleTree::ElementCount; ++i) {
        const int row = W().GameModel().GetItemRow(i);
        // Entry numbers and element numbers differ: if entry 4 shows element 9 and 9 answers, the
        // result is 4. Entries with a row below 1 are skipped.
        if (row >= 1 && Answers(row))
            return i;
    }
    return 0;
}

int MainWindowTest::WrongEntry() const {
    for (int i = 1; i <= SimpleTree::ElementCount; ++i) {
        const int row = W().GameModel().GetItemRow(i);
        if (row >= 1 && !Answers(row))
            return i;
    }
    return 0;
}

MainWindowTest::TableGrid MainWindowTest::CurrentTableGrid() const {
    switch (W().Table().tableLayout) {
    case 1:
        return {11, 2};
    case 2:
        return {16, 2};
    case 3:
        return {10, 1};
    default:
        return {32, 1};
    }
}

Place MainWindowTest::EntryPoint(int entry) const {
    const int W_ = TableBox()->width();
    const int H = TableBox()->height();
    const auto [rows, columns] = CurrentTableGrid();
    const int column = (entry - 1) / rows;
    const int line = (entry - 1) % rows;
    return {column * W_ / columns + W_ / (2 * columns), line * H / rows + H / (2 * rows)};
}

void MainWindowTest::AnswerInTable(int entry) {
    const Place p = EntryPoint(entry);
    // The move must come first, because the click answers with the entry under the mouse.
    MoveOnTable(p.x, p.y);
    PressOnTable(p.x, p.y);
}

QImage MainWindowTest::SurfaceOf(const QWidget* widget) const {
    const QPoint place = widget->mapTo(W().ClientWidget(), QPoint(0, 0));
    return GrabClient().copy(QRect(place, widget->size()));
}

QColor MainWindowTest::SurfacePixel(const QWidget* widget, int x, int y) const {
    // Each call grabs the whole client area; to read many pixels, take SurfaceOf once.
    return SurfaceOf(widget).pixelColor(x, y);
}

QImage MainWindowTest::Beneath(QWidget* widget) const {
    widget->hide();
    const QImage beneath = SurfaceOf(widget);
    // The widget is visible afterwards in any case, even if it was hidden before.
    widget->show();
    return beneath;
}

void MainWindowTest::SetClientSize(int width, int height) {
    // The difference between window and client height is what the menu bar takes. At 620 and 600
    // that is 20, so a client height of 480 needs a window of 500.
    W().resize(width, height + W().height() - W().ClientHeight());
    for (int i = 0; i < 5; ++i)
        ProcessEvents();
}

QWidget* MainWindowTest::Falcon() const {
    auto* falcon = W().findChild<QWidget*>(QStringLiteral("ImageFalke"));
    if (!falcon)
        throw std::runtime_error("the window has no falcon ImageFalke");
    return falcon;
}

TreeView& MainWindowTest::TreeBox() const {
    auto* tree = W().findChild<TreeView*>(QStringLiteral("PBTree"));
    if (!tree)
        throw std::runtime_error("the window has no tree widget PBTree");
    return *tree;
}

QColor MainWindowTest::TreePixel(int x, int y) const {
    // Read as a canvas reads its pixels: a transparent one is no colour.
    const QImage& elements = TreeBox().Elements();
    if (!elements.valid(x, y) || qAlpha(elements.pixel(x, y)) == 0)
        return QColor();
    const QRgb pixel = elements.pixel(x, y);
    // The alpha is dropped, so a partly transparent pixel comes back as an opaque colour.
    return QColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

int MainWindowTest::DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    // Both go to one format first, so that images stored differently compare by colour and alpha
    // alone.
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int different = 0;
    for (int row = 0; row < x.height(); ++row) {
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            // 0x00FF0000 and 0x00000000 differ as numbers but are both invisible, so they do not
            // count; one visible pixel of the two is enough to count.
            if (p != q && (qAlpha(p) != 0 || qAlpha(q) != 0))
                ++different;
        }
    }
    return different;
}

QImage MainWindowTest::GrabClient() const {
    return GrabLogical(*W().ClientWidget());
}

void MainWindowTest::SaveScreenshot(const std::string& name) const {
    SaveScreenshot(W(), name);
}

void MainWindowTest::SaveScreenshot(QWidget& window, const std::string& name) {
    const char* dir = std::getenv("MORVENIA_SCREENSHOT_DIR");
    if (!dir)
        return;
    // A relative folder is taken from the working folder, which for these tests is the temporary
    // one.
    fs::create_directories(dir);
    window.grab().save(QString::fromStdString((fs::path(dir) / (name + ".png")).string()));
}

} // namespace testing_support
