// The record of a game and its review, as the player meets them: answers kept in
// "daten\progress.db", the review after the high scores, the retry of exactly the mistakes (each
// miss asked again), the games ended early, the time-out, the setting, the messages when the
// record fails, and the list of the last games that picks an earlier game to review.

#include "app/MainWindowFixture.h"

#include "data/ElementNames.h"
#include "data/Options.h"
#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "learning/AnswerLog.h"
#include "learning/GameRecorder.h"
#include "learning/Schedule.h"
#include "gui/QtText.h"
#include "review/ReviewWindow.h"
#include "scores/HighScore.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "support/Database.h"

#include <gmock/gmock.h>

#include <chrono>
#include <functional>
#include <vector>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAreArray;
using testing_support::MainWindowTest;
using testing_support::WriteBytes;

// Runs the real main window and checks it from two sides: what the player sees in the review, and
// what an independently opened AnswerLog finds in the file. The helpers that look into the review
// dereference W().Review() unchecked, so a test has to assert ReviewShown() before it calls them.
// Games here have 22 questions, and the expected counts are worked out from that.
class ReviewFlowTest : public MainWindowTest {
protected:
    /// The record as another program reads it, once the game has written what it has.
    static std::optional<RecordedGame> LastRecordedGame() {
        // The recorder may still hold answers in memory, so they are settled first. The check for
        // a null FormMain lets a test call this after Quit() too, when only the file is left to
        // read.
        if (FormMain)
            FormMain->SettleRecord();
        AnswerLog log;
        // A record that does not exist yet and a record without an ended game both come back as
        // nullopt, so a test cannot tell the two apart by this result.
        if (log.Open() != AnswerLog::Opened::Existing)
            return std::nullopt;
        return log.LastEndedGame();
    }
    // A review that was closed is still an object, so the pointer alone does not say that the
    // player sees it; before the first review it can be null.
    bool ReviewShown() const { return W().Review() && W().Review()->isVisible(); }
    /// The texts of one column of the review's list.
    std::vector<std::string> ReviewColumn(int column) const {
        std::vector<std::string> texts;
        const QAbstractItemModel& model = W().Review()->Model();
        for (int r = 0; r < model.rowCount(); ++r)
            texts.push_back(model.index(r, column).data().toString().toStdString());
        return texts;
    }
    /// Plays the running "Select Path" game to its end, answering wrong where `wrong` says
    /// (1-based question numbers); returns the questions answered wrong, in order.
    std::vector<int> PlayOnTree(const std::function<bool(int)>& wrong) {
        std::vector<int> missed;
        // In a retry q counts askings, not different questions: a missed question comes back under
        // a new number and can stand in the result more than once.
        for (int q = 1; W().GameModel().IsRunning(); ++q) {
            // The row is noted before the answer is given, because answering moves the game on to
            // the next question. `wrong` is called twice per question and so must give the same
            // result both times.
            if (wrong(q))
                missed.push_back(W().CurRow());
            AnswerOnTree(!wrong(q));
        }
        return missed;
    }
    static std::string Right(int element) { return ElementName(element); }
    /// The result panel as a screen reader reads it.
    std::string ResultName() const {
        // Reads the accessible name and not the pixels, so a test can look for part of the
        // wording. Without an accessible interface the result is empty and the caller's match
        // fails.
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Part<QWidget>("PBResult"));
        return result ? result->text(QAccessible::Name).toStdString() : "";
    }
    /// The review's list of games.
    QComboBox& History() const { return *W().Review()->findChild<QComboBox*>("history"); }
    std::vector<std::string> HistoryTexts() const {
        std::vector<std::string> texts;
        // Converted with gui::FromQString and not toStdString(), since the expected texts from
        // Named() hold the middle dot as the single byte \xB7, where UTF-8 would give two bytes.
        for (int i = 0; i < History().count(); ++i)
            texts.push_back(gui::FromQString(History().itemText(i)));
        return texts;
    }
    /// Picks the game at `index` of the list by the keyboard, as the player does.
    void PickGame(int index) {
        QComboBox& history = History();
        history.setFocus();
        // The direction is chosen once, from where the list stands now: going from 0 to 2 presses
        // Down twice, and the game at 1 is selected on the way.
        const Qt::Key key = index < history.currentIndex() ? Qt::Key_Up : Qt::Key_Down;
        while (history.currentIndex() != index) {
            const int before = history.currentIndex();
            QTest::keyClick(&history, key);
            // A key press that moves nothing, as at the end of the list, ends the loop; otherwise
            // an index the list does not have would keep it running for ever.
            if (history.currentIndex() == before)
                break;
        }
    }
    std::string Title() const { return W().Review()->findChild<QLabel*>("title")->text().toStdString(); }
    /// How the list names a game of column 3 at Easy in "Select Path", after its start time.
    std::string Named(const std::string& mistakes) const {
        // Starts with the separator because the start time before it varies, so callers match with
        // EndsWith. The space after \xB7 is needed: the E of "Easy" is a hex digit and would
        // otherwise be read as part of the escape.
        return " \xB7 Easy \xB7 Select Path \xB7 " + W().Database().GetColumnName(3) + " \xB7 " + mistakes;
    }
    // Compares by drawing: the panel is captured, then told to show the expected texts, and
    // captured again. No differing pixel means it showed them already. Afterwards the panel holds
    // the expected texts, whatever it held before.
    testing::AssertionResult ResultShows(const std::string& title, const std::string& text) {
        const QImage shown = SurfaceOf(Part<QWidget>("PBResult"));
        W().ShowResult(title, text, "");
        const int different = DifferentPixels(shown, SurfaceOf(Part<QWidget>("PBResult")));
        if (different == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << different << " pixels differ";
    }
};

