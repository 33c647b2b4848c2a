// Whole "Select Path" games and the answers on the tree: points, marks, pauses, the
// high-score dialog, the rejected clicks, the game clock and time-out, Tutorial.

#include "app/MainWindowFixture.h"

#include "data/Options.h"
#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "gui/Pause.h"
#include "scores/HighScore.h"
#include "tree/SimpleTree.h"

#include <QTest>

#include <gmock/gmock.h>

#include <set>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::MainWindowTest;
using testing_support::ReadBytes;

// Compared as a drawn picture of the whole panel, so it has to match the window's own text letter
// by letter.
const std::string NotRunning = "Game not running. Please click Falcon to start!";

// Judges the panels by their pixels: the expected text is drawn by the window itself and compared
// with what was there before. A check therefore leaves the expected contents on the panel, even
// when it fails, and a later check has to reckon with that.
class GameFlowTest : public MainWindowTest {
protected:
    /// Whether the panel shows now exactly what `draw` draws on it (the panel is then redrawn).
    template <typename Draw> testing::AssertionResult Shows(QWidget* panel, Draw draw) {
        // Has to be taken before draw() runs, which paints on the same panel.
        const QImage shown = SurfaceOf(panel);
        draw();
        const int different = DifferentPixels(shown, SurfaceOf(panel));
        if (different == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << different << " pixels differ";
    }
    testing::AssertionResult ResultShows(const std::string& title, const std::string& text,
                                         const std::string& pictures) {
        return Shows(Part<QWidget>("PBResult"), [&] { W().ShowResult(title, text, pictures); });
    }
    testing::AssertionResult QuestionShows(const std::string& title, const std::string& text,
                                           const std::string& pictures) {
        return Shows(Part<QWidget>("PBWanted"), [&] { W().ShowWanted(title, text, pictures); });
    }
    /// Whether the question panel poses the current question as "Select Path" does.
    testing::AssertionResult QuestionPosed() {
        // Column and row are read at the time of the call, so this belongs before the answer that
        // moves the game on.
        const VeshDBase& db = W().Database();
        return QuestionShows("Choose Path for " + db.GetColumnName(W().CurColumn()) + ":",
                             db.GetEntryText(W().CurColumn(), W().CurRow()),
                             db.GetEntryPictures(W().CurColumn(), W().CurRow()));
    }
    // Counts both error sounds, since Sound::PlayMiss picks one of the two at random.
    int Misses() const {
        return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [](const std::string& s) {
            return s == "exp5.wav" || s == "smash2.wav";
        }));
    }
};

TEST_F(GameFlowTest, EasyGameAnsweredRightScoresEveryQuestionAndOpensTheHighScoresOnce) {
    // The options are stored ahead of Start(), so that the window comes up with them.
    SetStoredOption("startcol", "3");
    Start();
    // Called for a dialog that the window opens. The name field is visible only while a name is
    // awaited, so a high-score window opened just for reading is left alone.
    onDialog = [](QDialog& form) {
        if (&form != FHighScore || !HighScoreNameField()->isVisible())
            return;
        HighScoreNameField()->setText("Tester");
        QTest::mouseClick(HighScoreButton("Button3"), Qt::LeftButton);
    };
    QTest::mouseClick(Falcon(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
    ASSERT_TRUE(W().GameModel().IsRunning());
    const int n = W().QuestionCount();
    ASSERT_EQ(n, 22);
    // The left bar counts the questions still to come after the current one: 21 at the start of a
    // game of 22, and 0 at the last question.
    EXPECT_EQ(Part<TimeBar>("ProgressBarL")->maximum(), n - 1);
    EXPECT_EQ(Part<TimeBar>("ProgressBarL")->value(), n - 1);

    std::set<int> asked;
    for (int q = 1; q <= n; ++q) {
        ASSERT_TRUE(W().GameModel().IsRunning()) << "question " << q;
        if (q == n) {
            EXPECT_EQ(Part<TimeBar>("ProgressBarL")->value(), 0);
        }
        EXPECT_TRUE(QuestionPosed()) << "question " << q;
        // Noted before the answer, which moves CurRow() to the next question. As a set it drops
        // repeats, so a row asked twice would leave fewer than n entries at the end.
        asked.insert(W().CurRow());
        AnswerOnTree(true);
        EXPECT_EQ(W().GameModel().points, q);
    }

    EXPECT_FALSE(W().GameModel().IsRunning());
    EXPECT_EQ(asked.size(), static_cast<size_t>(n));
    // Checks both directions: each asked element carries the right mark, and an element that was
    // not asked has been left unmarked.
    for (int e = 1; e <= SimpleTree::ElementCount; ++e)
        EXPECT_EQ(W().Tree().Element(e).state, asked.count(e) ? StateTrue : StateVirgin) << "element " << e;
    EXPECT_THAT(dialogs, ElementsAre("FHighScore"));
    EXPECT_EQ(HighScoreText("CurScore"), "22");
    // One wait of 200 for each answer, without the 60 that comes before it on Hard.
    EXPECT_EQ(waits, std::vector<int>(static_cast<size_t>(n), 200));
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "hit.wav"), n);
    // Closing the window comes before reading the file: the typed name goes into the table in
    // memory first and reaches the file when the table is saved at program end.
    Quit();
    EXPECT_THAT(ReadBytes("daten/hiScore.txt"), HasSubstr("Tester"));
}

