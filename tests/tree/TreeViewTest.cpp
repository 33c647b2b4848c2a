// The tree's widget: what it keeps and shows of the tree after each change, over what lies
// beneath it, and the player's mouse, keys and focus as it hands them on.

#include "gui/Pictures.h"
#include "support/Pixels.h"

#include "tree/SimpleTree.h"
#include "tree/TreeView.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QKeySequence>
#include <QPainter>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::GrabLogical;
using testing_support::ProcessEvents;

// The sphere pictures have a red part of 10 and this colour has none, so a sphere cannot be taken
// for the background.
const QColor kBeneath(0, 0, 128);

/// Pixels of two images of one size that differ, fully transparent ones counting as one colour.
int DifferentPixels(const QImage& a, const QImage& b) {
    // -1 makes a check for 0 fail on images of different sizes, and keeps the loops from reading
    // outside the smaller one.
    if (a.size() != b.size())
        return -1;
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (p != q && (qAlpha(p) != 0 || qAlpha(q) != 0))
                ++different;
        }
    }
    return different;
}

/// Hears the keys that reach the widget beneath the tree.
class KeyRecorder : public QObject {
public:
    std::vector<int> keys;

protected:
    // Installed on the parent widget. Returning false lets the event go on as if nobody had
    // listened, so recording does not change where a key ends up.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::KeyPress)
            keys.push_back(static_cast<QKeyEvent*>(event)->key());
        return false;
    }
};

/// A navy widget with the tree's widget on it at (10, 10), showing a tree with round sphere
/// pictures and every mark on.
class TreeViewTest : public ::testing::Test {
protected:
    TreeViewTest() {
        spheres.SetSize(41, 41);
        QImage picture = gui::MakeSurface(41, 41, 0);
        for (int i = 0; i < 41; ++i) {
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(10, 5 * i, 255 - 5 * i));
            painter.drawEllipse(0, 0, 41, 41);
            painter.end();
            spheres.Add(picture);
        }
        // The parent fills itself with the Window colour of its palette, so this colour is what
        // must show wherever the tree's widget draws nothing.
        beneath.setAutoFillBackground(true);
        QPalette palette = beneath.palette();
        palette.setColor(QPalette::Window, kBeneath);
        beneath.setPalette(palette);
        beneath.resize(300, 520);
        view = new TreeView(&beneath);
        // The offset matters to the screen checks: pixel (x, y) of the view is pixel (x + 10, y +
        // 10) of the grabbed parent. The view ends before x = 291, which leaves a free strip at
        // the right.
        view->setGeometry(10, 10, 281, 494);
        tree = std::make_unique<SimpleTree>(&spheres, 140, 25);
        tree->readableMarks = true;
        tree->answerSigns = true;
        tree->marks = true;
        view->ShowTree(*tree);
        beneath.installEventFilter(&keysBeneath);
        beneath.show();
        ProcessEvents();
    }

    /// The tree's elements and its marks painted afresh, whole.
    QImage FreshElements() const {
        // Paints from the tree's state onto an empty surface of the view's size, bypassing what
        // the view has kept. A difference between the two means that a partial redraw left
        // something behind or missed something.
        QImage image = gui::MakeSurface(view->width(), view->height(), 0);
        QPainter painter(&image);
        tree->PaintElements(painter);
        return image;
    }
    QImage FreshMarks() const {
        QImage image = gui::MakeSurface(view->width(), view->height(), 0);
        QPainter painter(&image);
        tree->PaintMarks(painter, image.rect());
        return image;
    }

    // Destroyed in reverse: the recorder, which Qt then drops as a filter, the tree, the parent
    // with the view it owns, and last the pictures the tree points to.
    PictureList spheres;
    QWidget beneath;
    TreeView* view = nullptr;
    std::unique_ptr<SimpleTree> tree;
    KeyRecorder keysBeneath;
};