TEST_F(ReviewFlowTest, MistakesAreRecordedReviewedAfterTheHighScoresAndRetriedExactly) {
    SetStoredOption("startcol", "3");
    Start();
    bool reviewDuringHighScores = false;
    // Runs for each dialog the window opens. The |= keeps a true from an earlier dialog, and the
    // flag can only become true if the review is visible while the high scores are up.
    onDialog = [&](QDialog& form) { reviewDuringHighScores |= &form == FHighScore && ReviewShown(); };
    StartNewGame();
    ClickTree(EmptyPoint()); // "No Path clicked!": not an answer
    const std::vector<int> missed = PlayOnTree([](int q) { return q == 2 || q == 5 || q == 9; });
    // An ASSERT, because the lines below index missed[0] to missed[2] and would read past the end
    // of a shorter list.
    ASSERT_EQ(missed.size(), 3u);

    EXPECT_THAT(dialogs, ElementsAre("FHighScore"));
    EXPECT_FALSE(reviewDuringHighScores) << "the review waits for the high scores";
    ASSERT_TRUE(ReviewShown());
    EXPECT_EQ(W().Review()->RowCount(), 3);
    EXPECT_THAT(ReviewColumn(ReviewWindow::RightColumn),
                ElementsAre(Right(missed[0]), Right(missed[1]), Right(missed[2])));

    std::optional<RecordedGame> played = LastRecordedGame();
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->answers.size(), 22u) << "every judged answer, the rejected click not";
    // One point per right answer: 22 questions less the 3 missed.
    EXPECT_EQ(played->points, 19);
    EXPECT_EQ(played->ending, GameEnd::LastAnswer);
    EXPECT_EQ(played->start, (GameStart{Level::Easy, GameType::SelectPath, TimeMode::NoLimit,
                                        W().Database().GetColumnName(3), GameKind::Game}));
    int wrongKept = 0;
    for (const RecordedAnswer& a : played->answers) {
        // Each answer carries its own column name beside the one in the game's start, so it can be
        // assigned to a column without its game.
        EXPECT_EQ(a.answer.column, W().Database().GetColumnName(3));
        wrongKept += a.answer.right ? 0 : 1;
    }
    EXPECT_EQ(wrongKept, 3);

    // "Retry These": exactly the three, in a new order, without clock or high scores.
    W().Review()->onRetry();
    ASSERT_TRUE(W().GameModel().IsRunning());
    // The round kind, the question count and the stopped Timer1 together tell a retry from a new
    // game of the player's own.
    EXPECT_EQ(W().GameModel().GetRoundKind(), RoundKind::Retry);
    EXPECT_EQ(W().QuestionCount(), 3);
    EXPECT_FALSE(Part<QTimer>("Timer1")->isActive());
    std::vector<int> asked;
    while (W().GameModel().IsRunning()) {
        asked.push_back(W().CurRow());
        AnswerOnTree(true);
    }
    // Compared without regard to order, since a retry shuffles its questions. The equal length
    // also shows that a question answered right is not asked again.
    EXPECT_THAT(asked, UnorderedElementsAreArray(missed));
    // The list still holds the one dialog of the first game; a second entry would mean that the
    // retry had opened the high scores as well.
    EXPECT_THAT(dialogs, ElementsAre("FHighScore")) << "a retry enters no high score";
    played = LastRecordedGame();
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->start.kind, GameKind::Retry);
    EXPECT_EQ(played->points, 3);
    // The text after << is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ReviewFlowTest, AGameWithoutMistakesOpensNoReviewAndATutorialIsNotRecorded) {
    SetStoredOption("startcol", "3");
    // Level -1 is the tutorial. The game is played to its end with one mistake, so neither an
    // early end nor a faultless game can be the reason for the missing review.
    SetStoredOption("level", "-1");
    Start();
    StartNewGame();
    PlayOnTree([](int q) { return q == 1; });
    EXPECT_FALSE(ReviewShown());
    EXPECT_FALSE(LastRecordedGame().has_value()) << "the tutorial shows the answers: not recorded";

    // Leaves the tutorial level, so the next game is recorded; it is played without a mistake to
    // test the other reason for showing no review.
    Action("MenueLow")->trigger();
    StartNewGame();
    PlayOnTree([](int) { return false; });
    EXPECT_FALSE(ReviewShown());
    ASSERT_TRUE(LastRecordedGame().has_value());
    EXPECT_EQ(LastRecordedGame()->points, 22);
    // The panel has to be captured before ShowResult() replaces its content, otherwise the
    // expected picture would be compared with itself.
    const QImage result = SurfaceOf(Part<QWidget>("PBResult"));
    W().ShowResult("", "No mistakes", "");
    EXPECT_EQ(DifferentPixels(result, SurfaceOf(Part<QWidget>("PBResult"))), 0) << "the result panel says so";
}