TEST_F(GameFlowTest, WrongAnswerMarksTheAskedElementBlackAndShowsTheChosenItem) {
    SetStoredOption("startcol", "3");
    SetStoredOption("rightAnswer", "0"); // the panel as it was before the right answer was shown
    Start();
    StartNewGame();
    const QImage emptyResult = SurfaceOf(Part<QWidget>("PBResult"));
    // Kept because CurRow() belongs to the next question once the click below has been judged.
    const int asked = W().CurRow();
    int chosen = 11; // a path with an item, so the result panel has something to show
    // Steps past the paths that would answer right. If 11 is the asked one, 12 is tried next, and
    // so on until a path really is a wrong answer.
    while (Answers(chosen))
        ++chosen;
    const int remaining = Part<TimeBar>("ProgressBarL")->value();

    ClickTree(PointOn(chosen));

    EXPECT_EQ(W().GameModel().points, 0);
    // The black mark goes where the right answer was; the clicked element keeps its state.
    EXPECT_EQ(W().Tree().Element(asked).state, StateFalse);
    EXPECT_EQ(W().Tree().Element(chosen).state, StateVirgin);
    EXPECT_EQ(Misses(), 1);
    // A wrong answer uses up its question just as a right one does.
    EXPECT_EQ(Part<TimeBar>("ProgressBarL")->value(), remaining - 1);
    EXPECT_THAT(waits, ElementsAre(200));
    EXPECT_NE(SurfaceOf(Part<QWidget>("PBResult")), emptyResult);
    // Column 3 is the stored start column. The entry is looked up by the clicked path, not by the
    // current row, which has moved on.
    EXPECT_TRUE(ResultShows("You chose:", W().Database().GetEntryText(3, chosen),
                            W().Database().GetEntryPictures(3, chosen)));
}

TEST_F(GameFlowTest, EveryElementHoldingTheAskedItemAnswersRight) {
    SetStoredOption("startcol", "8"); // elements of the paths: each element is held by several paths
    Start();
    StartNewGame();
    const int asked = W().CurRow();
    int twin = 0;
    // Finds the first path from 11 to 32, other than the asked one, that also counts as right. A
    // twin of 0 means that there is none, and the assertion below then ends the test.
    for (int e = 11; e <= 32 && !twin; ++e) {
        if (e != asked && Answers(e))
            twin = e;
    }
    ASSERT_NE(twin, 0);

    ClickTree(PointOn(twin));

    EXPECT_EQ(W().GameModel().points, 1);
    // The mark goes on the element the question was about, although another one was clicked.
    EXPECT_EQ(W().Tree().Element(asked).state, StateTrue);
}