TEST_F(TreeViewTest, KeepsTheTreeAsAWholePaintWouldShowItAndShowsItOverWhatLiesBeneath) {
    struct Step {
        const char* name;
        std::function<void(SimpleTree&)> change;
    };
    // The changes pile up on one tree, so a later step also has to cope with what the earlier ones
    // drew. The path hovered at 27 is restored, for example, while sphere 9 stays highlighted
    // under the rings that follow.
    const std::vector<Step> steps = {
        {"all drawn", [](SimpleTree& t) { t.DrawAll(); }},
        {"answers",
         [](SimpleTree& t) {
             for (int n : {1, 6, 13, 15})
                 t.SetState(n, StateTrue);
             for (int n : {3, 14, 25})
                 t.SetState(n, StateFalse);
             t.SetState(4, StateHigh);
         }},
        {"a path hovered", [](SimpleTree& t) { t.Highlight(27); }},
        {"hover gone", [](SimpleTree& t) { t.Restore(27); }},
        {"a sphere hovered", [](SimpleTree& t) { t.Highlight(9); }},
        {"focus ring on a sphere", [](SimpleTree& t) { t.SetFocusRing(6); }},
        {"focus ring moved to a crossing path", [](SimpleTree& t) { t.SetFocusRing(19); }},
        {"correction rings", [](SimpleTree& t) { t.SetCorrection(10, 9); }},
        {"rings gone, a state changed",
         [](SimpleTree& t) {
             t.SetCorrection(0, 0);
             t.SetFocusRing(0);
             t.SetState(13, StateFalse);
         }},
        {"states cleared, all drawn again",
         [](SimpleTree& t) {
             t.ClearStates();
             t.DrawAll();
         }},
    };
    for (const Step& step : steps) {
        step.change(*tree);
        // Runs the repaints the change has asked for, so the grab below shows the new state.
        ProcessEvents();
        EXPECT_EQ(DifferentPixels(view->Elements(), FreshElements()), 0) << step.name;
        EXPECT_EQ(DifferentPixels(view->Marks(), FreshMarks()), 0) << step.name;

        // On screen: the elements, the marks above them, and where neither lies what is beneath.
        const QImage shown = GrabLogical(beneath);
        const QImage picture = view->Picture();
        int wrong = 0;
        int opaque = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                // Setting the alpha bits leaves just the colour to compare, since both an opaque
                // picture pixel and kBeneath.rgb() carry full alpha.
                const QRgb s = shown.pixel(x + 10, y + 10) | 0xFF000000;
                // Three kinds of pixel: a transparent one must show the parent's colour, an opaque
                // one its own, and a half-covered one is skipped because its blend depends on
                // rounding. The count of opaque pixels keeps an empty picture from passing.
                if (qAlpha(p) == 0) {
                    wrong += s != kBeneath.rgb() ? 1 : 0;
                } else if (qAlpha(p) == 255) {
                    wrong += s != p ? 1 : 0;
                    ++opaque;
                }
            }
        }
        EXPECT_EQ(wrong, 0) << step.name;
        EXPECT_GT(opaque, 1000) << step.name << ": the tree is drawn";
    }

    // The marks lie above the elements: where both are opaque, the mark shows.
    tree->SetState(13, StateTrue);
    tree->SetFocusRing(13);
    const QImage picture = view->Picture();
    // Only where both layers are opaque is the answer plain, with no blending. The number of such
    // places is checked too, as without an overlap nothing could be found hidden.
    int overlapping = 0;
    int hidden = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb mark = view->Marks().pixel(x, y);
            if (qAlpha(mark) == 255 && qAlpha(view->Elements().pixel(x, y)) == 255) {
                ++overlapping;
                hidden += picture.pixel(x, y) != mark ? 1 : 0;
            }
        }
    }
    EXPECT_GT(overlapping, 100) << "the badge and the ring lie on the path";
    EXPECT_EQ(hidden, 0);
}