TEST_F(ReviewFlowTest, AGameEndedEarlyKeepsItsAnswersAndIsMarkedAbandoned) {
    const struct {
        const char* name;
        const char* item;
    } cases[] = {
        {"a new game", "MenueNewGame"},
        {"another start column", "Spalte001"},
        {"another level", "MenueHigh"},
    };
    SetStoredOption("startcol", "3");
    Start();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the level back at the start of each case, so that choosing "MenueHigh" in the last
        // one is a real change of level.
        Action("MenueLow")->trigger();
        StartNewGame();
        // Taken before the answer, while the question is still showing, to be compared with the
        // first recorded answer below.
        const int asked = W().CurRow();
        AnswerOnTree(false);
        AnswerOnTree(true);
        Action(c.item)->trigger();
        // Only ended games are looked at, so a game that the menu item may have started meanwhile
        // does not hide the one just broken off.
        const std::optional<RecordedGame> played = LastRecordedGame();
        ASSERT_TRUE(played.has_value());
        EXPECT_EQ(played->ending, GameEnd::Abandoned);
        ASSERT_EQ(played->answers.size(), 2u);
        EXPECT_EQ(played->answers[0].answer.asked, asked);
        // One wrong and one right answer give one point; breaking the game off takes nothing away.
        EXPECT_EQ(played->points, 1);
        EXPECT_FALSE(ReviewShown()) << "only a game played to its end opens the review";
    }
    StartNewGame();
    AnswerOnTree(false);
    Quit();
    // The window is gone by now, so this shows that quitting itself wrote the answer and the
    // abandoned ending to the file.
    const std::optional<RecordedGame> quit = LastRecordedGame();
    ASSERT_TRUE(quit.has_value());
    EXPECT_EQ(quit->ending, GameEnd::Abandoned);
    EXPECT_EQ(quit->answers.size(), 1u);
}

TEST_F(ReviewFlowTest, ATimeOutListsTheQuestionsNotReachedAfterTheMistakes) {
    SetStoredOption("startcol", "3");
    SetStoredOption("time", "2");
    Start();
    StartNewGame();
    const int missed = W().CurRow();
    AnswerOnTree(false);
    // The question on display when the time runs out. It is never answered, so it counts among
    // those not reached.
    const int showing = W().CurRow();
    // Ticks once more than timeTotal, from 0 up to and including it, so the limit is passed
    // whichever of the last ticks ends the game.
    for (int tick = 0; tick <= W().GameModel().timeTotal; ++tick)
        ClockTick();
    ASSERT_FALSE(W().GameModel().IsRunning());

    ASSERT_TRUE(ReviewShown());
    // 1 mistake and 21 questions not reached make 22 rows. The ASSERT also guards the indexing of
    // rows 0 and 1 below.
    ASSERT_EQ(W().Review()->RowCount(), 22);
    const std::vector<std::string> chosen = ReviewColumn(ReviewWindow::ChosenColumn);
    // Row 0 is the real mistake and names what was chosen; from row 1 on nothing was chosen, and
    // the column says so.
    EXPECT_THAT(chosen[0], testing::Not(HasSubstr("not answered")));
    for (size_t r = 1; r < chosen.size(); ++r)
        EXPECT_THAT(chosen[r], HasSubstr("not answered")) << r;
    EXPECT_EQ(ReviewColumn(ReviewWindow::RightColumn)[0], Right(missed));
    EXPECT_EQ(ReviewColumn(ReviewWindow::RightColumn)[1], Right(showing))
        << "the question showing comes first";

    const std::optional<RecordedGame> played = LastRecordedGame();
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->ending, GameEnd::TimeUp);
    // The 22 questions are split in the record: 1 answer and 21 not reached. Were the latter kept
    // as answers, they would count as mistakes the player never made.
    EXPECT_EQ(played->answers.size(), 1u) << "questions not reached are not answers";
    EXPECT_EQ(played->notReached.size(), 21u);
}