TEST_F(GameFlowTest, HardLeavesNoLastingMarkAndFlashesBeforeThePause) {
    SetStoredOption("level", "2");
    Start();
    StartNewGame();
    ASSERT_EQ(W().QuestionCount(), 156);

    // Right and wrong alternate, so that both kinds of mark would show up if they stayed behind
    // after the answer.
    for (bool right : {true, false, true, false}) {
        AnswerOnTree(right);
        for (int e = 1; e <= SimpleTree::ElementCount; ++e)
            ASSERT_EQ(W().Tree().Element(e).state, StateVirgin) << "element " << e;
    }
    EXPECT_EQ(W().GameModel().points, 2);
    // Each of the four answers adds a pair: 60 for the flash, then 200 for the pause. The order
    // matters, because a flash after the pause would give 200, 60.
    EXPECT_EQ(waits, (std::vector<int>{60, 200, 60, 200, 60, 200, 60, 200}));
}

TEST_F(GameFlowTest, MediumGameWalksTheColumnsWithTheQuestionPanelFollowing) {
    SetStoredOption("level", "1");
    SetStoredOption("startcol", "19");
    Start();
    StartNewGame();
    ASSERT_EQ(W().QuestionCount(), 93);
    std::set<int> columns;
    for (int q = 1; q <= 93; ++q) {
        ASSERT_TRUE(W().GameModel().IsRunning());
        columns.insert(W().CurColumn());
        // Drawing and comparing the panel is done at questions 10, 20 and so on up to 90: nine
        // comparisons for 93 questions.
        if (q % 10 == 0) {
            EXPECT_TRUE(QuestionPosed()) << "question " << q;
        }
        AnswerOnTree(true);
    }
    EXPECT_EQ(W().GameModel().points, 93);
    // More than one column shows that the game left its start column 19. The questions asked so
    // far had to be recorded one by one, before each answer.
    EXPECT_GT(columns.size(), 1u);
    EXPECT_THAT(dialogs, ElementsAre("FHighScore"));
}

TEST_F(GameFlowTest, WithLastValidPathAClickAnywhereAnswersWithTheLastElementPassed) {
    SetStoredOption("lastpath", "1");
    Start();
    StartNewGame();

    // The mouse has not passed an element yet, so there is no last one to answer with and the
    // click is turned down.
    ClickTree(EmptyPoint());
    EXPECT_TRUE(ResultShows("No Path clicked!", "Try Again!", ""));
    EXPECT_EQ(W().GameModel().points, 0);

    // The first move makes the asked element the last one passed and the second leaves it. The
    // click on the empty place then still answers with that element, which is right and gives a
    // point.
    MoveOnTree(PointOn(W().CurRow()));
    MoveOnTree(EmptyPoint());
    ClickTree(EmptyPoint());
    EXPECT_EQ(W().GameModel().points, 1);
}

TEST_F(GameFlowTest, WithLastValidPathButNoHighlightTheClickPlaceDecides) {
    SetStoredOption("lastpath", "1");
    SetStoredOption("highlight", "0");
    Start();
    StartNewGame();
    const int asked = W().CurRow();

    // The same pass over the asked element as with the highlight on, but here it does not count:
    // the click on the empty place is turned down, and only one on the element itself answers.
    MoveOnTree(PointOn(asked));
    ClickTree(EmptyPoint());
    EXPECT_TRUE(ResultShows("No Path clicked!", "Try Again!", ""));
    EXPECT_EQ(W().CurRow(), asked) << "a rejected click does not use up the question";
    ClickTree(PointOn(asked));
    EXPECT_EQ(W().GameModel().points, 1);
}

TEST_F(GameFlowTest, AmbiguousClickIsRejectedWhileBlockAmbigousIsOn) {
    Start();
    StartNewGame();
    const int asked = W().CurRow();
    const int remaining = Part<TimeBar>("ProgressBarL")->value();
    // Drops the sounds made up to here, so that the list below holds those of the rejected click
    // alone.
    sounds.clear();

    ClickTree(CrossingPoint());

    EXPECT_TRUE(ResultShows("Ambiguos Path Click!", "Try Again!", ""));
    EXPECT_EQ(W().CurRow(), asked);
    // Bar, row and waits together show that the question is still open: an answer would have
    // lowered the bar, moved the row and added a wait.
    EXPECT_EQ(Part<TimeBar>("ProgressBarL")->value(), remaining);
    EXPECT_TRUE(waits.empty());
    EXPECT_THAT(sounds, ElementsAre("system.wav"));

    // The block was on so far, and this command switches it off. The new game gives the crossing a
    // fresh question.
    Action("MenueBlockAmbig")->trigger();
    StartNewGame();
    ClickTree(CrossingPoint());
    // The wait is the sign that the click was judged, whether right or wrong; the rejected click
    // above left the list empty.
    EXPECT_THAT(waits, ElementsAre(200)) << "without the block the crossing answers";
}

