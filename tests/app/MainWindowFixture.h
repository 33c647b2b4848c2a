#pragma once
// The main window as the entry point makes it, in a temporary copy of the run folder, with the
// waits, the modal dialogs, the error box and the sounds recorded instead of blocking or
// playing. Helpers find places on the tree and in the item table, answer questions, and read
// pixels and the settings file.

#include "app/FormMain.h"
#include "display/Intro.h"
#include "display/ItemTable.h"
#include "display/PanelDisplay.h"
#include "support/MenuActions.h"
#include "support/TempFolder.h"
#include "tree/TreeView.h"

#include "display/TimeBar.h"

#include <QAction>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace testing_support {

struct Place {
    int x = 0;
    int y = 0;
};

class MainWindowTest : public ::testing::Test {
protected:
    /// Copies the run folder (data, pictures, sounds) into the temporary working folder and
    /// puts the recorders in place; the windows are made by Start().
    MainWindowTest();
    ~MainWindowTest() override;
    void TearDown() override;

    /// Creates the four windows in the entry point's order, shows the main window and handles
    /// events until its first activation has run; then opens the record as the first frame does
    /// and waits until it is open.
    void Start();
    /// Destroys the windows (the exit handler writes the settings, the high-score window its
    /// file); the files can be read afterwards.
    void Quit();
    TFormMain& W() const { return *FormMain; }
    static void ProcessEvents();

    // The menu.
    /// The menu's action `name` ("MenueSoundOn", "Spalte003"); throws when there is none.
    QAction* Action(const std::string& name) const { return MenuAction(W(), name); }
    /// The start-column items in the menu's order.
    QList<QAction*> ColumnItems() const { return ColumnActions(W()); }

    // The settings file in the working folder, before Start() or after Quit().
    void SetStoredOption(const std::string& key, const std::string& value);
    void RemoveStoredOption(const std::string& key);
    /// The value of `key` in "daten/options.cfg", or nullopt when the file has no such line.
    static std::optional<std::string> StoredOption(const std::string& key);

    /// The window's part of type T named `name` (its objectName): "Timer1", "TimerIntro",
    /// "ProgressBarL", "ProgressBarR" ...
    template <typename T> T* Part(const char* name) const {
        auto* part = W().findChild<T*>(QString::fromLatin1(name));
        if (!part)
            throw std::runtime_error(std::string("the window has no ") + name);
        return part;
    }
    /// Resizes the window so that its client area, below the menu bar, is `width` x `height`, and
    /// lets the window follow.
    void SetClientSize(int width, int height);
    /// Starts a game as "New Game" of the menu does (as a click on the falcon does).
    void StartNewGame() { Action("MenueNewGame")->trigger(); }
    /// One tick of the game clock (objectName "Timer1"), of the intro's timer ("TimerIntro"),
    /// whether the timer runs or not.
    void ClockTick() { Tick("Timer1"); }
    void IntroTick() { Tick("TimerIntro"); }
    /// The window becomes the active one (again).
    void Activate();
    /// The falcon that starts a game (objectName "ImageFalke").
    QWidget* Falcon() const;

    // The tree.
    /// The tree's widget (objectName "PBTree").
    TreeView& TreeBox() const;
    /// A point that lies on `element` and on no other element.
    Place PointOn(int element) const;
    /// A point of the tree's box on no element.
    Place EmptyPoint() const;
    /// A point on two elements at once.
    Place CrossingPoint() const;
    /// A mouse click through Qt on the tree's box.
    void ClickTree(Place p);
    void MoveOnTree(Place p);

    // Questions.
    /// Whether element `a` answers the current question (same text and pictures).
    bool Answers(int a) const;
    /// An element whose entry is not the current question's (empty entries count).
    int WrongElement() const;
    void AnswerOnTree(bool right);
    /// The item-table entry whose element answers the current question, or 0.
    int RightEntry() const;
    /// An entry among those shown whose element does not answer the current question, or 0.
    int WrongEntry() const;
    /// Lines per column and columns of the table's current layout.
    struct TableGrid {
        int rows;
        int columns;
    };
    TableGrid CurrentTableGrid() const;
    /// A point inside entry `entry`'s place for the table's current layout.
    Place EntryPoint(int entry) const;
    /// Moves over the entry, then clicks (the click answers with the entry under the mouse).
    void AnswerInTable(int entry);
    /// The item table's place (objectName "PBWantedT1").
    QWidget* TableBox() const;
    /// The mouse moves to (x, y) of the table, a button held or not; or presses there.
    void MoveOnTable(int x, int y, Qt::MouseButtons held = Qt::NoButton);
    void PressOnTable(int x, int y);
    /// A press where the mouse was moved to last.
    void PressOnTable() { PressOnTable(lastOnTable_.x, lastOnTable_.y); }
    /// A key (Qt::Key_...) or a typed character on a widget of the window.
    static void KeyOn(QWidget* widget, int key);
    static void TypeOn(QWidget* widget, char typed);

    // Drawn pixels.
    /// What a widget of the window shows now, over what lies beneath it (the panels, the table).
    QImage SurfaceOf(const QWidget* widget) const;
    /// The colour a widget of the window shows at (x, y) of it.
    QColor SurfacePixel(const QWidget* widget, int x, int y) const;
    /// What lies beneath a widget of the window: the window's picture there with it hidden.
    QImage Beneath(QWidget* widget) const;
    /// The colour of the tree's elements at (x, y), as the tree's widget holds them to show
    /// (its marks left out).
    QColor TreePixel(int x, int y) const;
    /// How many pixels of two images of one size differ in colour (-1 for different sizes);
    /// fully transparent pixels count as one colour.
    static int DifferentPixels(const QImage& a, const QImage& b);
    /// The client area as it is on screen, paint boxes included, one pixel per logical pixel.
    QImage GrabClient() const;
    /// Saves the whole window (menu bar included) as `name`.png in the folder named by the
    /// environment variable MORVENIA_SCREENSHOT_DIR, when it is set (for looking at the game).
    void SaveScreenshot(const std::string& name) const;
    /// The same for another window.
    static void SaveScreenshot(QWidget& window, const std::string& name);

    // The high-score window's widgets, by their object names.
    static QLabel* HighScoreLabel(const char* name);
    static QLineEdit* HighScoreNameField();
    static QPushButton* HighScoreButton(const char* name);
    /// The text of a label of the high-score window, as the game's 8-bit text.
    static std::string HighScoreText(const char* name);

    TempFolder folder;
    std::vector<int> waits;
    /// The names of the modal windows shown, in order.
    std::vector<std::string> dialogs;
    std::vector<std::string> errors;
    /// The sound files played, by file name without folder.
    std::vector<std::string> sounds;
    /// Runs inside each modal window's loop (e.g. types a name into the high-score window).
    std::function<void(QDialog&)> onDialog;

private:
    void Tick(const char* timer);
    /// Sends a mouse event of `type` at `place` of `widget`, as the window system gives it.
    static void MouseOn(QWidget* widget, QEvent::Type type, QPoint place, Qt::MouseButton button,
                        Qt::MouseButtons held);

    Place lastOnTable_;
    struct Hooks;
    std::unique_ptr<Hooks> hooks_;
    bool started_ = false;
};

} // namespace testing_support