TEST_F(ReviewFlowTest, TheSettingTurnsTheReviewOffIsStoredAndAnOlderFileGetsItsKeyAppended) {
    SetStoredOption("startcol", "3");
    // Stands for an options file written before the setting existed: the key is missing
    // altogether, not set to some value.
    RemoveStoredOption("reviewMistakes");
    Start();
    EXPECT_TRUE(Action("MenueReviewMistakes")->isChecked()) << "on by default";
    Action("MenueReviewMistakes")->trigger();
    EXPECT_FALSE(Action("MenueReviewMistakes")->isChecked());
    StartNewGame();
    // The mistake matters here: a faultless game would open no review even with the setting on,
    // and the test would prove nothing.
    PlayOnTree([](int q) { return q == 3; });
    EXPECT_FALSE(ReviewShown());

    // The setting only governs the review that opens by itself; the command still finds the one
    // mistake of this game.
    Action("MenueReviewLast")->trigger();
    ASSERT_TRUE(ReviewShown()) << "Review Last Game opens it at any time";
    EXPECT_EQ(W().Review()->RowCount(), 1);
    Quit();
    EXPECT_EQ(StoredOption("reviewMistakes"), "0");
    // EndsWith checks the place as well as the value: the missing key is added as the last line,
    // with the CR LF line ending.
    EXPECT_THAT(testing_support::ReadBytes("daten/options.cfg"), testing::EndsWith("reviewMistakes=0\r\n"));
}

TEST_F(ReviewFlowTest, TheLastGameIsReviewedAfterARestartFromTheRecord) {
    SetStoredOption("startcol", "3");
    Start();
    // With no game played, the command must do nothing; ReviewShown() copes with a review window
    // that was never made.
    Action("MenueReviewLast")->trigger();
    EXPECT_FALSE(ReviewShown()) << "no game yet";
    StartNewGame();
    // Of 22 questions, numbers 10 and 20 are missed, hence the two rows expected after the
    // restart.
    const std::vector<int> missed = PlayOnTree([](int q) { return q % 10 == 0; });
    Quit();

    // A new main window has nothing of the earlier game in memory, so the rows can only come from
    // the file.
    Start();
    Action("MenueReviewLast")->trigger();
    ASSERT_TRUE(ReviewShown());
    EXPECT_THAT(ReviewColumn(ReviewWindow::RightColumn), ElementsAre(Right(missed[0]), Right(missed[1])));
}

TEST_F(ReviewFlowTest, AnUnreadableRecordIsMovedAsideWithOneMessageAndTheGamePlaysOn) {
    // Written before Start(), so that the program meets the unreadable file when it first opens
    // its record.
    WriteBytes("daten/progress.db", "this is not a database");
    SetStoredOption("startcol", "3");
    Start();
    StartNewGame();
    PlayOnTree([](int q) { return q == 1; });
    // The second game is there to provoke a second message; the count of 1 shows that the player
    // is told once and not at each game.
    StartNewGame();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("progress.db.broken-"));
    EXPECT_TRUE(ReviewShown());
    // The second game is still running, so the last ended game is the first one, kept complete
    // with its 22 answers in the new record.
    const std::optional<RecordedGame> played = LastRecordedGame();
    ASSERT_TRUE(played.has_value()) << "a new record was started";
    EXPECT_EQ(played->answers.size(), 22u);
}