TEST_F(GameFlowTest, ClicksWhileNoGameRuns) {
    Start();
    sounds.clear();
    ClickTree(PointOn(12));
    EXPECT_TRUE(ResultShows("", NotRunning, ""));
    // In "Select Path" the item table takes no click; in "Select Item" a click on it is answered
    // in the question panel.
    PressOnTable(100, 100);
    // One sound after two clicks: it came from the tree, and the table stayed silent.
    EXPECT_THAT(sounds, ElementsAre("system.wav"));
    Action("MenueComplete")->trigger();
    PressOnTable(100, 100);
    EXPECT_TRUE(QuestionShows("", NotRunning, ""));
    // The second sound belongs to the table click in "Select Item"; the change of game type added
    // none.
    EXPECT_THAT(sounds, ElementsAre("system.wav", "system.wav"));

    // In "Select Item" a click on the tree does nothing.
    W().ShowResult("", "", "");
    // The panel was emptied just before, so a message drawn by the click below would change this
    // picture.
    const QImage result = SurfaceOf(Part<QWidget>("PBResult"));
    sounds.clear();
    ClickTree(PointOn(12));
    EXPECT_EQ(SurfaceOf(Part<QWidget>("PBResult")), result);
    EXPECT_TRUE(sounds.empty());
}

TEST_F(GameFlowTest, HardTimeLimitRunsOutOnTheTickAfterZero) {
    SetStoredOption("startcol", "3");
    SetStoredOption("time", "2");
    Start();
    StartNewGame();
    AnswerOnTree(true);
    // Column 3 asks 22 questions, and the budget comes to 44, two ticks for each. With the time
    // option at 2 the clock starts from the whole budget; the answer above takes nothing from it.
    EXPECT_EQ(W().GameModel().timeTotal, 44);
    EXPECT_EQ(W().GameModel().timeLeft, 44);
    EXPECT_TRUE(Part<QTimer>("Timer1")->isActive());
    EXPECT_FALSE(Part<TimeBar>("ProgressBarR")->isHidden());
    EXPECT_EQ(Part<TimeBar>("ProgressBarR")->maximum(), 44);

    // Tick 44 brings the clock to 0 and the game still runs. Tick 45 below is the one that ends
    // it.
    for (int tick = 1; tick <= 44; ++tick)
        ClockTick();
    EXPECT_TRUE(W().GameModel().IsRunning());
    EXPECT_EQ(Part<TimeBar>("ProgressBarR")->value(), 0);
    EXPECT_TRUE(dialogs.empty());

    ClockTick();
    EXPECT_FALSE(W().GameModel().IsRunning());
    EXPECT_FALSE(Part<QTimer>("Timer1")->isActive());
    EXPECT_TRUE(QuestionShows("Time:", "Time is Up!", ""));
    EXPECT_THAT(dialogs, ElementsAre("FHighScore"));
    // The point earned before the clock ran out still counts.
    EXPECT_EQ(HighScoreText("CurScore"), "1");
    EXPECT_EQ(HighScoreText("TimeLeft"), "0") << "no time bonus after a time-out";
}

TEST_F(GameFlowTest, TimeRunningOutWhileTheHighScoresAreOpenShowsNoError) {
    SetStoredOption("startcol", "3");
    SetStoredOption("time", "2");
    Start();
    StartNewGame();
    AnswerOnTree(true);
    // The clock goes on ticking in the dialog's own event loop while the player reads.
    onDialog = [this](QDialog&) {
        onDialog = nullptr;
        // Counting from 0 to 44 makes 45 ticks, one more than the budget of 44, so the time runs
        // out while the dialog is still open.
        for (int tick = 0; tick <= 44; ++tick)
            ClockTick();
    };

    Action("MenueHighScores")->trigger();

    // The message is evaluated only when the check fails, that is when `errors` has a first entry
    // to show.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_FALSE(W().GameModel().IsRunning());
    EXPECT_EQ(HighScoreText("CurScore"), "1") << "the score reached the open window";
    // A single entry: the end of the game uses the window that is already open and does not open
    // it again.
    EXPECT_THAT(dialogs, ElementsAre("FHighScore"));
}