TEST_F(TreeViewTest, ResizingKeepsWhatWasDrawnFromTheTopLeft) {
    tree->DrawAll();
    tree->SetState(6, StateTrue);
    tree->SetFocusRing(6);
    // Deep copies, as the view replaces or redraws its own images on the resizes below.
    const QImage elements = view->Elements().copy();
    const QImage marks = view->Marks().copy();
    view->resize(200, 300);
    EXPECT_EQ(view->Elements().size(), QSize(200, 300));
    EXPECT_EQ(DifferentPixels(view->Elements(), elements.copy(0, 0, 200, 300)), 0);
    EXPECT_EQ(DifferentPixels(view->Marks(), marks.copy(0, 0, 200, 300)), 0);
    view->resize(281, 494);
    // The expected result after growing back: the top left 200 x 300 pixels as drawn, everything
    // else transparent. The view does not paint the regained part by itself; it stays empty until
    // the tree draws there again.
    QImage kept = gui::MakeSurface(281, 494, 0);
    {
        QPainter painter(&kept);
        // Writes the pixels as they are, alpha included, instead of blending them with what is
        // there. The enclosing block ends the painter before the image is compared.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, elements.copy(0, 0, 200, 300));
    }
    EXPECT_EQ(DifferentPixels(view->Elements(), kept), 0) << "what was cut off is gone, the rest stays";
}

TEST_F(TreeViewTest, KeepsWhatIsDrawnBeforeItIsShown) {
    QWidget window;
    auto* hidden = new TreeView(&window);
    hidden->setGeometry(0, 0, 281, 494);
    SimpleTree early(&spheres, 140, 25);
    hidden->ShowTree(early);
    early.DrawAll();
    ASSERT_FALSE(hidden->isVisible());
    // Qt holds back the resize event of a hidden widget until it is shown, so the right size here
    // cannot come from that event. When the window is shown the event does arrive, and the drawing
    // has to survive it.
    EXPECT_EQ(hidden->Elements().size(), QSize(281, 494));
    QImage fresh = gui::MakeSurface(281, 494, 0);
    {
        QPainter painter(&fresh);
        early.PaintElements(painter);
    }
    EXPECT_EQ(DifferentPixels(hidden->Elements(), fresh), 0);
    window.show();
    ProcessEvents();
    EXPECT_EQ(DifferentPixels(hidden->Elements(), fresh), 0) << "showing it keeps the drawing";
}

TEST_F(TreeViewTest, MouseEventsCarryThePositionAlsoOutsideWhileHeld) {
    struct Event {
        std::string kind;
        int x, y;
    };
    std::vector<Event> events;
    // Both handlers write to one list, so the checks can follow the order across presses and
    // moves. A release calls neither: the entry after the held move is already the right button's
    // press.
    view->mouseDown = [&](int x, int y) { events.push_back({"down", x, y}); };
    view->mouseMove = [&](int x, int y) { events.push_back({"move", x, y}); };
    QTest::mouseMove(view, QPoint(7, 8));
    QTest::mousePress(view, Qt::LeftButton, Qt::ShiftModifier, QPoint(5, 6));
    // (300, -20) lies outside the 281 x 494 view on both axes, and the coordinates must come
    // through unclipped, negative ones too.
    QTest::mouseMove(view, QPoint(300, -20));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, QPoint(300, -20));
    QTest::mouseClick(view, Qt::RightButton, Qt::ControlModifier, QPoint(20, 30));
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(40, 50));

    // Ends the test early, since the entries 0 .. 3 are read by index below.
    ASSERT_GE(events.size(), 5u);
    EXPECT_EQ(events[0].kind, "move") << "moves arrive without a button";
    EXPECT_EQ((std::vector<int>{events[0].x, events[0].y}), (std::vector<int>{7, 8}));
    EXPECT_EQ(events[1].kind, "down");
    EXPECT_EQ((std::vector<int>{events[1].x, events[1].y}), (std::vector<int>{5, 6}));
    EXPECT_EQ(events[2].kind, "move");
    EXPECT_EQ((std::vector<int>{events[2].x, events[2].y}), (std::vector<int>{300, -20}))
        << "a held button keeps the moves coming outside the tree";
    EXPECT_EQ(events[3].kind, "down") << "any button presses";
    EXPECT_EQ((std::vector<int>{events[3].x, events[3].y}), (std::vector<int>{20, 30}));
    // A double click is simulated by several events, so the presses at its position are counted
    // instead of being expected at fixed places in the list.
    int downsAt4050 = 0;
    for (size_t i = 4; i < events.size(); ++i)
        downsAt4050 += events[i].kind == "down" && events[i].x == 40 && events[i].y == 50 ? 1 : 0;
    EXPECT_GE(downsAt4050, 1) << "a double click arrives as a press";
}