TEST_F(ReviewFlowTest, ASelectItemGameIsRetriedInItsOwnGameTypeWhateverIsChosenSince) {
    SetStoredOption("startcol", "3");
    SetStoredOption("gametype", "1");
    Start();
    StartNewGame();
    std::vector<int> missed;
    for (int q = 1; W().GameModel().IsRunning(); ++q) {
        // Of 22 questions, numbers 7, 14 and 21 are answered wrong, which gives the three misses.
        if (q % 7 == 0)
            missed.push_back(W().CurRow());
        AnswerInTable(q % 7 == 0 ? WrongEntry() : RightEntry());
    }
    ASSERT_EQ(missed.size(), 3u);
    ASSERT_TRUE(ReviewShown());
    EXPECT_EQ(W().Review()->RowCount(), 3);
    W().Review()->close();

    // Changes the chosen game type after the game, so that a retry following the menu and a retry
    // following the recorded game would differ.
    Action("MenueRandom")->trigger(); // "Select Path" now
    Action("MenueReviewLast")->trigger();
    ASSERT_TRUE(ReviewShown());
    W().Review()->onRetry();
    ASSERT_TRUE(W().GameModel().IsRunning());
    EXPECT_EQ(W().GameModel().GetGameType(), GameType::SelectItem)
        << "retried in the game type it was played in";
    // The menu follows the retry, so the checked game type agrees with the one being played.
    EXPECT_TRUE(Action("MenueComplete")->isChecked());
    std::vector<int> asked;
    // The loop answers wrong throughout and ends only because a question is asked at most three
    // times in a round: 3 questions make 9 askings.
    while (W().GameModel().IsRunning()) {
        asked.push_back(W().CurRow());
        AnswerInTable(WrongEntry());
        if (asked.size() == 1) {
            EXPECT_THAT(ResultName(), HasSubstr("; 1 to repeat"));
        }
    }
    std::vector<int> thrice;
    // Lists each missed element three times. The order in which repeats mix with the other
    // questions is left open by the comparison.
    for (int element : missed)
        thrice.insert(thrice.end(), 3, element);
    EXPECT_THAT(asked, UnorderedElementsAreArray(thrice)) << "each missed on all three askings";
    ASSERT_TRUE(ReviewShown()) << "the retry's own mistakes are reviewed";
    // One row per wrong answer, not per question: 3 questions missed 3 times each.
    EXPECT_EQ(W().Review()->RowCount(), 9);
    const std::optional<RecordedGame> played = LastRecordedGame();
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->start.kind, GameKind::Retry);
    EXPECT_EQ(played->start.gameType, GameType::SelectItem);
}