TEST_F(GameFlowTest, MediumTimeLimitGivesSevenQuartersOfTheBudget) {
    SetStoredOption("startcol", "3");
    SetStoredOption("time", "1");
    Start();
    StartNewGame();
    EXPECT_EQ(W().GameModel().timeTotal, 44);
    // 44 * 7 / 4 = 77, while timeTotal keeps the plain 44 that the right bar is measured by.
    EXPECT_EQ(W().GameModel().timeLeft, 77);
    EXPECT_EQ(Part<TimeBar>("ProgressBarR")->value(), 44) << "the bar stays full above the unscaled budget";
    ClockTick();
    EXPECT_EQ(W().GameModel().timeLeft, 76);
}

TEST_F(GameFlowTest, TutorialGameEarnsNothingAndEndsWithoutHighScores) {
    SetStoredOption("level", "-1");
    SetStoredOption("startcol", "1");
    Start();
    StartNewGame();
    EXPECT_FALSE(Part<QTimer>("Timer1")->isActive()) << "no time limit: the start switches the clock off";
    const int n = W().QuestionCount();
    ASSERT_EQ(n, 10);
    for (int q = 1; q <= n; ++q)
        AnswerOnTree(true);
    EXPECT_FALSE(W().GameModel().IsRunning());
    // Ten right answers leave the points at 0, and no high-score window follows the last of them.
    EXPECT_EQ(W().GameModel().points, 0);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(GameFlowTest, TutorialClockCountsSecondsUpInThePointsPanel) {
    SetStoredOption("level", "-1");
    Start();
    StartNewGame();
    Action("MenueBlockAmbig")->trigger(); // any option command switches the clock on in Tutorial
    ASSERT_TRUE(Part<QTimer>("Timer1")->isActive());
    // Read with the clock already on: the ticks below have to leave the remaining time alone and
    // count upwards instead.
    const int left = W().GameModel().timeLeft;

    for (int tick = 0; tick < 3; ++tick)
        ClockTick();

    EXPECT_EQ(W().GameModel().timeLeft, left);
    // Taken first, because ShowPoints paints on the same panel. Three ticks have to look like
    // ShowPoints(3); the comparison with ShowPoints(2) then proves that the pictures can tell two
    // numbers apart.
    const QImage points = SurfaceOf(Part<QWidget>("PBPoints"));
    W().ShowPoints(3);
    EXPECT_EQ(points, SurfaceOf(Part<QWidget>("PBPoints")));
    W().ShowPoints(2);
    EXPECT_NE(points, SurfaceOf(Part<QWidget>("PBPoints")));
}

TEST_F(GameFlowTest, TutorialHoverShowsTheItemUnderTheMouse) {
    SetStoredOption("level", "-1");
    SetStoredOption("startcol", "3");
    SetStoredOption("lastpath", "0");
    Start();
    StartNewGame();

    MoveOnTree(PointOn(20));
    EXPECT_TRUE(ResultShows("", W().Database().GetEntryText(3, 20), W().Database().GetEntryPictures(3, 20)));
    // Leaving the element has to clear the panel again, so the item does not stay behind.
    MoveOnTree(EmptyPoint());
    EXPECT_TRUE(ResultShows("", "", ""));
}

TEST_F(GameFlowTest, StartColumnWithoutQuestionsStartsNoGameAndSaysWhy) {
    // A hand-edited database whose second column asks for no questions.
    std::string db = ReadBytes("daten/vesh.db2");
    const size_t at = db.find("0002rowx=10");
    // A position of npos would make replace() throw; a database without this entry stops the test
    // here with a clear failure.
    ASSERT_NE(at, std::string::npos);
    db.replace(at, 11, "0002rowx=0");
    // Written before Start(), so that the window loads the changed database.
    testing_support::WriteBytes("daten/vesh.db2", db);
    SetStoredOption("startcol", "2");
    Start();

    StartNewGame();

    EXPECT_EQ(W().QuestionCount(), 0);
    EXPECT_FALSE(W().GameModel().IsRunning());
    // No question of another column is posed: the panel says why nothing started.
    EXPECT_TRUE(QuestionShows("Nothing to ask in " + W().Database().GetColumnName(2),
                              "Choose another (Start-) Column.", ""));
    // The click is answered as before any game, which confirms that the failed start left nothing
    // half running.
    ClickTree(PointOn(1));
    EXPECT_TRUE(ResultShows("", NotRunning, ""));
    EXPECT_EQ(W().GameModel().points, 0);
    EXPECT_TRUE(dialogs.empty());
}

TEST_F(GameFlowTest, FalconDuringAGameDropsItWithoutHighScores) {
    SetStoredOption("startcol", "3");
    Start();
    StartNewGame();
    AnswerOnTree(true);
    AnswerOnTree(false);

    // At this point the old game holds one point and two marks, one right and one wrong. The
    // restart has to clear them without offering the point to the high scores.
    Action("MenueNewGame")->trigger();

    EXPECT_TRUE(W().GameModel().IsRunning());
    EXPECT_EQ(W().GameModel().points, 0);
    // Back at the first of 22 questions, with 21 to come.
    EXPECT_EQ(Part<TimeBar>("ProgressBarL")->value(), 21);
    for (int e = 1; e <= SimpleTree::ElementCount; ++e)
        EXPECT_EQ(W().Tree().Element(e).state, StateVirgin);
    EXPECT_TRUE(dialogs.empty());
}

} // namespace

