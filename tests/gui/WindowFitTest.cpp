// Windows kept on the screen: where they open beside or over another window, and where they
// are left partly off it.

#include "gui/WindowFit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A table test of the pure geometry, with no window involved. The room covers x 0 to 799 and y 30
// to 599, so the frame at 700, 500 sized 300 x 200 has to go back to left 800 - 300 = 500 and top
// 600 - 200 = 400.
TEST(WindowFit, AFrameIsMovedIntoTheRoomAndShrunkOnlyWhereItMay) {
    const QRect room(0, 30, 800, 570);
    struct Case {
        const char* what;
        QRect frame;
        bool canShrink;
        // What Inside must return. Where the frame may not shrink and is too tall, its top goes to
        // the room's top and its height stays, so the bottom hangs out.
        QRect inside;
    } cases[] = {
        {"inside already", {100, 100, 300, 200}, true, {100, 100, 300, 200}},
        {"off the right and bottom", {700, 500, 300, 200}, true, {500, 400, 300, 200}},
        {"off the left and top", {-50, 0, 300, 200}, false, {0, 30, 300, 200}},
        {"wider than the room", {100, 100, 1000, 200}, true, {0, 100, 800, 200}},
        {"taller than the room, fixed: its top-left inside",
         {100, 100, 300, 900},
         false,
         {100, 30, 300, 900}},
        {"larger both ways", {-10, -10, 2000, 2000}, true, room},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gui::Inside(c.frame, room, c.canShrink), c.inside);
    }
}

class WindowFitTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so the tests can do arithmetic on the
    // room without checking it again.
    void SetUp() override {
        room = gui::FreeAreaNear(nullptr);
        ASSERT_TRUE(room.isValid());
    }
    QRect room;
};

TEST_F(WindowFitTest, AWindowCentredOverAnotherAtTheScreensCornerStaysOnTheScreen) {
    QWidget main;
    // Half of the 400 x 300 window hangs off the right and bottom, so its centre lies at the
    // room's corner. A dialog simply centred on it would be half outside too.
    main.setGeometry(room.right() - 200, room.bottom() - 150, 400, 300);
    main.show();
    QApplication::processEvents();

    QWidget fixed(&main, Qt::Dialog);
    fixed.setFixedSize(300, 200);
    gui::CentreOver(fixed, &main, fixed.size());
    fixed.show();
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(fixed.frameGeometry())) << "the frame wholly on the screen";
    EXPECT_EQ(fixed.size(), QSize(300, 200));

    // Over a window in the middle: centred over it.
    main.move(room.center() - QPoint(200, 150));
    QApplication::processEvents();
    // Hidden first, so that the second placing also happens before the window is shown, as the
    // first did.
    fixed.hide();
    gui::CentreOver(fixed, &main, fixed.size());
    fixed.show();
    QApplication::processEvents();
    EXPECT_EQ(fixed.frameGeometry().topLeft() + QPoint(150, 100), main.frameGeometry().center());

    // Larger than the screen: a window that can be resized shrinks to it, not below its minimum.
    QWidget large(nullptr, Qt::Window);
    // The minimum is far below the room's size and the window far above it, so shrinking has space
    // to work and the width check below has a floor to test.
    large.setMinimumSize(200, 100);
    large.resize(room.size() + QSize(400, 300));
    gui::PlaceInside(large, room.topLeft() + QPoint(50, 50), &main);
    large.show();
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(large.frameGeometry()));
    EXPECT_GE(large.width(), 200);
}

TEST_F(WindowFitTest, AShownWindowLeftPartlyOffTheScreenIsBroughtBack) {
    QWidget window(nullptr, Qt::Window);
    window.resize(300, 200);
    window.show();
    QApplication::processEvents();
    window.move(room.right() - 100, room.bottom() - 50);
    QApplication::processEvents();
    // Makes sure the move really left the window partly outside; otherwise KeepOnScreen would have
    // nothing to do and the checks after it would prove nothing.
    ASSERT_FALSE(room.contains(window.frameGeometry()));
    gui::KeepOnScreen(window);
    QApplication::processEvents();
    EXPECT_TRUE(room.contains(window.frameGeometry()));
    EXPECT_EQ(window.size(), QSize(300, 200)) << "moved, not shrunk, where it fits";

    // Inside already: left where it is.
    window.move(room.topLeft() + QPoint(20, 20));
    QApplication::processEvents();
    // Taken after the events have run, so the comparison is with the settled position.
    const QRect before = window.frameGeometry();
    gui::KeepOnScreen(window);
    EXPECT_EQ(window.frameGeometry(), before);
}

} // namespace
