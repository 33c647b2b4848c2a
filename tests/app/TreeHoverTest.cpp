// The mouse over the tree: the remembered element, the highlight that follows the mouse or stays
// on the last element, and the moves that must change nothing.

#include "app/MainWindowFixture.h"

#include "engine/Game.h"
#include "tree/SimpleTree.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace {

using testing_support::MainWindowTest;

constexpr int PathA = 23;
constexpr int PathB = 28;
// A path under the pointer is yellow, unlike the blue of the path asked for in "Select Item".
constexpr QColor Hovered = QColor(0xFF, 0xD6, 0x00);

class TreeHoverTest : public MainWindowTest {
protected:
    void StartGame(bool lastValidPath) {
        SetStoredOption("lastpath", lastValidPath ? "1" : "0");
        Start();
        StartNewGame();
    }
    /// The colour the path shows on the tree at its test point.
    QColor Shown(int path) {
        const testing_support::Place p = PointOn(path);
        return TreePixel(p.x, p.y);
    }
};

TEST_F(TreeHoverTest, PathsAreWhiteUntilHovered) {
    StartGame(false);
    EXPECT_EQ(Shown(PathA), QColor(Qt::white));
    MoveOnTree(PointOn(PathA));
    EXPECT_EQ(Shown(PathA), Hovered);
}

TEST_F(TreeHoverTest, WithoutLastValidPathTheHighlightFollowsTheMouse) {
    StartGame(false);
    MoveOnTree(PointOn(PathA));
    ASSERT_EQ(Shown(PathA), Hovered);
    EXPECT_EQ(W().HoverItem(), PathA);

    MoveOnTree(EmptyPoint());
    EXPECT_EQ(Shown(PathA), QColor(Qt::white));
    EXPECT_EQ(W().HoverItem(), PathA) << "empty canvas keeps the last element";

    MoveOnTree(PointOn(PathB));
    EXPECT_EQ(Shown(PathB), Hovered);
    EXPECT_EQ(W().HoverItem(), PathB);
}

TEST_F(TreeHoverTest, WithLastValidPathTheHighlightStaysUntilAnotherElement) {
    StartGame(true);
    MoveOnTree(PointOn(PathA));
    MoveOnTree(EmptyPoint());
    EXPECT_EQ(Shown(PathA), Hovered);

    MoveOnTree(PointOn(PathB));
    EXPECT_EQ(Shown(PathA), QColor(Qt::white));
    EXPECT_EQ(Shown(PathB), Hovered);
}

TEST_F(TreeHoverTest, TheHighlightShowsTheAnsweredStateWhenRestored) {
    SetStoredOption("startcol", "3");
    StartGame(false);
    const int asked = W().CurRow();
    AnswerOnTree(true);
    MoveOnTree(PointOn(asked));
    MoveOnTree(EmptyPoint());
    EXPECT_EQ(Shown(asked), QColor(Qt::red));
}

TEST_F(TreeHoverTest, AnAmbiguousSpotCountsAsEmptyCanvas) {
    StartGame(false);
    MoveOnTree(PointOn(PathA));
    MoveOnTree(CrossingPoint());
    EXPECT_EQ(W().HoverItem(), PathA);
    EXPECT_EQ(Shown(PathA), QColor(Qt::white));
}

TEST_F(TreeHoverTest, MovesWhileNoGameRunsOrInSelectItemChangeNothing) {
    SetStoredOption("lastpath", "0");
    Start();
    MoveOnTree(PointOn(PathA));
    EXPECT_EQ(W().HoverItem(), 0);
    EXPECT_EQ(Shown(PathA), QColor(Qt::white));

    Action("MenueComplete")->trigger();
    StartNewGame();
    MoveOnTree(PointOn(PathA));
    EXPECT_EQ(W().HoverItem(), 0);
    EXPECT_EQ(Shown(PathA), QColor(Qt::white));

    // Had those moves been remembered, the mouse would already count as over the path.
    Action("MenueRandom")->trigger();
    StartNewGame();
    MoveOnTree(PointOn(PathA));
    EXPECT_EQ(Shown(PathA), Hovered);
}

TEST_F(TreeHoverTest, AfterANewGameTheElementUnderTheMouseLightsOnlyAfterLeavingIt) {
    StartGame(false);
    MoveOnTree(PointOn(PathA));
    ASSERT_EQ(Shown(PathA), Hovered);

    StartNewGame();
    EXPECT_EQ(Shown(PathA), QColor(Qt::white));
    MoveOnTree(PointOn(PathA));
    EXPECT_EQ(Shown(PathA), QColor(Qt::white));
    MoveOnTree(EmptyPoint());
    MoveOnTree(PointOn(PathA));
    EXPECT_EQ(Shown(PathA), Hovered);
}

TEST_F(TreeHoverTest, RealMouseMovesReachTheHandler) {
    StartGame(false);
    const testing_support::Place p = PointOn(PathB);
    QWidget* tree = &TreeBox();
    QMouseEvent move(QEvent::MouseMove, QPointF(p.x, p.y), tree->mapToGlobal(QPointF(p.x, p.y)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tree, &move);
    EXPECT_EQ(W().HoverItem(), PathB);
    EXPECT_EQ(Shown(PathB), Hovered);
}

} // namespace
