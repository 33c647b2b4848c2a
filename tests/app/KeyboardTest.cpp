// The game by keyboard alone, judged exactly as by the mouse, and what a screen reader reads:
// the panels' texts, the tree's focused element and the item table's entries.

#include "app/MainWindowFixture.h"

#include "data/VeshDBase.h"
#include "display/ItemTable.h"
#include "engine/Game.h"
#include "help/About.h"
#include "help/Help.h"
#include "gui/Accessible.h"
#include "gui/QtText.h"
#include "platform/Random.h"
#include "scores/HighScore.h"
#include "tree/SimpleTree.h"

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using testing_support::MainWindowTest;

// Adds key input and a snapshot of a game to the window fixture. A test plays the same game once
// by clicks and once by keys, takes an Outcome of each with Finish(), and has ExpectSameGame
// compare the two.
class KeyboardTest : public MainWindowTest {
protected:
    void StartWith(const std::string& gameType, const std::string& level) {
        SetStoredOption("gametype", gameType);
        SetStoredOption("level", level);
        SetStoredOption("time", "0");
        Start();
        // Qt gives the keyboard focus only within the active window, so the window is activated
        // and the events are run before a test asks hasFocus().
        W().activateWindow();
        ProcessEvents();
    }
    static void Key(QWidget* to, Qt::Key key) {
        QTest::keyClick(to, key, Qt::NoModifier);
        // Runs what the key set off, so that the caller can read focus, cursor and panels at once.
        ProcessEvents();
    }
    static void Type(QWidget* to, const char* text) {
        QTest::keyClicks(to, text);
        ProcessEvents();
    }
    QWidget* Tree() const { return &TreeBox(); }
    QWidget* Table() const { return TableBox(); }
    static std::string Name(QAccessibleInterface* object) {
        // A missing object gives "(none)", so the comparison fails with a readable text and no
        // null pointer is followed.
        return object ? object->text(QAccessible::Name).toStdString() : "(none)";
    }

    /// What one game leaves behind, to compare a game by keys with one by clicks.
    struct Outcome {
        std::vector<int> states;
        int points = 0;
        std::vector<std::string> sounds;
        std::vector<int> waits;
        QImage result;
        bool operator==(const Outcome&) const = default;
    };
    // Reads the window, so it has to run while the window is open. The elements count from 1 and
    // the vector from 0: states[0] belongs to element 1.
    Outcome Now() const {
        Outcome o;
        for (int n = 1; n <= SimpleTree::ElementCount; ++n)
            o.states.push_back(W().Tree().Element(n).state);
        o.points = W().GameModel().points;
        o.sounds = sounds;
        o.waits = waits;
        o.result = SurfaceOf(Part<QWidget>("PBResult"));
        return o;
    }
    /// After a game's last answer: what it left, with the window closed for the next game.
    Outcome Finish() {
        EXPECT_FALSE(W().GameModel().IsRunning());
        // The snapshot comes before Quit(), which ends the window it reads. The lists are emptied
        // after closing, so that sounds made on the way out do not count for the next game.
        Outcome o = Now();
        Quit();
        sounds.clear();
        waits.clear();
        return o;
    }
    // Compares field by field rather than as a whole, so that a failure tells what differs.
    static void ExpectSameGame(const Outcome& byClicks, const Outcome& byKeys) {
        EXPECT_EQ(byClicks.states, byKeys.states);
        EXPECT_EQ(byClicks.points, byKeys.points);
        // Two games without a right answer would be equal as well; this makes sure that the
        // answers really counted.
        EXPECT_GT(byClicks.points, 0);
        EXPECT_EQ(byClicks.sounds, byKeys.sounds);
        EXPECT_EQ(byClicks.waits, byKeys.waits);
        EXPECT_EQ(DifferentPixels(byClicks.result, byKeys.result), 0);
    }
};

