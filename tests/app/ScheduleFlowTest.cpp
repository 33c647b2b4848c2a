// The schedule as the player meets it: "Review Due" rounds of the cards due and new ones,
// "Nothing due" with the time of the next, the Progress window, and the export of the record.

#include "app/MainWindowFixture.h"

#include "data/ElementNames.h"
#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "learning/AnswerLog.h"
#include "review/ProgressWindow.h"

#include <QAccessible>

#include <gmock/gmock.h>

#include <chrono>
#include <set>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::MainWindowTest;
using testing_support::ReadBytes;

std::int64_t SystemNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

class ScheduleFlowTest : public MainWindowTest {
protected:
    std::int64_t later = 0; ///< seconds added to the clock answers are recorded and rounds planned by
    void StartWithClock() {
        Start();
        // A clock that stands still but for `later`: answers and plans fall in the same second.
        const std::int64_t start = SystemNow();
        W().SetLearningClock([this, start] { return start + later; });
    }
    /// Plays the running round, answering wrong where `wrong` says (1-based); returns the rows asked.
    std::vector<int> Play(const std::function<bool(int)>& wrong) {
        std::vector<int> asked;
        for (int q = 1; W().GameModel().IsRunning(); ++q) {
            asked.push_back(W().CurRow());
            AnswerOnTree(!wrong(q));
        }
        return asked;
    }
    /// The result panel as a screen reader reads it.
    std::string ResultName() const {
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Part<QWidget>("PBResult"));
        return result ? result->text(QAccessible::Name).toStdString() : "";
    }
    testing::AssertionResult ResultShows(const std::string& title, const std::string& text) {
        const QImage shown = SurfaceOf(Part<QWidget>("PBResult"));
        W().ShowResult(title, text, "");
        const int different = DifferentPixels(shown, SurfaceOf(Part<QWidget>("PBResult")));
        if (different == 0)
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << different << " pixels differ";
    }
};

TEST_F(ScheduleFlowTest, ReviewDueTeachesNewCardsThenAsksTheLapsedOnesWhenTheyFallDue) {
    SetStoredOption("startcol", "3");
    StartWithClock();
    Action("MenueReviewDue")->trigger();
    ASSERT_TRUE(W().GameModel().IsRunning());
    EXPECT_EQ(W().GameModel().GetRoundKind(), RoundKind::Review);
    EXPECT_EQ(W().QuestionCount(), 10) << "ten new cards a day, from the start column in row order";
    EXPECT_TRUE(ResultShows("10 new", "Review, 10 questions")) << "what the round asks of what is due";
    EXPECT_FALSE(Part<QTimer>("Timer1")->isActive());
    // The player misses 14 and 17 each time: each comes back after three other questions, or
    // last when fewer are left, three askings in all.
    std::vector<int> asked;
    while (W().GameModel().IsRunning()) {
        asked.push_back(W().CurRow());
        AnswerOnTree(W().CurRow() != 14 && W().CurRow() != 17);
        if (asked.size() == 4) {
            EXPECT_THAT(ResultName(), testing::EndsWith("; 1 to repeat"));
        }
        if (asked.size() == 7) {
            EXPECT_THAT(ResultName(), testing::EndsWith("; 2 to repeat"));
        }
    }
    // The start column holds the paths: its first ten rows with an item.
    EXPECT_THAT(asked, ElementsAre(11, 12, 13, 14, 15, 16, 17, 14, 18, 19, 17, 14, 20, 17))
        << "the new cards in row order, the misses among them";
    EXPECT_EQ(Part<TimeBar>("ProgressBarL")->maximum(), 13) << "the question bar counts the repeats";
    EXPECT_TRUE(dialogs.empty()) << "a review round enters no high score";

    Action("MenueReviewDue")->trigger();
    EXPECT_FALSE(W().GameModel().IsRunning());
    EXPECT_TRUE(ResultShows("Nothing due", "Next review: in 10 minutes"));

    later = 11 * 60;
    Action("MenueReviewDue")->trigger();
    ASSERT_TRUE(W().GameModel().IsRunning());
    EXPECT_EQ(W().QuestionCount(), 2);
    const std::vector<int> again = Play([](int) { return false; });
    EXPECT_EQ((std::set<int>(again.begin(), again.end())), (std::set<int>{14, 17}));

    W().SettleRecord();
    AnswerLog log;
    ASSERT_EQ(log.Open(), AnswerLog::Opened::Existing);
    const std::vector<CardState> cards = log.Cards();
    ASSERT_EQ(cards.size(), 10u);
    for (const CardState& card : cards) {
        EXPECT_EQ(card.column, W().Database().GetColumnName(3));
        EXPECT_GT(card.due, SystemNow() + 12 * 3600) << "every card answered right last: due in days";
        EXPECT_EQ(card.answers, card.element == 14 || card.element == 17 ? 4 : 1) << card.element;
    }
    EXPECT_EQ(log.LastEndedGame()->start.kind, GameKind::Review);
}

TEST_F(ScheduleFlowTest, ProgressWindowShowsTheRecordAndTheExportWritesItAsCsv) {
    SetStoredOption("startcol", "3");
    StartWithClock();
    StartNewGame();
    Play([](int q) { return q <= 3; });

    Action("MenueProgress")->trigger();
    ASSERT_NE(W().Progress(), nullptr);
    EXPECT_TRUE(W().Progress()->isVisible());
    EXPECT_EQ(W().Progress()->ShownColumn(), 2) << "the start column first";
    EXPECT_THAT(W().Progress()->TotalsText().toStdString(), HasSubstr("Never answered"));

    ASSERT_TRUE(W().ExportAnswers("answers.csv"));
    const std::string csv = ReadBytes("answers.csv");
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 23) << "a header and one line per answer";
    EXPECT_THAT(csv, testing::StartsWith("answered_at_utc,game,game_kind,"));
    const VeshDBase& db = W().Database();
    EXPECT_THAT(csv, HasSubstr(",\"Path 11 (Aleph), Kether to Chokmah\"," +
                               SpokenItem(db.GetEntryText(3, 11), db.GetEntryPictures(3, 11)) + ","))
        << "each line gives the items beside the elements";
    EXPECT_TRUE(errors.empty());

    EXPECT_FALSE(W().ExportAnswers("no-such-folder/answers.csv"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], HasSubstr("could not be exported"));
}

} // namespace
