// The tree's layout against the two coordinate tables, the hit test's edges and the drawing,
// checked by pixels.

#include "gui/Pictures.h"
#include "support/Pixels.h"

#include "gui/Pause.h"
#include "support/TreePictures.h"
#include "tree/SimpleTree.h"
#include "tree/TreeView.h"

#include <gtest/gtest.h>

#include <QPainter>

#include <functional>
#include <vector>

namespace {

using testing_support::ColourAt;
using testing_support::GrabLogical;
using testing_support::PixelOf;
using testing_support::ProcessEvents;

// Checks SimpleTree in three stages: the geometry of elements 1 to 32, what a point hits, and what
// is drawn. The first two need no pictures or widget, only the anchor point given to the
// constructor. The drawing tests show the tree in a TreeView, change states and read pixels from
// the canvas the view keeps. Their picture lists give each picture its own colour, so one pixel
// tells both the list and the index used. A recurring distinction is between the state an element
// stores and the state it was last drawn in, which may differ until the next redraw.
TEST(SimpleTreeLayout, SpheresAndPathsMatchTheCoordinateTables) {
    SimpleTree tree(nullptr, 140, 25);
    const int boxes[10][4] = {{120, 5, 160, 45},    {215, 60, 255, 100}, {25, 60, 65, 100},
                              {215, 170, 255, 210}, {25, 170, 65, 210},  {120, 225, 160, 265},
                              {215, 280, 255, 320}, {25, 280, 65, 320},  {120, 335, 160, 375},
                              {120, 445, 160, 485}};
    // Elements count from 1 and the table from 0. Box 1 runs from 120,5 to 160,45, so its centre
    // is the anchor 140,25 and, both edges included, it is 41 pixels wide.
    for (int s = 1; s <= 10; ++s) {
        const TreeElement& e = tree.Element(s);
        EXPECT_EQ((std::vector<int>{e.x1, e.y1, e.x2, e.y2}),
                  (std::vector<int>(boxes[s - 1], boxes[s - 1] + 4)))
            << "sphere " << s;
        EXPECT_EQ(e.state, StateVirgin);
    }
    const int lines[22][4] = {
        {158, 35, 217, 70},  {122, 35, 63, 70},    {140, 46, 140, 224},  {214, 80, 66, 80},
        {225, 98, 150, 227}, {235, 101, 235, 169}, {55, 98, 130, 227},   {45, 101, 45, 169},
        {214, 190, 66, 190}, {217, 200, 158, 235}, {235, 211, 235, 279}, {63, 200, 122, 235},
        {45, 211, 45, 279},  {158, 255, 217, 290}, {140, 266, 140, 334}, {122, 255, 63, 290},
        {214, 300, 66, 300}, {217, 310, 158, 345}, {225, 318, 150, 447}, {63, 310, 122, 345},
        {55, 318, 130, 447}, {140, 376, 140, 444}};
    // Row p - 11 holds the spheres that path p joins, the lower number first: path 11 goes from 1
    // to 2, path 32 from 9 to 10.
    const int ends[22][2] = {{1, 2}, {1, 3}, {1, 6},  {2, 3}, {2, 6},  {2, 4}, {3, 6}, {3, 5},
                             {4, 5}, {4, 6}, {4, 7},  {5, 6}, {5, 8},  {6, 7}, {6, 9}, {6, 8},
                             {7, 8}, {7, 9}, {7, 10}, {8, 9}, {8, 10}, {9, 10}};
    for (int p = 11; p <= 32; ++p) {
        const TreeElement& e = tree.Element(p);
        EXPECT_EQ((std::vector<int>{e.x1, e.y1, e.x2, e.y2}),
                  (std::vector<int>(lines[p - 11], lines[p - 11] + 4)))
            << "path " << p;
        EXPECT_EQ(e.fromSphere, ends[p - 11][0]) << p;
        EXPECT_EQ(e.toSphere, ends[p - 11][1]) << p;
    }

    // Anchored at 0,0 everything moves by -140,-25: path 11 starts at 158 - 140 = 18 and sphere 10
    // ends at 485 - 25 = 460.
    SimpleTree moved(nullptr, 0, 0);
    EXPECT_EQ(moved.Element(11).x1, 18) << "the layout follows the anchor";
    EXPECT_EQ(moved.Element(10).y2, 460);
}

TEST(SimpleTreeHitTest, EdgesOfSpheresAndBandsWithAndWithoutBlockAmbiguous) {
    SimpleTree tree(nullptr, 140, 25);
    struct Case {
        int x, y;
        int lowest;  // blockAmbiguous off
        int blocked; // blockAmbiguous on
    };
    // Result 0 means nothing was hit, and 99 that several elements were while blocking is on.
    // Sphere edges count as inside: 160,45 hits and 161,45 misses. A band reaches 5 pixels to
    // either side of a straight path, so 145,46 hits path 13 and 146,46 does not. On the sloping
    // path 11 at x 190 the band runs from y 49 to 57. At 140,80 paths 13 and 14 cross: the lower
    // number wins unless blocking is on.
    const Case cases[] = {
        {140, 25, 1, 1},   {160, 45, 1, 1},    {161, 45, 0, 0},    {120, 5, 1, 1},     {119, 5, 0, 0},
        {145, 46, 13, 13}, {146, 46, 0, 0},    {135, 46, 13, 13},  {214, 85, 14, 14},  {214, 86, 0, 0},
        {190, 49, 11, 11}, {190, 53, 11, 11},  {190, 57, 11, 11},  {190, 48, 0, 0},    {190, 58, 0, 0},
        {140, 80, 13, 99}, {140, 190, 13, 99}, {140, 300, 25, 99}, {171, 190, 15, 99}, {108, 190, 17, 99},
        {159, 36, 1, 99},  {140, 465, 10, 10}, {500, 500, 0, 0},   {-5, -5, 0, 0},
    };
    for (const auto& c : cases) {
        // The flag is read at each call, so one tree can answer for the same point both ways.
        tree.blockAmbiguous = false;
        EXPECT_EQ(tree.HitTest(c.x, c.y), c.lowest) << c.x << "," << c.y;
        tree.blockAmbiguous = true;
        EXPECT_EQ(tree.HitTest(c.x, c.y), c.blocked) << c.x << "," << c.y << " blocked";
    }
    // Shows why 159,36 is ambiguous in the table: it lies in path 11's band as well as in sphere
    // 1's box.
    EXPECT_TRUE(tree.Contains(11, 159, 36));
    // The point is the centre of sphere 1, so only the element number can make the answer false.
    for (int outside : {0, 33, -1, 99})
        EXPECT_FALSE(tree.Contains(outside, 140, 25)) << outside;
}

/// A list of `count` 41 x 41 pictures, picture i a solid colour of its own.
void FillList(PictureList& list, int count, int seed) {
    list.SetSize(41, 41);
    QImage picture = gui::MakeSurface(41, 41, 0);
    for (int i = 0; i < count; ++i) {
        // The red part names the list and the other two the index: picture 4 of the list with seed
        // 10 is 10,20,235. The parts stay within 0 to 255 up to index 51; the largest list here
        // ends at 40.
        picture.fill(QColor(seed, 5 * i, 255 - 5 * i));
        // An invalid mask colour leaves the whole picture opaque.
        list.AddMasked(picture, QColor());
    }
}

QColor PictureColour(int seed, int index) {
    // Must stay the same formula as in FillList, or the tests look for colours that no picture
    // has.
    return QColor(seed, 5 * index, 255 - 5 * index);
}

/// The tree kept by its widget as it is drawn, step by step, shown over grey.
class SimpleTreeDrawing : public ::testing::Test {
protected:
    SimpleTreeDrawing() {
        // Sphere pictures go up to index 10 + 30 = 40, hence 41 in the colour list. The mono list
        // is used up to index 3 and the misc list by sphere number, up to 10.
        FillList(colour, 41, 10);
        FillList(mono, 5, 20);
        FillList(misc, 11, 30);
        view.resize(281, 494);
        tree = std::make_unique<SimpleTree>(&colour, 140, 25);
        view.ShowTree(*tree);
        // The constructor takes only the colour list; the other two are attached afterwards and
        // are used once useMono and useMisc ask for them.
        tree->monoImages = &mono;
        tree->miscImages = &misc;
    }
    /// What the widget keeps of the tree, over grey.
    QImage Surface() const {
        // Grey lies beneath because the view's elements are transparent where nothing was drawn,
        // so an untouched place reads as dark grey.
        QImage surface = gui::MakeSurface(281, 494, QColor(QColor(Qt::darkGray)).rgba());
        QPainter painter(&surface);
        painter.drawImage(0, 0, view.Elements());
        return surface;
    }
    // Composes the surface afresh at each call, so it shows the canvas as it is at that moment.
    QColor Pixel(int x, int y) const { return PixelOf(Surface(), x, y); }
    QColor Centre(int sphere) const {
        const TreeElement& e = tree->Element(sphere);
        return Pixel((e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2);
    }
    // The middle of the path's line. For path 14 it is 140,80, which path 13 crosses too, so the
    // colour there is that of whichever was drawn last.
    QColor Middle(int path) const {
        const TreeElement& e = tree->Element(path);
        return Pixel((e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2);
    }

    // Members are destroyed in reverse order: the tree goes first, before the view that shows it
    // and the picture lists it points to.
    PictureList colour, mono, misc;
    TreeView view;
    std::unique_ptr<SimpleTree> tree;
};

TEST_F(SimpleTreeDrawing, PathsTakeTheirStatesColour) {
    tree->DrawAll();
    // Counts white pixels along row 135, which cuts the vertical path 13 at x 140, well clear of
    // other paths.
    int across = 0;
    for (int x = 130; x <= 150; ++x)
        across += Pixel(x, 135) == QColor(Qt::white);
    EXPECT_EQ(across, 2) << "paths are 2 pixels wide";
    struct Case {
        int state;
        QColor colour;
    };
    // StateVirgin comes last so that each path is left white. Path 13 is redrawn over the middle
    // of path 14, and the first check on 14 expects white there.
    const Case cases[] = {{StateTrue, QColor(Qt::red)},
                          {StateFalse, QColor(Qt::black)},
                          {StateHigh, QColor(Qt::blue)},
                          {StateVirgin, QColor(Qt::white)}};
    // One vertical path, one horizontal and two sloping ones.
    for (int path : {13, 14, 11, 29}) {
        EXPECT_EQ(Middle(path), QColor(Qt::white)) << path;
        for (const auto& c : cases) {
            tree->SetState(path, c.state);
            EXPECT_EQ(Middle(path), c.colour) << "path " << path << " state " << c.state;
            EXPECT_EQ(tree->Element(path).state, c.state);
        }
    }
    // DrawElement takes the state to draw as an argument, so 7 reaches the drawing here; SetState
    // below draws the same but must not store it.
    tree->DrawElement(14, 7);
    EXPECT_EQ(Middle(14), QColor(Qt::white)) << "any other state draws white";
    tree->SetState(14, 7);
    EXPECT_EQ(tree->Element(14).state, StateVirgin) << "a state outside 0 .. 3 is not stored";
}

TEST_F(SimpleTreeDrawing, SpherePicturesByStateInColourMonoAndMiscMode) {
    struct Case {
        bool useMono, useMisc;
        int state;
        int seed; // which list: 10 colour, 20 mono, 30 misc
        int index;
    };
    const int n = 4;
    // The colour list holds blocks of ten by state: right at n, wrong at n + 10, high at n + 20,
    // virgin at n + 30. Mono mode swaps the last three digits' worth of choice for fixed pictures
    // 1, 2 and 3, except that virgin stays in colour. Misc replaces only the right picture, and
    // only while mono is on, as the last row shows.
    const Case cases[] = {
        {false, false, StateVirgin, 10, n + 30}, {false, false, StateTrue, 10, n},
        {false, false, StateFalse, 10, n + 10},  {false, false, StateHigh, 10, n + 20},
        {true, false, StateVirgin, 10, n + 30},  {true, false, StateTrue, 20, 1},
        {true, false, StateFalse, 20, 2},        {true, false, StateHigh, 20, 3},
        {true, true, StateVirgin, 10, n + 30},   {true, true, StateTrue, 30, n},
        {true, true, StateFalse, 20, 2},         {true, true, StateHigh, 20, 3},
        {false, true, StateTrue, 10, n},
    };
    for (const auto& c : cases) {
        tree->useMono = c.useMono;
        tree->useMisc = c.useMisc;
        tree->SetState(n, c.state);
        EXPECT_EQ(Centre(n), PictureColour(c.seed, c.index))
            << "mono " << c.useMono << " misc " << c.useMisc << " state " << c.state;
    }
    const TreeElement& e = tree->Element(n);
    // Only sphere 4 has been drawn in this test, so the pixel just left of its box must still be
    // bare grey.
    EXPECT_EQ(Pixel(e.x1, e.y1), PictureColour(10, n)) << "the picture's top-left is the box's";
    EXPECT_EQ(Pixel(e.x1 - 1, e.y1), QColor(Qt::darkGray));
}

TEST_F(SimpleTreeDrawing, HighlightAndClearStatesDoNotStoreRestoreAndDrawAllRedrawTheStored) {
    tree->DrawAll();
    tree->SetState(20, StateTrue);
    tree->Highlight(20);
    EXPECT_EQ(Middle(20), QColor(Qt::blue));
    EXPECT_EQ(tree->Element(20).state, StateTrue);
    tree->Restore(20);
    EXPECT_EQ(Middle(20), QColor(Qt::red));

    // Sphere 2 gets a stored state, so ClearStates has something to reset on a sphere as well as
    // on path 20.
    tree->SetState(2, StateFalse);
    tree->ClearStates();
    EXPECT_EQ(Middle(20), QColor(Qt::red)) << "ClearStates draws nothing";
    EXPECT_EQ(tree->Element(2).state, StateVirgin);
    tree->DrawAll();
    EXPECT_EQ(Middle(20), QColor(Qt::white));
    // Sphere 2 in its virgin state is picture 2 + 30 = 32.
    EXPECT_EQ(Centre(2), PictureColour(10, 32));

    // Numbers outside 1 to 32 must be ignored by all three calls, leaving the picture unchanged.
    for (int outside : {0, 33, -4}) {
        tree->SetState(outside, StateTrue);
        tree->Highlight(outside);
        tree->Restore(outside);
    }
    EXPECT_EQ(Middle(20), QColor(Qt::white));
}

TEST_F(SimpleTreeDrawing, TheElementDrawnLastLiesOnTopWhereTwoCrossAndAPaintKeepsThatOrder) {
    // Paths 13 (down the middle) and 14 (across) cross at (140, 80).
    const QPoint crossing(140, 80);
    tree->SetState(13, StateTrue);
    tree->SetState(14, StateFalse);
    tree->DrawAll();
    // A paint of the tree alone, afresh on grey: it must agree with the canvas drawn step by step.
    auto painted = [&] {
        QImage image(281, 494, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(QColor(Qt::darkGray)));
        QPainter painter(&image);
        tree->PaintElements(painter);
        return image.pixelColor(crossing);
    };
    struct Step {
        const char* what;
        std::function<void()> apply;
        QColor onTop;
    };
    // The steps build on one another, so their order matters. After ClearStates the stored states
    // are virgin, yet a fresh paint still shows 14 blue: painting follows what was last drawn, not
    // what is stored. Restoring 13 then brings the stored white on top. At the end 14 lies over 13
    // again because DrawAll goes back to number order.
    const Step steps[] = {
        {"DrawAll draws in number order", [] {}, QColor(Qt::black)},
        {"a hover lies on top", [&] { tree->Highlight(13); }, QColor(Qt::blue)},
        {"and stays there restored", [&] { tree->Restore(13); }, QColor(Qt::red)},
        {"a new state on top", [&] { tree->SetState(14, StateHigh); }, QColor(Qt::blue)},
        {"ClearStates draws nothing", [&] { tree->ClearStates(); }, QColor(Qt::blue)},
        {"a restore in the stored state", [&] { tree->Restore(13); }, QColor(Qt::white)},
        {"DrawAll's order again",
         [&] {
             tree->SetState(14, StateTrue);
             tree->Restore(13);
             tree->DrawAll();
         },
         QColor(Qt::red)},
    };
    for (const Step& step : steps) {
        step.apply();
        EXPECT_EQ(Pixel(crossing.x(), crossing.y()), step.onTop) << step.what;
        EXPECT_EQ(painted(), step.onTop) << step.what << ": painted afresh";
    }
    // The whole canvas, not only the crossing: a full paint over grey is the canvas.
    QImage image(281, 494, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(QColor(Qt::darkGray)));
    QPainter painter(&image);
    tree->PaintElements(painter);
    painter.end();
    EXPECT_EQ(image, Surface());
}

TEST_F(SimpleTreeDrawing, FlashPairShowsBothAsRightDuringItsSixtyMillisecondWaitOnScreen) {
    QWidget window;
    window.resize(300, 500);
    TreeView box(&window);
    box.setGeometry(0, 0, 281, 494);
    SimpleTree onScreen(&colour, 140, 25);
    box.ShowTree(onScreen);
    window.show();
    ProcessEvents();
    // Sphere 3 starts out wrong, picture 13, so that being shown as right, picture 3, is a visible
    // change.
    onScreen.SetState(3, StateFalse);
    onScreen.DrawAll();

    struct Seen {
        int ms;
        QColor sphere, path;
    };
    std::vector<Seen> waits;
    auto centreOf = [&](const QImage& image, const TreeElement& e) {
        return ColourAt(image, (e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2);
    };
    // Runs at each wait and grabs the window at that point, so waits records what was on screen
    // during the flash.
    ScopedSleeper sleeper([&](int ms) {
        const QImage screen = GrabLogical(window);
        waits.push_back({ms, centreOf(screen, onScreen.Element(3)), centreOf(screen, onScreen.Element(25))});
    });
    int afterFlashes = 0;
    // Two different elements, one element given twice, and a pair with no valid number. The last
    // one must not wait but must still call its continuation, giving three calls and two waits.
    for (const auto& [first, second] : {std::pair{25, 3}, std::pair{25, 25}, std::pair{0, 40}})
        onScreen.FlashPair(first, second, SimpleTree::Sign::None, &window, [&] { ++afterFlashes; });
    EXPECT_EQ(afterFlashes, 3) << "each flash goes on after it, also one that flashes nothing";
    ASSERT_EQ(waits.size(), 2u) << "a pair of numbers outside 1 .. 32 flashes nothing";
    EXPECT_EQ(waits[0].ms, 60);
    EXPECT_EQ(waits[0].sphere, PictureColour(10, 3));
    // The middle of path 25 is 140,300, where path 27 crosses it, so red here also means that the
    // flashed path was drawn on top.
    EXPECT_EQ(waits[0].path, QColor(Qt::red));
    EXPECT_EQ(waits[1].sphere, PictureColour(10, 13)) << "a single element flashes alone";
    EXPECT_EQ(waits[1].path, QColor(Qt::red));
    ProcessEvents();
    const QImage after = GrabLogical(window);
    EXPECT_EQ(centreOf(after, onScreen.Element(3)), PictureColour(10, 13)) << "back to its stored state";
    EXPECT_EQ(centreOf(after, onScreen.Element(25)), QColor(Qt::white));
}

} // namespace
