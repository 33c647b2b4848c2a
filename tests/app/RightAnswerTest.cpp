// The right answer after a wrong one: named in the result panel as a student says it, read by a
// screen reader, ringed on the tree beside the choice until the next answer, in both game types,
// without slowing the game; and the option that turns it off.

#include "app/MainWindowFixture.h"

#include "data/ElementNames.h"
#include "data/VeshDBase.h"
#include "engine/Game.h"
#include "tree/SimpleTree.h"

#include <QAccessible>

#include <gmock/gmock.h>

#include <string>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing_support::MainWindowTest;

// Compares three signs of a correction that must agree: the accessible text of the result panel,
// the elements the tree reports, and the coloured pixels of its overlay. What was asked has to be
// read before an answer is given, since answering moves the game on to the next question.
class RightAnswerTest : public MainWindowTest {
protected:
    std::string ResultName() const {
        QAccessibleInterface* result = QAccessible::queryAccessibleInterface(Part<QWidget>("PBResult"));
        return result ? result->text(QAccessible::Name).toStdString() : "";
    }
    /// The item of the question now asked, trimmed.
    std::string AskedItem() const {
        std::string text = W().Database().GetEntryText(W().CurColumn(), W().CurRow());
        const size_t first = text.find_first_not_of(' ');
        // For "  ab " the first letter is at 2 and the last at 3, so 3 - 2 + 1 = 2 characters are
        // kept. A text of blanks only is caught first, since substr() would throw on npos.
        return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
    }
    /// Overlay pixels of about `colour` within the focus ring's reach of `element`.
    int RingPixels(int element, QColor colour) const {
        const QImage& overlay = TreeBox().Marks();
        const QPoint c = W().Tree().Anchor(element);
        int found = 0;
        // Searches a square of 61 by 61 pixels around the element's anchor. Points outside the
        // overlay are skipped, as an element near the edge has part of its square there.
        for (int y = c.y() - 30; y <= c.y() + 30; ++y) {
            for (int x = c.x() - 30; x <= c.x() + 30; ++x) {
                if (!overlay.valid(x, y))
                    continue;
                const QColor p = overlay.pixelColor(x, y);
                // Only opaque pixels count, which leaves out softened edges. Each channel may
                // differ by up to 39: for Green (0, 230, 118) that allows red 0 to 39, green 191
                // to 255 and blue 79 to 157, so no pixel can pass for both Green and Red.
                found += p.alpha() == 255 && std::abs(p.red() - colour.red()) < 40 &&
                                 std::abs(p.green() - colour.green()) < 40 &&
                                 std::abs(p.blue() - colour.blue()) < 40
                             ? 1
                             : 0;
            }
        }
        return found;
    }
    static inline const QColor Green{0x00, 0xE6, 0x76};
    static inline const QColor Red{0xFF, 0x52, 0x52};
};