TEST_F(TreeViewTest, KeysGoToTheHandlersAndWhatTheyLeaveGoesOnToTheWindow) {
    struct Case {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool used; ///< whether the handlers take the key
        std::vector<std::string> heard;
        bool reachesBeneath;
    };
    // Arrows and Enter go to keyDown, digits straight to keyPress. Space is offered to keyDown
    // first and, when left, to keyPress as a character, hence the two blanks in "press  ". Enter
    // is handed on as Return, and Shift does not stop it. With Ctrl or Alt the handlers hear
    // nothing: `used` is true there, and the key still reaches the parent.
    const std::vector<Case> cases = {
        {"an arrow taken", Qt::Key_Down, Qt::NoModifier, "", true, {"down Down"}, false},
        {"an arrow left", Qt::Key_Up, Qt::NoModifier, "", false, {"down Up"}, true},
        {"Enter with Shift", Qt::Key_Enter, Qt::ShiftModifier, "\r", true, {"down Return"}, false},
        {"a digit taken", Qt::Key_5, Qt::NoModifier, "5", true, {"press 5"}, false},
        {"a digit left", Qt::Key_7, Qt::NoModifier, "7", false, {"press 7"}, true},
        {"Space left goes on as a character",
         Qt::Key_Space,
         Qt::NoModifier,
         " ",
         false,
         {"down Space", "press  "},
         true},
        {"a shortcut", Qt::Key_N, Qt::ControlModifier, "\x0e", true, {}, true},
        {"Alt with an arrow", Qt::Key_Left, Qt::AltModifier, "", true, {}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> heard;
        view->keyDown = [&](int key) {
            heard.push_back("down " + QKeySequence(key).toString().toStdString());
            return c.used;
        };
        view->keyPress = [&](char typed) {
            heard.push_back(std::string("press ") + typed);
            return c.used;
        };
        keysBeneath.keys.clear();
        QKeyEvent press(QEvent::KeyPress, c.key, c.modifiers, c.text);
        // Delivery through QApplication is what passes an ignored key press on to the parent
        // widget, where the recorder hears it. Calling the view directly would leave that out.
        QApplication::sendEvent(view, &press);
        EXPECT_EQ(heard, c.heard) << c.name;
        EXPECT_EQ(!keysBeneath.keys.empty(), c.reachesBeneath) << c.name;
    }
}

TEST_F(TreeViewTest, TakesTheFocusByTabAndClickAndSaysWhenItTakesOrLosesIt) {
    auto* before = new QWidget(&beneath);
    before->setFocusPolicy(Qt::StrongFocus);
    // A small widget in the strip to the right of the view, so a click on the view cannot hit it.
    // It gives the focus somewhere to come from and go back to.
    before->setGeometry(295, 0, 5, 5);
    before->show();
    QWidget::setTabOrder(before, view);
    beneath.activateWindow();
    ProcessEvents();
    EXPECT_EQ(view->focusPolicy(), Qt::StrongFocus);
    before->setFocus(Qt::OtherFocusReason);
    ProcessEvents();
    ASSERT_FALSE(view->hasFocus());
    int changes = 0;
    // Set after the focus has been put on `before`, so the count starts with the Tab. Gaining by
    // Tab, losing and gaining by click then bring it to 1, 2 and 3, one call for each change.
    view->focusChanged = [&] { ++changes; };
    QTest::keyClick(before, Qt::Key_Tab);
    ProcessEvents();
    EXPECT_TRUE(view->hasFocus()) << "Tab leads from the widget before it to the tree";
    EXPECT_EQ(changes, 1);
    before->setFocus(Qt::OtherFocusReason);
    ProcessEvents();
    EXPECT_EQ(changes, 2) << "losing the focus is heard too";
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    ProcessEvents();
    EXPECT_TRUE(view->hasFocus()) << "a click gives it the focus";
    EXPECT_EQ(changes, 3);
    view->focusChanged = nullptr; // the count goes before the widget
}

} // namespace