// While a game of the player's own runs, nothing shows the answers or opens a window over its clock;
// all of it comes back when the game ends, and rounds (no clock, no high scores) allow it.
TEST_F(ReviewFlowTest, NothingThatShowsTheAnswersOpensWhileAGameOfThePlayersOwnRuns) {
    SetStoredOption("startcol", "3");
    SetStoredOption("time", "1");
    Start();
    StartNewGame();
    PlayOnTree([](int q) { return q == 1; });
    ASSERT_TRUE(ReviewShown());
    // The pointer is kept over the close() below and used again during and after the next game:
    // closing only hides the review, and its button goes on following the state of the game.
    const auto* retry = W().Review()->findChild<QPushButton*>("retry");
    ASSERT_NE(retry, nullptr);
    EXPECT_TRUE(retry->isEnabled());
    W().Review()->close();

    StartNewGame();
    ASSERT_TRUE(W().GameModel().IsRunning());
    // Neither their shortcuts nor the commands themselves do anything.
    QWidget* window = &W();
    // Shortcuts are delivered to the active window only; without this the key presses could come
    // to nothing for the wrong reason.
    window->activateWindow();
    ProcessEvents();
    for (const auto& [name, key] :
         {std::pair{"MenueReviewDue", Qt::Key_R}, std::pair{"MenueReviewLast", Qt::Key_L},
          std::pair{"MenueProgress", Qt::Key_P}}) {
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
        QTest::keyClick(window, key, Qt::ControlModifier);
        Action(name)->trigger();
    }
    EXPECT_FALSE(ReviewShown()) << "no review opens over the clock";
    EXPECT_FALSE(retry->isEnabled());
    // The progress window is made when first opened, so a null pointer shows that it was not
    // opened even for a moment.
    EXPECT_EQ(W().Progress(), nullptr) << "no window opens over the clock";
    // Still the player's own game: none of the three commands has put a round in its place.
    EXPECT_EQ(W().GameModel().GetRoundKind(), RoundKind::Classic);
    EXPECT_TRUE(W().GameModel().IsRunning());

    // Plays the interrupted game to its end, after which the commands and the retry button must be
    // enabled again without further action.
    PlayOnTree([](int q) { return q == 1; });
    for (const char* name : {"MenueReviewDue", "MenueReviewLast", "MenueProgress"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    EXPECT_TRUE(retry->isEnabled());

    W().Review()->onRetry();
    ASSERT_EQ(W().GameModel().GetRoundKind(), RoundKind::Retry);
    EXPECT_TRUE(Action("MenueProgress")->isEnabled()) << "a round has no clock";
    Action("MenueProgress")->trigger();
    ASSERT_NE(W().Progress(), nullptr);
}

// A miss in a retry is asked again until it is answered right, every answer recorded and scheduled
// as any other; a question missed on all its askings is retried once.
TEST_F(ReviewFlowTest, ARetryAsksAMissAgainRecordsEveryAnswerAndRetriesItOnce) {
    SetStoredOption("startcol", "3");
    Start();
    StartNewGame();
    const std::vector<int> missed = PlayOnTree([](int q) { return q == 2 || q == 5 || q == 9; });
    ASSERT_TRUE(ReviewShown());

    W().Review()->onRetry();
    ASSERT_EQ(W().QuestionCount(), 3);
    EXPECT_TRUE(ResultShows("Select Path", "Retry, 3 questions"));
    // The retry's first question, noted before it is missed; the rest of the test follows this one
    // element.
    const int again = W().CurRow();
    AnswerOnTree(false);
    EXPECT_THAT(ResultName(), testing::EndsWith("; 1 to repeat"))
        << "the right answer, and the repeat to come";
    EXPECT_EQ(Part<TimeBar>("ProgressBarL")->maximum(), 3) << "the question bar counts the repeat";
    EXPECT_EQ(Part<TimeBar>("ProgressBarL")->value(), 2);
    // Starts with the question already answered wrong above, so that the list covers all askings
    // of the round.
    std::vector<int> asked{again};
    while (W().GameModel().IsRunning()) {
        asked.push_back(W().CurRow());
        AnswerOnTree(true);
    }
    // The three missed questions once each and `again` a second time: four askings.
    std::vector<int> expected = missed;
    expected.push_back(again);
    EXPECT_THAT(asked, UnorderedElementsAreArray(expected));
    EXPECT_EQ(asked.back(), again) << "two questions were left after the miss: the repeat comes last";

    const std::optional<RecordedGame> played = LastRecordedGame();
    ASSERT_TRUE(played.has_value());
    EXPECT_EQ(played->start.kind, GameKind::Retry);
    ASSERT_EQ(played->answers.size(), 4u) << "the repeat's answer too";
    EXPECT_EQ(played->answers.front().answer.asked, again);
    EXPECT_FALSE(played->answers.front().answer.right);
    EXPECT_EQ(played->answers.back().answer.asked, again);
    EXPECT_TRUE(played->answers.back().answer.right);
    // Four answers, three of them right: the right repeat earns its point although the first
    // asking was missed, and the question count grows to 4 with it.
    EXPECT_EQ(played->points, 3);
    EXPECT_EQ(played->questionCount, 4);
    // Settles the record and opens a fresh log at each call, so the card is as the file has it
    // now. If no card matches, a default CardState comes back. EXPECT is used because ASSERT
    // cannot stand in a function that returns a value.
    const auto cardOf = [&](int element) {
        W().SettleRecord();
        AnswerLog log;
        EXPECT_EQ(log.Open(), AnswerLog::Opened::Existing);
        for (const CardState& card : log.Cards()) {
            if (card.element == element && card.column == W().Database().GetColumnName(3))
                return card;
        }
        return CardState{};
    };
    const auto now = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    CardState card = cardOf(again);
    EXPECT_EQ(card.answers, 3) << "the game's miss, the retry's miss and its right repeat";
    EXPECT_EQ(card.rights, 1);
    // The lower bound is half a day ahead, 12 * 3600 = 43200 seconds, far beyond a relearning step
    // and independent of the exact interval.
    EXPECT_GT(card.due, now() + 12 * 3600) << "answered right last: due in days";

    ASSERT_TRUE(ReviewShown());
    // Only the retry's own miss is listed, not the three of the game before it.
    ASSERT_EQ(W().Review()->RowCount(), 1);
    W().Review()->onRetry();
    ASSERT_EQ(W().QuestionCount(), 1);
    EXPECT_THAT(PlayOnTree([](int) { return true; }), ElementsAre(again, again, again))
        << "a round of one: each repeat at once, three askings in all";
    card = cardOf(again);
    // The 3 answers so far and the 3 wrong ones of this round.
    EXPECT_EQ(card.answers, 6);
    // now() is read after the answer was given, so the due time of a miss cannot lie beyond this
    // bound, however slowly the test runs.
    EXPECT_LE(card.due, now() + RelearnSeconds) << "missed last: due again in minutes";

    ASSERT_TRUE(ReviewShown());
    EXPECT_EQ(W().Review()->RowCount(), 3) << "every wrong answer is reviewed";
    W().Review()->onRetry();
    // The 3 rows name the same element, and the retry merges them into one question.
    EXPECT_EQ(W().QuestionCount(), 1) << "but the question is retried once";
    EXPECT_EQ(W().CurRow(), again);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ReviewFlowTest, AChosenElementWithoutAnItemSaysSoInTheReview) {
    SetStoredOption("startcol", "3"); // the Hebrew letters: items on the paths only
    Start();
    StartNewGame();
    // Column 3 asks for paths only, so a sphere is wrong whatever the question is, and the game
    // need not be steered to a certain one.
    ClickTree(PointOn(6)); // a sphere: wrong, and without an item in this column
    // Answers the remaining questions right, which leaves the sphere as the only row of the
    // review.
    PlayOnTree([](int) { return false; });
    ASSERT_TRUE(ReviewShown());
    ASSERT_EQ(W().Review()->RowCount(), 1);
    EXPECT_THAT(ReviewColumn(ReviewWindow::ChosenColumn)[0], HasSubstr("(no item in this column)"));
}

// Three games: the list names them newest first, each with its mistakes, the last one selected
// even before the record has written it; picking the first shows its mistakes, and Retry These
// then retries those.
TEST_F(ReviewFlowTest, AfterThreeGamesTheListHasThemNewestFirstAndPickingTheFirstShowsItsMistakes) {
    SetStoredOption("startcol", "3");
    Start();
    std::vector<std::vector<int>> missed;
    for (int game = 1; game <= 3; ++game) {
        StartNewGame();
        // Game 1 misses one question, game 2 two and game 3 three, so the number of mistakes tells
        // the games apart in the list.
        missed.push_back(PlayOnTree([game](int q) { return q <= game; }));
        ASSERT_TRUE(ReviewShown());
        ASSERT_EQ(History().count(), game) << "each game once, written or not";
        EXPECT_EQ(History().currentIndex(), 0);
        // Closed so that the ReviewShown() of the next round proves a new opening and not a window
        // left over.
        W().Review()->close();
    }

    Action("MenueReviewLast")->trigger();
    ASSERT_TRUE(ReviewShown());
    EXPECT_THAT(HistoryTexts(),
                ElementsAre(testing::EndsWith(Named("3 mistakes")), testing::EndsWith(Named("2 mistakes")),
                            testing::EndsWith(Named("1 mistake"))));
    EXPECT_EQ(History().currentIndex(), 0);
    EXPECT_EQ(W().Review()->RowCount(), 3);

    // Index 2 is the oldest game, which is missed[0]: the list runs newest first, `missed` in the
    // order of play.
    PickGame(2);
    EXPECT_EQ(History().currentIndex(), 2);
    EXPECT_THAT(ReviewColumn(ReviewWindow::RightColumn), ElementsAre(Right(missed[0][0])));
    EXPECT_THAT(Title(), testing::EndsWith(": 1 mistake"));
    PickGame(1);
    EXPECT_THAT(ReviewColumn(ReviewWindow::RightColumn),
                ElementsAre(Right(missed[1][0]), Right(missed[1][1])));
    // Goes back to the oldest game before retrying. Its single question differs in number from the
    // three of the latest game, so retrying the wrong game would show at once.
    PickGame(2);
    W().Review()->onRetry();
    ASSERT_TRUE(W().GameModel().IsRunning());
    EXPECT_EQ(W().QuestionCount(), 1) << "the game reviewed is retried";
    EXPECT_EQ(W().CurRow(), missed[0][0]);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// Another program holds the record while a game is played: the game is held in memory, and the
// list still offers it first, beside the games the record has; once the record takes it, it is
// listed once, from the record.
TEST_F(ReviewFlowTest, AGameTheRecordHasNotTakenYetIsListedFirstAndReviewed) {
    SetStoredOption("startcol", "3");
    Start();
    StartNewGame();
    const std::vector<int> first = PlayOnTree([](int q) { return q == 4; });
    // Writes the first game before the file is locked, so that afterwards only the second one is
    // held in memory.
    W().SettleRecord();

    testing_support::Database other("daten/progress.db");
    // In SQLite this takes the write lock at once and leaves reading possible: the program can
    // still list and load the first game but cannot store the second.
    other.Exec("BEGIN IMMEDIATE");
    StartNewGame();
    const std::vector<int> second = PlayOnTree([](int q) { return q == 2 || q == 7; });
    ASSERT_TRUE(ReviewShown());
    EXPECT_GT(W().Recorder().Unwritten(), 0) << "held behind the lock";
    EXPECT_THAT(HistoryTexts(),
                ElementsAre(testing::EndsWith(Named("2 mistakes")), testing::EndsWith(Named("1 mistake"))));
    // The older game comes from the file and the newer one from memory; going from one to the
    // other and back tests both sources while the lock is held.
    PickGame(1);
    EXPECT_THAT(ReviewColumn(ReviewWindow::RightColumn), ElementsAre(Right(first[0])))
        << "the record is read beside the lock";
    PickGame(0);
    EXPECT_THAT(ReviewColumn(ReviewWindow::RightColumn), ElementsAre(Right(second[0]), Right(second[1])));

    // Nothing was changed in the transaction; the commit merely releases the lock, and settling
    // then writes what was held.
    other.Exec("COMMIT");
    W().SettleRecord();
    EXPECT_EQ(W().Recorder().Unwritten(), 0);
    Action("MenueReviewLast")->trigger();
    // Still two entries: the second game, now in the file, must not appear a second time beside
    // its copy from memory.
    EXPECT_EQ(History().count(), 2);
    EXPECT_EQ(History().currentIndex(), 0);
    // Picking another game and coming back makes the review load the second game anew, so its rows
    // are not simply those left on display.
    PickGame(1);
    PickGame(0);
    EXPECT_THAT(ReviewColumn(ReviewWindow::RightColumn), ElementsAre(Right(second[0]), Right(second[1])))
        << "now read from the record";
}

// An earlier game of a column the database no longer has: the list names it as it was played,
// its review says per row that the column is gone, and it has nothing to retry.
TEST_F(ReviewFlowTest, AnEarlierGameOfAColumnNoLongerInTheDatabaseIsListedAndSaysSo) {
    {
        // Writes the old game directly, before the program starts, and with a fixed clock in place
        // of the real time. The enclosing block ends the log's life before the main window opens
        // the same file.
        AnswerLog log(AnswerLogFileName, [] { return std::int64_t{1797471000}; });
        ASSERT_EQ(log.Open(), AnswerLog::Opened::Created);
        const std::int64_t game = log.BeginGame({Level::Hard, GameType::SelectPath, 0, "Old Colours"});
        // Asked 15, chosen 16: the mistake. The next answer, 16 for 16, is right and must not
        // appear in the review.
        ASSERT_TRUE(
            log.RecordAnswer(game, {"Old Colours", 15, 16, false, 900, Level::Hard, GameType::SelectPath}));
        ASSERT_TRUE(
            log.RecordAnswer(game, {"Old Colours", 16, 16, true, 900, Level::Hard, GameType::SelectPath}));
        // One point out of three questions: two were answered and element 20 was not reached.
        ASSERT_TRUE(log.EndGame(game, 1, 3, GameEnd::TimeUp, {{"Old Colours", 20}}));
    }
    SetStoredOption("startcol", "3");
    Start();
    StartNewGame();
    PlayOnTree([](int q) { return q == 1; });
    ASSERT_TRUE(ReviewShown());
    // The new game stands at 0 and the old one at 1; the ASSERT guards that index below.
    ASSERT_EQ(History().count(), 2);
    EXPECT_THAT(
        HistoryTexts()[1],
        testing::EndsWith(" \xB7 Hard \xB7 Select Path \xB7 Old Colours \xB7 1 mistake, 1 not reached"));

    PickGame(1);
    // The mistake and the question not reached; the right answer has no row.
    ASSERT_EQ(W().Review()->RowCount(), 2);
    EXPECT_THAT(ReviewColumn(ReviewWindow::AskedColumn),
                ElementsAre("(the column is no longer in the database)",
                            "(the column is no longer in the database)"));
    // The right elements can still be named because their names come from the element numbers and
    // not from the missing column.
    EXPECT_THAT(ReviewColumn(ReviewWindow::RightColumn), ElementsAre(Right(15), Right(20)));
    W().Review()->onRetry();
    EXPECT_FALSE(W().GameModel().IsRunning()) << "nothing to retry";
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