namespace {

// The pause after an answer runs on a timer, as the game plays it: the window keeps painting and
// its clock ticking, and what the player clicks or types meanwhile is dropped, not queued to
// answer the next question (a double click answers once). A new game started meanwhile leaves
// the old answer's next step undone.
TEST_F(GameFlowTest, InputDuringThePauseAfterAnAnswerIsDroppedNotQueued) {
    SetStoredOption("startcol", "3");
    Start();
    // With the timer's pause in place a click returns while the pause still runs, which is what
    // this test needs. The object has to live until the end of the test, as later answers rely on
    // it too.
    gui::ScopedHook<PauseFunction> realPauses(Pauser(), TimerPauser());
    QTest::mouseClick(Falcon(), Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));
    ASSERT_TRUE(W().GameModel().IsRunning());
    const int n = W().QuestionCount();
    const int first = W().CurRow();

    ClickTree(PointOn(first));
    EXPECT_TRUE(Pausing());
    // The point is given at once, before the pause; only the step to the next question waits for
    // its end.
    EXPECT_EQ(W().GameModel().points, 1);
    EXPECT_EQ(W().CurRow(), first) << "the question moves on after the pause";
    // Aimed at the element that was just right. If one of these inputs were queued, it would be
    // judged against the next question after the pause and lower the bar once more.
    QTest::mouseDClick(&TreeBox(), Qt::LeftButton, Qt::NoModifier,
                       QPoint(PointOn(first).x, PointOn(first).y));
    QTest::keyClick(&TreeBox(), Qt::Key_Return);
    EXPECT_EQ(W().GameModel().points, 1) << "clicks and keys during the pause answer nothing";
    // qWaitFor runs the event loop, without which the timer could not end the pause, and gives up
    // after 2000 ms.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Pausing(); }, 2000));
    ASSERT_NE(W().CurRow(), first);
    EXPECT_EQ(Part<TimeBar>("ProgressBarL")->value(), n - 2) << "one answer given";

    const int second = W().CurRow();
    ClickTree(PointOn(second));
    EXPECT_EQ(W().GameModel().points, 2) << "after the pause a click answers again";
    ASSERT_TRUE(QTest::qWaitFor([] { return !Pausing(); }, 2000));

    // A new game during the pause: the old game's next question is never asked in it.
    ClickTree(PointOn(W().CurRow()));
    ASSERT_TRUE(Pausing());
    StartNewGame();
    const int asked = W().CurRow();
    // Once the pause is over, the old answer's next step would have been taken. Unchanged points,
    // row and bar show that it was left out.
    ASSERT_TRUE(QTest::qWaitFor([] { return !Pausing(); }, 2000));
    EXPECT_EQ(W().GameModel().points, 0);
    EXPECT_EQ(W().CurRow(), asked);
    EXPECT_EQ(Part<TimeBar>("ProgressBarL")->value(), n - 1) << "the new game is still at its first question";
}

} // namespace