TEST_F(RightAnswerTest, AWrongAnswerNamesAndRingsTheRightOneUntilTheNextAnswerInBothGameTypes) {
    struct Case {
        const char* name;
        const char* gameType;
        const char* column;
    };
    const Case cases[] = {
        {"Select Path, the Hebrew letters", "0", "3"},
        {"Select Item, the Hebrew letters", "1", "3"},
        {"Select Path, the spheres' names", "0", "1"},
        {"Select Item, the spheres' names", "1", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The options are set before Start(), and each case ends with Quit(), so the window starts
        // anew with the case's own game type and column.
        SetStoredOption("gametype", c.gameType);
        SetStoredOption("startcol", c.column);
        Start();
        StartNewGame();
        const bool selectItem = W().GameModel().GetGameType() == GameType::SelectItem;
        const int asked = W().CurRow();
        const std::string element = ElementNumberName(asked);
        // The order of the two names depends on the game type: element before item in "Select
        // Item", item before element in "Select Path".
        const std::string expected =
            "Right: " + (selectItem ? element + ", " + AskedItem() : AskedItem() + ", " + element);
        int chosen = 0;
        // Drops the pauses recorded while the game was starting, so that `waits` holds those of
        // this one answer.
        waits.clear();
        if (selectItem) {
            const int entry = WrongEntry();
            // A table entry is not an element number; GetItemRow() translates it, and it is asked
            // before the answer can change the table.
            chosen = W().GameModel().GetItemRow(entry);
            AnswerInTable(entry);
        } else {
            // Clicks the tree itself instead of using AnswerOnTree(false), because the chosen
            // element is needed for the checks below.
            chosen = WrongElement();
            ClickTree(PointOn(chosen));
        }
        EXPECT_THAT(ResultName(), HasSubstr("You chose:"));
        EXPECT_THAT(ResultName(), testing::EndsWith(expected));
        EXPECT_EQ(W().Tree().CorrectionRight(), asked);
        EXPECT_EQ(W().Tree().CorrectionChosen(), chosen);
        EXPECT_GT(RingPixels(asked, Green), 40) << "the right element is ringed";
        EXPECT_GT(RingPixels(chosen, Red), 20) << "the chosen one carries its own mark";
        // Naming and ringing the right answer must add no pause: "Select Item" waits 60 and then
        // 300, "Select Path" 200 once.
        const std::vector<int> pace = selectItem ? std::vector<int>{60, 300} : std::vector<int>{200};
        EXPECT_EQ(waits, pace) << "the pace of the game stays";

        // The next answer, right, takes the correction away.
        if (selectItem)
            AnswerInTable(RightEntry());
        else
            AnswerOnTree(true);
        // The panel goes on naming the choice; only the part with the correction is gone, and an
        // element number of 0 means that the tree marks none.
        EXPECT_THAT(ResultName(), testing::Not(HasSubstr("Right:")));
        EXPECT_THAT(ResultName(), HasSubstr("You chose:"));
        EXPECT_EQ(W().Tree().CorrectionRight(), 0);
        EXPECT_EQ(RingPixels(asked, Green), 0);
        Quit();
    }
}

TEST_F(RightAnswerTest, TheOptionIsOnByDefaultTakesTheCorrectionAwayAndIsAppendedToAnOlderFile) {
    SetStoredOption("startcol", "3");
    RemoveStoredOption("rightAnswer");
    Start();
    EXPECT_TRUE(Action("MenueRightAnswer")->isChecked()) << "on by default";
    StartNewGame();
    AnswerOnTree(false);
    // Makes sure there is a correction to take away, otherwise the 0 after switching the option
    // off would prove nothing.
    EXPECT_NE(W().Tree().CorrectionRight(), 0);
    Action("MenueRightAnswer")->trigger();
    EXPECT_EQ(W().Tree().CorrectionRight(), 0) << "off at once";
    // A second wrong answer, now with the option off: neither the panel nor the tree may show a
    // correction.
    AnswerOnTree(false);
    EXPECT_THAT(ResultName(), testing::Not(HasSubstr("Right:")));
    EXPECT_EQ(W().Tree().CorrectionRight(), 0);
    Quit();
    EXPECT_EQ(StoredOption("rightAnswer"), "0");
    EXPECT_THAT(testing_support::ReadBytes("daten/options.cfg"), testing::EndsWith("rightAnswer=0\r\n"));
}

// Every right answer the shipped database can give fits the result panel whole, in either form.
TEST_F(RightAnswerTest, EveryRightAnswerOfTheDatabaseFitsThePanelWhole) {
    Start();
    StartNewGame();
    const VeshDBase& db = W().Database();
    int checked = 0;
    // Columns and rows count from 1. The smaller of the two limits keeps the loop within the
    // columns the database has and those the game can handle.
    for (int column = 1; column <= std::min(db.ColumnCount, Game::MaxColumns); ++column) {
        for (int row = 1; row <= Game::RowCount; ++row) {
            const std::string entry = db.GetEntry(column, row);
            // Empty entries and those with this marker are passed over and do not add to
            // `checked`.
            if (entry.empty() || entry == "SSNILSS")
                continue;
            W().PoseQuestion(column, row);
            for (const char* type : {"MenueRandom", "MenueComplete"}) {
                // The note is worded by game type, so the type is switched before the text is
                // fetched and both wordings are measured.
                Action(type)->trigger();
                const std::string note = W().RightAnswerText();
                // A size of 0 is taken to mean that the note does not fit the panel; the note
                // itself is printed to show which one.
                EXPECT_GT(W().Panels().NoteSize(note), 0) << note;
                ++checked;
            }
        }
    }
    // Two notes per entry, so more than 300 entries must have been tried. Without this a database
    // that failed to load would pass with nothing checked.
    EXPECT_GT(checked, 600) << "the whole database was checked";
}

} // namespace