// The elements (or entries) a game answers with: right, wrong, right, ... so both kinds are judged.
std::vector<int> Pattern(int n) {
    std::vector<int> right;
    // A remainder of 1 means wrong: for n = 6 the result is 1, 0, 1, 1, 0, 1. Questions are
    // counted from 0 here.
    for (int q = 0; q < n; ++q)
        right.push_back(q % 3 != 1);
    return right;
}

TEST_F(KeyboardTest, ASelectPathGameRunsFromCtrlNToTheLastAnswerByKeysAndIsJudgedAsByClicks) {
    std::vector<Outcome> outcomes;
    for (bool byKeys : {false, true}) {
        StartWith("0", "0");
        // The same seed gives both games the same questions. The error sounds draw from the same
        // generator, so they agree as long as both games take the same draws. Seeding after the
        // window is up keeps draws made while opening it out of the sequence.
        Randomize(17);
        if (byKeys)
            QTest::keyClick(&W(), Qt::Key_N, Qt::ControlModifier);
        else
            QTest::mouseClick(Falcon(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
        ProcessEvents();
        ASSERT_TRUE(W().GameModel().IsRunning());
        if (byKeys) {
            EXPECT_TRUE(Tree()->hasFocus()) << "the tree takes the focus when the game starts";
        }
        const int n = W().QuestionCount();
        const std::vector<int> right = Pattern(n);
        for (int q = 0; q < n; ++q) {
            // Chosen anew for each question, since the answer before it has changed the asked row.
            const int element = right[q] ? W().CurRow() : WrongElement();
            if (byKeys) {
                // An element such as 15 is typed as two separate keys that together make one
                // number.
                Type(Tree(), std::to_string(element).c_str());
                // Checked before the answer is given, so that a wrong focus is reported here and
                // not as a difference in points later.
                ASSERT_EQ(W().TreeFocus(), element);
                // Return answers the even questions and Space the odd ones, so one game covers
                // both keys.
                Key(Tree(), q % 2 ? Qt::Key_Space : Qt::Key_Return);
            } else {
                ClickTree(PointOn(element));
            }
        }
        outcomes.push_back(Finish());
    }
    // The loop plays the clicks first, so outcomes[0] is the game by mouse.
    ExpectSameGame(outcomes[0], outcomes[1]);
}

TEST_F(KeyboardTest, ASelectItemGameIsAnsweredInTheTableByKeysAsByClicks) {
    std::vector<Outcome> outcomes;
    for (bool byKeys : {false, true}) {
        StartWith("1", "1");
        Randomize(23);
        // Both games start by a click here; they differ only in how the table is answered.
        QTest::mouseClick(Falcon(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
        ProcessEvents();
        ASSERT_TRUE(W().GameModel().IsRunning());
        EXPECT_TRUE(TableBox()->hasFocus()) << "the table takes the focus in a Select Item game";
        const int n = W().QuestionCount();
        const std::vector<int> right = Pattern(n);
        for (int q = 0; q < n; ++q) {
            const int entry = right[q] ? RightEntry() : WrongEntry();
            // Entries count from 1, so 0 would mean that no fitting entry was found.
            ASSERT_GT(entry, 0);
            if (byKeys) {
                // Home puts the cursor on entry 1 wherever it was, and entry - 1 steps down then
                // reach the wanted one: three for entry 4.
                Key(Table(), Qt::Key_Home);
                for (int i = 1; i < entry; ++i)
                    Key(Table(), Qt::Key_Down);
                ASSERT_EQ(W().HoverItem(), entry);
                Key(Table(), Qt::Key_Return);
            } else {
                AnswerInTable(entry);
            }
        }
        outcomes.push_back(Finish());
    }
    ExpectSameGame(outcomes[0], outcomes[1]);
}

TEST_F(KeyboardTest, TableKeysMoveTheCursorThroughTheEntriesAndLettersJumpToAnEntry) {
    SetStoredOption("startcol", "3");
    StartWith("1", "1");
    StartNewGame();
    ProcessEvents();
    const int n = W().Table().Entries();
    ASSERT_GT(n, 12);
    const int rows = CurrentTableGrid().rows;
    const int columns = CurrentTableGrid().columns;
    // With several columns a page is the number of rows in a column. With one column it is a
    // quarter of the rows, rounded down: 22 rows give 5, and Page Down leads from entry 1 to entry
    // 6.
    const int page = columns > 1 ? rows : rows / 4;
    struct Step {
        Qt::Key key;
        int entry;
    };
    // The steps build on one another: each expected entry starts from where the key before left
    // the cursor. At both ends the cursor stays put and does not wrap round.
    const Step steps[] = {
        {Qt::Key_Down, 1},                                       // from no entry, the first
        {Qt::Key_Down, 2},   {Qt::Key_Up, 1},   {Qt::Key_Up, 1}, // the first stays the first
        {Qt::Key_End, n},    {Qt::Key_Down, n}, {Qt::Key_Home, 1}, {Qt::Key_PageDown, 1 + page},
        {Qt::Key_PageUp, 1},
    };
    for (const Step& step : steps) {
        Key(Table(), step.key);
        EXPECT_EQ(W().HoverItem(), step.entry) << "after key " << step.key;
    }

    // A letter goes to the next entry that begins with it, the same letter again to the one after.
    const std::string target = W().Table().EntryName(n);
    ASSERT_FALSE(target.empty());
    // The zero ends the string, as keyClicks takes a text and not a single character.
    const char letter[2] = {target[0], 0};
    Key(Table(), Qt::Key_Home);
    Type(Table(), letter);
    ASSERT_GE(W().HoverItem(), 1);
    // Compared in lower case, so an entry counts as a match whichever case its first letter has.
    EXPECT_EQ(std::tolower(W().Table().EntryName(W().HoverItem())[0]), std::tolower(target[0]));
    std::vector<int> visited{W().HoverItem()};
    // At most n entries can begin with the letter, so n more presses are enough to go once round
    // them, whichever one the first press reached.
    for (int i = 0; i < n; ++i) {
        Type(Table(), letter);
        visited.push_back(W().HoverItem());
    }
    EXPECT_THAT(visited, testing::Contains(n)) << "typing the letter again reaches every entry with it";
}

TEST_F(KeyboardTest, TheFocusRingFollowsArrowsAndNumbersAndTheHighlightFollowsIt) {
    SetStoredOption("highlight", "1");
    SetStoredOption("lastpath", "0");
    StartWith("0", "0");
    StartNewGame();
    ProcessEvents();
    ASSERT_TRUE(Tree()->hasFocus());
    Type(Tree(), "15");
    EXPECT_EQ(W().TreeFocus(), 15);
    EXPECT_EQ(W().Tree().FocusRing(), 15);
    EXPECT_EQ(W().HoverItem(), 15) << "the ring is where a click would answer with Last Valid Path";
    // The arrows follow the places on the tree and not the numbers: down from 15 is 20, not 16.
    Key(Tree(), Qt::Key_Down);
    EXPECT_EQ(W().TreeFocus(), 20);
    // Read as a number of its own, not as a further digit after the 15 typed before the arrow.
    Type(Tree(), "6");
    EXPECT_EQ(W().TreeFocus(), 6);
    EXPECT_EQ(W().HoverItem(), 6);

    // A click is mouse play: the ring gives way, and comes back with the next key.
    ClickTree(EmptyPoint());
    // 0 stands for no ring.
    EXPECT_EQ(W().Tree().FocusRing(), 0);
    // Only the return of the ring is checked here, not the element it comes back to.
    Key(Tree(), Qt::Key_Up);
    EXPECT_NE(W().Tree().FocusRing(), 0);
}

TEST_F(KeyboardTest, InATutorialTheRingShowsTheElementsItemAsTheMouseDoes) {
    StartWith("0", "-1");
    StartNewGame();
    ProcessEvents();
    const VeshDBase& db = W().Database();
    // One sphere and one path, so both kinds of element are covered, as well as numbers of one and
    // of two digits.
    for (const char* typed : {"6", "15"}) {
        Type(Tree(), typed);
        const int element = std::stoi(typed);
        EXPECT_EQ(gui::FromQString(Part<QWidget>("PBResult")->accessibleName()),
                  PanelDisplay::SpokenText("", db.GetEntryText(W().CurColumn(), element)))
            << typed;
    }
}

TEST_F(KeyboardTest, TabGoesFromTheFalconToTheTreeAndInSelectItemToTheTable) {
    for (const char* type : {"0", "1"}) {
        StartWith(type, "1");
        // Sets the starting point of the walk directly, whichever widget had the focus after the
        // window opened.
        Falcon()->setFocus(Qt::OtherFocusReason);
        ProcessEvents();
        ASSERT_TRUE(Falcon()->hasFocus());
        // QTest delivers a key to the widget it is given, so the key goes to whichever one has the
        // focus now, as a real key would.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ProcessEvents();
        EXPECT_TRUE(Tree()->hasFocus()) << "game type " << type;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ProcessEvents();
        // In game type 0 the table is passed over, as answers are given on the tree there; in type
        // 1 it has to be the next stop.
        EXPECT_EQ(TableBox()->hasFocus(), std::string(type) == "1") << "game type " << type;

        // Enter on the falcon starts a game.
        Falcon()->setFocus(Qt::OtherFocusReason);
        ProcessEvents();
        Key(Falcon(), Qt::Key_Return);
        EXPECT_TRUE(W().GameModel().IsRunning()) << "game type " << type;
        Quit();
    }
}

TEST_F(KeyboardTest, DialogsCloseWithEscapeAndTheNameEntryTakesEnter) {
    StartWith("0", "1");
    std::vector<std::string> closed;
    onDialog = [&](QDialog& form) {
        // This branch serves the window at the end of a game, where Return confirms the typed
        // name. It leaves early, so that this closing is not put down to Escape.
        if (&form == FHighScore && HighScoreNameField()->isVisible()) {
            HighScoreNameField()->setText("Keys");
            QTest::keyClick(HighScoreNameField(), Qt::Key_Return);
            ProcessEvents();
            return;
        }
        // Visibility is noted before and after the key, so that a form gets on the list only if
        // Escape closed it.
        const bool open = form.isVisible();
        QTest::keyClick(&form, Qt::Key_Escape);
        ProcessEvents();
        if (open && !form.isVisible())
            closed.push_back(form.objectName().toStdString());
    };
    // No game has been played yet, so no name is awaited and the high-score window takes the
    // Escape branch as well.
    Action("MenueHighScores")->trigger();
    Action("MenueDoku")->trigger();
    Action("MenueInfo")->trigger();
    EXPECT_EQ(closed, (std::vector<std::string>{"FHighScore", "Form2", "FormAbout"}));

    QTest::keyClick(&W(), Qt::Key_Escape);
    ProcessEvents();
    EXPECT_TRUE(W().isVisible()) << "Escape does not close the main window";

    // A whole game ending with the name typed and Enter.
    StartNewGame();
    // Each answer uses up a question, so the loop ends with the game, and the high-score window
    // then opens through the handler above.
    while (W().GameModel().IsRunning())
        AnswerOnTree(true);
    // The table reaches the file when the program ends, so the window is closed before the file is
    // read.
    Quit();
    EXPECT_THAT(testing_support::ReadBytes("daten/hiScore.txt"), testing::HasSubstr("Keys"));
}

// What Qt's accessibility layer hands a screen reader; its change events reach AT-SPI only where a
// bridge runs, which the end-to-end check covers.
using AccessibilityTest = KeyboardTest;

TEST_F(AccessibilityTest, ThePanelsSayTheirCurrentTexts) {
    SetStoredOption("rightAnswer", "0"); // the right answer's own reading is tested with it
    StartWith("0", "1");
    // Fetched once and asked again after the game has started: the name has to follow the panel's
    // current text.
    QAccessibleInterface* question = QAccessible::queryAccessibleInterface(Part<QWidget>("PBWanted"));
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->role(), QAccessible::StaticText);
    EXPECT_EQ(question->text(QAccessible::Description).toStdString(), "Question");
    EXPECT_EQ(Name(question), "Select Path Level Medium") << "the mode caption before a game";

    StartNewGame();
    ProcessEvents();
    const VeshDBase& db = W().Database();
    // Put together before the click below, which moves the game on to another question.
    const std::string asked =
        PanelDisplay::SpokenText("Choose Path for " + db.GetColumnName(W().CurColumn()) + ":",
                                 db.GetEntryText(W().CurColumn(), W().CurRow()));
    EXPECT_EQ(Name(question), asked);

    const int wrong = WrongElement();
    ClickTree(PointOn(wrong));
    QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Part<QWidget>("PBResult"));
    EXPECT_EQ(Name(result), PanelDisplay::SpokenText("You chose:", db.GetEntryText(W().CurColumn(), wrong)));
    AnswerOnTree(true);
    QAccessibleInterface* points = QAccessible::queryAccessibleInterface(Part<QWidget>("PBPoints"));
    // One wrong and one right answer make one point.
    EXPECT_EQ(Name(points), "Points: 1");
}

TEST_F(AccessibilityTest, TheTreeNamesItsFocusedElementWithItsState) {
    StartWith("1", "1");
    QAccessibleInterface* tree = QAccessible::queryAccessibleInterface(Tree());
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->role(), QAccessible::List);
    // 32 children, in the order of the element numbers: child 0 is element 1.
    EXPECT_EQ(tree->childCount(), 32);
    StartNewGame();
    ProcessEvents();
    const int asked = W().CurRow();

    // A "Select Item" game gives the focus to the table when it starts, so the tree has to be
    // given it by hand before one of its children can be the focused one.
    Tree()->setFocus(Qt::OtherFocusReason);
    W().FocusOnTree(15);
    QAccessibleInterface* focused = tree->focusChild();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(Name(focused), "Path 15, Heh, from Chokmah to Tiphareth");
    EXPECT_TRUE(focused->state().focused);
    // Moving the focus a second time checks that the focused child is looked up anew, and that a
    // sphere is named without the two ends a path has.
    W().FocusOnTree(6);
    EXPECT_EQ(Name(tree->focusChild()), "Sphere 6, Tiphareth");

    // The asked element of a Select Item game says so; after a wrong answer it says that.
    QAccessibleInterface* askedItem = tree->child(asked - 1);
    EXPECT_EQ(askedItem->text(QAccessible::Description).toStdString(), "asked");
    AnswerInTable(WrongEntry());
    // The same interface as before the answer: its description has to come from the element's
    // present state, not from a text fixed when it was created.
    EXPECT_EQ(askedItem->text(QAccessible::Description).toStdString(), "wrong");
}

TEST_F(AccessibilityTest, TheItemTableListsItsEntriesWithTheMarkedOneSelected) {
    StartWith("1", "1");
    StartNewGame();
    ProcessEvents();
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(Table());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->role(), QAccessible::List);
    const int n = W().Table().Entries();
    // Has to hold before the loop, which asks for n children by index.
    ASSERT_EQ(table->childCount(), n);
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(Name(table->child(i - 1)), W().Table().EntryName(i)) << i;
    // From no entry the first press goes to entry 1 and the second to entry 2, which is child 1.
    Key(Table(), Qt::Key_Down);
    Key(Table(), Qt::Key_Down);
    ASSERT_NE(table->focusChild(), nullptr);
    EXPECT_EQ(table->indexOfChild(table->focusChild()), 1);
    EXPECT_TRUE(table->child(1)->state().selected);
    // The first press had selected this one, so the selection has to move along with the cursor
    // and not pile up.
    EXPECT_FALSE(table->child(0)->state().selected);
}

} // namespace
