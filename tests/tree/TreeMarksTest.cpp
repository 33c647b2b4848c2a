// The readable marks of the tree, the answer badges and the focus ring, laid above the elements
// as the tree's widget keeps them, checked by pixels.

#include "gui/Pictures.h"
#include "gui/Pause.h"
#include "support/Contrast.h"
#include "support/Pixels.h"
#include "support/TreePictures.h"
#include "tree/SimpleTree.h"
#include "tree/TreeView.h"

#include <gtest/gtest.h>

#include <QRegion>

#include <algorithm>
#include <functional>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

namespace {

using testing_support::ColourAt;
using testing_support::Contrast;
using testing_support::GrabLogical;
using testing_support::PixelOf;
using testing_support::ProcessEvents;

int Alpha(const QImage& image, int x, int y) {
    return image.pixelColor(x, y).alpha();
}

/// The smallest rectangle holding every pixel of `image` inside `within` that is not fully
/// transparent; nullopt when there is none.
std::optional<QRect> OpaqueBounds(const QImage& image, const QRect& within) {
    // A default QRect is empty, and uniting it with another rectangle gives that other one, so the
    // first visible pixel becomes the bounds without a special case.
    QRect bounds;
    // Clipping keeps the reads inside the image. Where `within` misses the image altogether the
    // area is empty, neither loop runs and the result is nullopt.
    const QRect area = within.intersected(image.rect());
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (Alpha(image, x, y) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    if (bounds.isEmpty())
        return std::nullopt;
    return bounds;
}

/// Grey levels with coverage, as a badge looks on a grey screen: 0 where transparent.
QImage Grey(const QImage& image) {
    QImage grey(image.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Weighting by alpha amounts to laying the pixel over black: white at alpha 128 gives
            // 255 * 128 / 255 = 128, and a fully transparent pixel gives 0 whatever colour it
            // carries.
            const int level = qGray(c.rgb()) * c.alpha() / 255;
            grey.setPixelColor(x, y, QColor(level, level, level));
        }
    }
    return grey;
}

/// Pixels whose grey levels differ by more than a smoothing step.
int GreyDifferences(const QImage& a, const QImage& b) {
    // The loops follow the size of `a` and read `b` at the same places, so `b` must be at least as
    // large. The callers compare badges already checked to be of one size, or a badge with its own
    // mirror image.
    int different = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // A difference of 24 still counts as smoothing, 25 as another shape.
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 24)
                ++different;
        }
    }
    return different;
}

/// A list of 41 x 41 round pictures as the game's spheres, each a disc of its own colour.
void FillRoundList(PictureList& list, int count, int seed) {
    list.SetSize(41, 41);
    QImage picture = gui::MakeSurface(41, 41, 0);
    for (int i = 0; i < count; ++i) {
        // Magenta marks what lies outside the disc and is the colour handed to AddMasked. The
        // painter draws without antialiasing, so no edge pixel is a blend of disc and magenta that
        // the mask would miss.
        picture.fill(QColor(QColor(Qt::magenta)));
        QPainter painter(&picture);
        painter.setPen(Qt::NoPen);
        // The seed is the red part and tells two lists apart; green and blue tell the pictures of
        // one list apart. With 41 pictures the last, i = 40, has green 200 and blue 55. The parts
        // stay within 0 .. 255 up to i = 51, so a list can hold 52 such pictures.
        painter.setBrush(QColor(seed, 5 * i, 255 - 5 * i));
        painter.drawEllipse(QRectF(0, 0, 41, 41));
        painter.end();
        list.AddMasked(picture, QColor(Qt::magenta));
    }
}

/// The tree on a shown tree widget with round sphere pictures, every new flag on.
class TreeMarksTest : public ::testing::Test {
protected:
    // Three flags are set before the widget gets the tree, and the pending show and paint events
    // are run at the end, so a test starts with a window that is already up. The widget is a child
    // of `window`, which deletes it.
    TreeMarksTest() {
        FillRoundList(colour, 41, 10);
        FillRoundList(mono, 5, 20);
        window.resize(300, 500);
        box = new TreeView(&window);
        box->setGeometry(0, 0, 281, 494);
        tree = MakeTree();
        tree->readableMarks = true;
        tree->answerSigns = true;
        tree->marks = true;
        box->ShowTree(*tree);
        window.show();
        ProcessEvents();
    }

    // A tree with its flags as the class sets them, sharing the fixture's picture lists by
    // pointer. The tests use it both as the classic tree to compare with and, after setting the
    // flags themselves, as a second marked tree.
    std::unique_ptr<SimpleTree> MakeTree() {
        auto made = std::make_unique<SimpleTree>(&colour, 140, 25);
        made->monoImages = &mono;
        return made;
    }
    /// The marks and the elements as the widget keeps them.
    const QImage& Overlay() const { return box->Marks(); }
    const QImage& Surface() const { return box->Elements(); }
    QColor Pixel(int x, int y) const { return PixelOf(Surface(), x, y); }
    QRect Box(int sphere) const {
        const TreeElement& e = tree->Element(sphere);
        // Built from two corner points, a QRect counts both corners as inside, so its width is x2
        // - x1 + 1.
        return QRect(QPoint(e.x1, e.y1), QPoint(e.x2, e.y2));
    }
    /// Where to look for an element's badge: the sphere's box, a square around the path's anchor.
    QRect BadgeArea(int element) const {
        // Elements 1 .. 10 are the spheres, those from 11 up to ElementCount the paths. A path's
        // square reaches 10 pixels from its anchor to either side, which leaves room around a
        // badge at most 15 pixels wide.
        if (element <= 10)
            return Box(element);
        const QPoint a = tree->Anchor(element);
        return QRect(a.x() - 10, a.y() - 10, 21, 21);
    }
    // The bounds are in overlay coordinates, so the tests can pass them straight to
    // Overlay().copy().
    std::optional<QRect> Badge(int element) const { return OpaqueBounds(Overlay(), BadgeArea(element)); }
    /// Every element back to Virgin as a new game does.
    void NewGame() {
        // ClearStates resets the stored states without drawing, so the old badges stay on the
        // overlay until DrawAll has run. Both calls are needed, in this order.
        tree->ClearStates();
        tree->DrawAll();
    }

    // Members go in reverse order: first the tree, then the window with the widget in it, and last
    // the picture lists, which the tree points to and which must therefore outlive it.
    PictureList colour, mono;
    QWidget window;
    TreeView* box = nullptr;
    std::unique_ptr<SimpleTree> tree;
};

// Three trees take part: the fixture's, with readable marks and the one-colour column; a classic
// one that supplies the states; and one given just the sphere states, whose drawing is the
// reference for the pictures. After that, the fixture's tree is changed and put back, and its
// whole surface is compared with a copy taken before.
TEST_F(TreeMarksTest, RedrawingAnElementChangesNoPixelAndPicturesDoNotChange) {
    auto classic = MakeTree();
    // A one-colour column: the readable marks keep the numbered pictures of each state, which the
    // classic drawing shows in the other columns.
    for (SimpleTree* t : {tree.get(), classic.get()}) {
        t->useMono = t == tree.get();
        // n % 4 spreads the state values 0 .. 3 over spheres and paths alike: element 4 gets 0,
        // element 5 gets 1, element 6 gets 2, element 7 gets 3.
        for (int n = 1; n <= SimpleTree::ElementCount; ++n)
            t->SetState(n, n % 4);
        t->DrawAll();
    }
    // The classic pictures alone, to compare with: a tree that drew only its spheres.
    auto pictures = MakeTree();
    for (int s = 1; s <= 10; ++s)
        pictures->SetState(s, classic->Element(s).state);
    const QImage classicPictures = testing_support::ElementsOf(*pictures, QSize(281, 494));

    const QImage drawn = Surface().copy();
    for (int s = 1; s <= 10; ++s) {
        for (int y = Box(s).top(); y <= Box(s).bottom(); ++y) {
            for (int x = Box(s).left(); x <= Box(s).right(); ++x) {
                // The sphere's box is square and its picture round, so places where the reference
                // has no colour, such as the corners, are left out. The readable marks may look
                // different there.
                if (PixelOf(classicPictures, x, y) != QColor()) {
                    ASSERT_EQ(Pixel(x, y), PixelOf(classicPictures, x, y))
                        << "sphere " << s << " at " << x << "," << y << ": nothing reaches into a picture";
                }
            }
        }
    }
    for (int s = 1; s <= 10; ++s) {
        tree->Highlight(s);
        tree->Restore(s);
        EXPECT_EQ(Surface(), drawn) << "sphere " << s << " touches nothing but its own marks";
    }
    // Sphere 4 was drawn with state 4 % 4 = 0, so going to StateFalse and back to StateVirgin has
    // to end on the very pixels of the first drawing. A leftover of the wrong answer's marks would
    // show up as a difference.
    tree->SetState(4, StateFalse);
    tree->SetState(4, StateVirgin);
    EXPECT_EQ(Surface(), drawn) << "a sphere's marks cover their previous look";
    // A redrawn path lies on top at its crossings, so the paths are redrawn in DrawAll's order.
    for (int p = 11; p <= SimpleTree::ElementCount; ++p) {
        tree->Highlight(p);
        tree->Restore(p);
    }
    EXPECT_EQ(Surface(), drawn) << "paths cover their previous look and no sphere's";
}

TEST_F(TreeMarksTest, TheHoverIsYellowUnlikeTheAskedPathAndKeepsASpheresPictureInsideItsRing) {
    // Reads halfway between the path's two end points, from the elements and not from the overlay.
    // It looks at the surface anew on each call, so the same lambda serves before, during and
    // after the hover.
    auto middle = [&](int path) {
        const TreeElement& e = tree->Element(path);
        return Pixel((e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2);
    };
    tree->SetState(20, StateHigh);
    const QColor asked = middle(20);
    tree->Highlight(20);
    const QColor hovered = middle(20);
    EXPECT_EQ(asked, QColor(Qt::blue));
    EXPECT_GE(Contrast(hovered, asked), 3) << "the hover reads apart from the asked path";
    // Limits rather than one exact value, so that the shade may vary: a yellow of 255, 224, 0
    // passes all three.
    EXPECT_GE(QColor(hovered).red(), 200);
    EXPECT_GE(QColor(hovered).green(), 180);
    EXPECT_LE(QColor(hovered).blue(), 60) << "yellow";
    tree->Restore(20);
    EXPECT_EQ(middle(20), QColor(Qt::blue));

    // Sphere 4 answered wrong: hovered, its picture stays and its ring turns yellow.
    tree->SetState(4, StateFalse);
    const QPoint c = tree->Anchor(4);
    const QColor picture = Pixel(c.x(), c.y());
    // A 41-pixel disc reaches 20 pixels from its middle pixel, so 21 to the right is the first
    // place outside the picture, where the ring lies.
    const QColor ring = Pixel(c.x() + 21, c.y());
    tree->Highlight(4);
    EXPECT_EQ(Pixel(c.x(), c.y()), picture);
    EXPECT_EQ(Pixel(c.x() + 21, c.y()), hovered) << "the path's yellow";
    EXPECT_NE(ring, hovered);
    tree->Restore(4);
    EXPECT_EQ(Pixel(c.x() + 21, c.y()), ring);
    EXPECT_EQ(tree->Element(4).state, StateFalse) << "a hover is never stored";
}

TEST_F(TreeMarksTest, BadgesFollowTheStoredStatesAndNewGamesClearThem) {
    struct Case {
        int state;
        bool badge;
    };
    const Case cases[] = {{StateVirgin, false}, {StateTrue, true}, {StateFalse, true}, {StateHigh, false}};
    for (int element : {4, 20}) {
        for (const auto& c : cases) {
            // Each case starts from a cleared overlay; otherwise the badge of the case before
            // could pass for one of this case.
            NewGame();
            tree->SetState(element, c.state);
            const std::optional<QRect> badge = Badge(element);
            ASSERT_EQ(badge.has_value(), c.badge) << "element " << element << " state " << c.state;
            // Two empty optionals compare equal, so this line serves both outcomes. Without a
            // badge the whole overlay must be transparent; with one, the bounds of everything
            // drawn must be exactly the badge's own.
            EXPECT_EQ(OpaqueBounds(Overlay(), Overlay().rect()), badge) << "nothing else on the overlay";
            if (!badge)
                continue;
            EXPECT_GE(badge->width(), 13);
            EXPECT_LE(badge->width(), 15);
            EXPECT_EQ(badge->width(), badge->height());
            const QPoint a = tree->Anchor(element);
            // Measured from the middle of the anchor's pixel, hence the 0.5. A badge 13 wide
            // starting at 100 has its centre at 106.5, which for an anchor at 106 gives a distance
            // of 0.
            const double dx = badge->left() + badge->width() / 2.0 - (a.x() + 0.5);
            const double dy = badge->top() + badge->height() / 2.0 - (a.y() + 0.5);
            if (element <= 10) {
                EXPECT_TRUE(Box(element).contains(*badge)) << "inside the sphere's box";
                EXPECT_GT(dx, 6) << "on the lower right";
                EXPECT_NEAR(dx, dy, 1) << "45 degrees from the centre";
            } else {
                EXPECT_LE(std::hypot(dx, dy), 1) << "at the path's midpoint";
            }
        }
    }

    tree->SetState(4, StateTrue);
    tree->SetState(20, StateFalse);
    const QImage badges = Overlay().copy();
    // Sphere 4 is restored but path 20 is not, so the comparison also covers an overlay whose path
    // is still highlighted.
    tree->Highlight(4);
    tree->Highlight(20);
    tree->Restore(4);
    EXPECT_EQ(Overlay(), badges) << "Highlight and Restore leave the badges";
    tree->ClearStates();
    EXPECT_EQ(Overlay(), badges) << "ClearStates draws nothing";
    tree->DrawAll();
    EXPECT_FALSE(OpaqueBounds(Overlay(), Overlay().rect())) << "a new game's DrawAll clears them";

    tree->answerSigns = false;
    tree->SetState(4, StateTrue);
    EXPECT_FALSE(OpaqueBounds(Overlay(), Overlay().rect())) << "no badges without answerSigns";
    tree->answerSigns = true;
    // Sphere 4 still holds StateTrue and sphere 5 now gets StateFalse while answerSigns is on
    // again. Both would earn a badge, so an empty overlay after DrawAll shows that `marks` alone
    // holds them back.
    tree->marks = false;
    tree->SetState(5, StateFalse);
    tree->DrawAll();
    EXPECT_FALSE(OpaqueBounds(Overlay(), Overlay().rect())) << "no overlay, nothing drawn";
}

TEST_F(TreeMarksTest, TickAndCrossDifferInShapeSoTheyReadInGreyAndTheirGlyphsStandOut) {
    // Cuts the badge out by its own bounds, so that two badges can be compared pixel by pixel
    // wherever they lie. Without a badge it gives a null image.
    auto badgeOf = [&](int state) {
        NewGame();
        tree->SetState(20, state);
        const std::optional<QRect> at = Badge(20);
        return at ? Overlay().copy(*at) : QImage();
    };
    const QImage tick = badgeOf(StateTrue);
    const QImage cross = badgeOf(StateFalse);
    ASSERT_FALSE(tick.isNull());
    // The comparison of grey levels needs equal sizes. As the tick is not null, this also stops
    // the test when the cross is missing, since a null image has size 0 x 0.
    ASSERT_EQ(tick.size(), cross.size());
    const QImage greyTick = Grey(tick);
    const QImage greyCross = Grey(cross);
    EXPECT_GT(GreyDifferences(greyTick, greyCross), 8) << "tick and cross differ in grey";
    // mirrored(true, false) swaps left and right. Two pixels of tolerance allow for smoothing that
    // falls differently on the two halves.
    EXPECT_LE(GreyDifferences(greyCross, greyCross.mirrored(true, false)), 2) << "a cross is symmetric";
    EXPECT_GT(GreyDifferences(greyTick, greyTick.mirrored(true, false)), 8) << "a tick is not";

    for (const QImage* badge : {&tick, &cross}) {
        // The glyph and the disc around it, inside the outline.
        QColor lightest = QColor(Qt::black);
        QColor darkest = QColor(Qt::white);
        // The centre as a pixel index: 6 for a badge 13 wide, 6.5 for one 14 wide, where it falls
        // between two pixels.
        const double centre = (badge->width() - 1) / 2.0;
        for (int y = 0; y < badge->height(); ++y) {
            for (int x = 0; x < badge->width(); ++x) {
                if (std::hypot(x - centre, y - centre) > 4 || Alpha(*badge, x, y) < 255)
                    continue;
                const QColor c = badge->pixelColor(x, y);
                // Contrast against black serves as the measure of lightness. The two colours start
                // at the opposite ends, black for the lightest and white for the darkest, so the
                // pixels found replace them.
                if (Contrast(c, QColor(Qt::black)) > Contrast(lightest, QColor(Qt::black)))
                    lightest = c;
                if (Contrast(c, QColor(Qt::black)) < Contrast(darkest, QColor(Qt::black)))
                    darkest = c;
            }
        }
        EXPECT_GE(Contrast(lightest, darkest), 4.5) << (badge == &tick ? "tick" : "cross");
    }
}

TEST_F(TreeMarksTest, FlashPairShowsItsSignOnBothDuringTheWaitThenOnlyTheStoredBadges) {
    // References: a stored tick and cross on a sphere and on a path.
    tree->SetState(5, StateTrue);
    tree->SetState(8, StateFalse);
    tree->SetState(22, StateTrue);
    tree->SetState(21, StateFalse);
    // Sphere 3 holds a stored cross while path 26, flashed with it below, holds nothing. The
    // flashes thus cover both a badge that must come back and a place that must be empty again.
    tree->SetState(3, StateFalse);
    auto badgeAt = [&](int element) {
        const std::optional<QRect> at = Badge(element);
        return at ? Overlay().copy(*at) : QImage();
    };
    const QImage sphereTick = badgeAt(5);
    const QImage sphereCross = badgeAt(8);
    const QImage pathTick = badgeAt(22);
    const QImage pathCross = badgeAt(21);
    const QImage stored = Overlay().copy();

    // What one flash looks like during its wait: the badges of both elements, and the colour at
    // the middle of the sphere's badge, once from the grabbed window and once from the overlay.
    struct Seen {
        QImage sphere, path;
        QColor screen, overlay;
    };
    std::vector<Seen> seen;
    // The callback runs in place of the flash's pause, at the moment the signs are up. It is the
    // one chance to look at them, as FlashPair takes them away before it returns.
    ScopedSleeper sleeper([&](int ms) {
        EXPECT_EQ(ms, 60);
        const QRect sphereBadge = Badge(3).value_or(QRect());
        const QPoint middle = sphereBadge.center();
        seen.push_back({badgeAt(3), badgeAt(26), ColourAt(GrabLogical(window), middle.x(), middle.y()),
                        Overlay().pixelColor(middle)});
    });
    tree->FlashPair(3, 26, SimpleTree::Sign::Tick, &window, nullptr);
    // The pair is given the other way round, with the path first, so the sign must appear on both
    // whatever their order.
    tree->FlashPair(26, 3, SimpleTree::Sign::Cross, &window, nullptr);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].sphere, sphereTick) << "the tick replaces the stored cross while it flashes";
    EXPECT_EQ(seen[0].path, pathTick);
    EXPECT_EQ(seen[1].sphere, sphereCross);
    EXPECT_EQ(seen[1].path, pathCross);
    EXPECT_EQ(seen[0].screen, seen[0].overlay) << "the wait shows the overlay on screen";
    EXPECT_EQ(Overlay(), stored) << "afterwards only the stored badges";

    seen.clear();
    // Two ways to flash without a sign: Sign::None, and a tick while answerSigns is off. Both
    // still wait once, so the callback adds two entries.
    tree->FlashPair(3, 26, SimpleTree::Sign::None, &window, nullptr);
    tree->answerSigns = false;
    tree->FlashPair(3, 26, SimpleTree::Sign::Tick, &window, nullptr);
    tree->answerSigns = true;
    ASSERT_EQ(seen.size(), 2u);
    for (const Seen& s : seen) {
        EXPECT_EQ(s.sphere, sphereCross) << "no sign: the stored badge stays";
        EXPECT_TRUE(s.path.isNull());
    }
    EXPECT_EQ(Overlay(), stored);
}

TEST_F(TreeMarksTest, FocusRingCirclesItsElementClearOfPictureAndBadgeMovesAndHides) {
    tree->SetState(6, StateTrue);
    tree->SetState(20, StateFalse);
    const QImage badges = Overlay().copy();
    const QColor yellow = QColor(0xFF, 0xE0, 0x00);
    // Distances from the element's centre at which the ring's yellow lies.
    auto yellowDistances = [&](int element) {
        const QPoint a = tree->Anchor(element);
        const double cx = a.x() + 0.5;
        const double cy = a.y() + 0.5;
        std::vector<double> found;
        for (int y = a.y() - 30; y <= a.y() + 30; ++y) {
            for (int x = a.x() - 30; x <= a.x() + 30; ++x) {
                if (Overlay().valid(x, y) && Alpha(Overlay(), x, y) == 255 &&
                    Overlay().pixelColor(x, y) == yellow)
                    found.push_back(std::hypot(x + 0.5 - cx, y + 0.5 - cy));
            }
        }
        return found;
    };
    // Compares just the places where a badge has some cover, its smoothed rim included. The ring
    // may add pixels elsewhere but must not alter one of these.
    auto unchangedBadges = [&] {
        for (int y = 0; y < badges.height(); ++y) {
            for (int x = 0; x < badges.width(); ++x) {
                if (Alpha(badges, x, y) > 0 && Overlay().pixel(x, y) != badges.pixel(x, y))
                    return false;
            }
        }
        return true;
    };

    struct Case {
        int element;
        double inner, outer; // where the yellow may lie
    };
    // A sphere's picture has a radius of 20.5, so a ring from 24.5 on clears it. A path's badge is
    // at most 15 wide and centred within a pixel of the anchor, so it reaches about 8.5 and a ring
    // from 10 on clears it.
    for (const Case& c : {Case{6, 24.5, 28.5}, Case{20, 10, 14}}) {
        tree->SetFocusRing(c.element);
        EXPECT_EQ(tree->FocusRing(), c.element);
        const std::vector<double> ring = yellowDistances(c.element);
        // An assertion that ends the test, because the minimum and maximum below may not be taken
        // of an empty list.
        ASSERT_GT(ring.size(), 60u) << "a ring around " << c.element;
        EXPECT_GE(*std::min_element(ring.begin(), ring.end()), c.inner) << c.element;
        EXPECT_LE(*std::max_element(ring.begin(), ring.end()), c.outer) << c.element;
        EXPECT_TRUE(unchangedBadges()) << "the ring around " << c.element << " hides no badge";

        // An edge meets the yellow on both sides, whatever lies beneath: the strongest contrast
        // within two pixels (the edges are smoothed) of the yellow band, walking outwards.
        const QPoint a = tree->Anchor(c.element);
        std::vector<QColor> outwards;
        // One row of pixels from the anchor to the right: entry i lies i + 1 pixels away, 31
        // entries in all. A pixel that is not opaque becomes an invalid QColor, which `edge`
        // skips.
        for (int x = a.x() + 1; x < a.x() + 32; ++x)
            outwards.push_back(Alpha(Overlay(), x, a.y()) == 255 ? Overlay().pixelColor(x, a.y()) : QColor());
        const auto first = std::find(outwards.begin(), outwards.end(), yellow);
        ASSERT_NE(first, outwards.end()) << c.element;
        // Searches backwards from the end as far as `first`, which is itself included, so a yellow
        // entry is certain to be found. base() points one past it, hence the - 1: with yellow at
        // entries 24 .. 27, base() is at 28 and `last` at 27.
        const auto last =
            std::find(std::make_reverse_iterator(outwards.end()), std::make_reverse_iterator(first), yellow)
                .base() -
            1;
        // Looks at the entries from `from` up to but not including `to`. If none of them is opaque
        // the result is 0, which fails the checks below.
        auto edge = [&](auto from, auto to) {
            double strongest = 0;
            for (auto i = from; i != to; ++i) {
                if (*i != QColor())
                    strongest = std::max(strongest, Contrast(*i, yellow));
            }
            return strongest;
        };
        // The two checks keep the ranges inside the vector: two entries must come before the band
        // and two after it. A distance of 3 from `last` to the end leaves exactly last + 1 and
        // last + 2.
        ASSERT_GE(first - outwards.begin(), 2);
        ASSERT_GE(outwards.end() - last, 3);
        EXPECT_GE(edge(first - 2, first), 3) << "inside the ring around " << c.element;
        EXPECT_GE(edge(last + 1, last + 3), 3) << "outside the ring around " << c.element;
    }
    EXPECT_TRUE(yellowDistances(6).empty()) << "the ring moved away from sphere 6";
    // Nothing of the ring on sphere 6's picture: only its badge.
    const QPoint six = tree->Anchor(6);
    tree->SetFocusRing(6);
    for (int y = six.y() - 20; y <= six.y() + 20; ++y) {
        for (int x = six.x() - 20; x <= six.x() + 20; ++x) {
            // A circle just inside the picture's radius of 20.5. Within it the overlay must equal
            // the copy taken before any ring was shown, so an edge reaching inwards would be
            // noticed.
            if (std::hypot(x - six.x(), y - six.y()) <= 19.5) {
                ASSERT_EQ(Overlay().pixel(x, y), badges.pixel(x, y)) << x << "," << y;
            }
        }
    }

    tree->SetState(6, StateFalse);
    EXPECT_FALSE(yellowDistances(6).empty()) << "a state change keeps the ring";
    // Back to the state in which `badges` was copied; the comparison after hiding the ring depends
    // on it.
    tree->SetState(6, StateTrue);
    tree->SetFocusRing(40);
    EXPECT_EQ(tree->FocusRing(), 6) << "an element number outside 1 .. 32 is ignored";
    tree->SetFocusRing(0);
    EXPECT_EQ(tree->FocusRing(), 0);
    EXPECT_EQ(Overlay(), badges) << "hidden";
    EXPECT_EQ(tree->Anchor(33).x(), 0);
}

} // namespace

// An answer redraws only the marks that came or went (and those they overlap): after any run of
// answers, corrections, flashes and focus moves the overlay holds exactly what drawing it afresh
// on a clean canvas gives, and the screen is told only about the changed places.
TEST_F(TreeMarksTest, RedrawingOnlyWhatChangedLeavesTheOverlayAsDrawnAfresh) {
    struct Step {
        const char* what;
        std::function<void(SimpleTree&)> apply;
    };
    // The steps build on one another, as they are applied to one tree without a reset. The
    // correction on sphere 6, for instance, meets the badge left by the first step, and the focus
    // ring then lands on top of both.
    const std::vector<Step> steps = {
        {"right sphere", [](SimpleTree& t) { t.SetState(6, StateTrue); }},
        {"wrong path with its correction",
         [](SimpleTree& t) {
             t.SetState(13, StateFalse);
             t.SetCorrection(14, 13);
         }},
        {"correction on a sphere whose badge it rings",
         [](SimpleTree& t) {
             t.SetState(6, StateFalse);
             t.SetCorrection(6, 7);
         }},
        {"focus over a badge", [](SimpleTree& t) { t.SetFocusRing(6); }},
        {"flash",
         [this](SimpleTree& t) {
             // Replaces the wait with nothing for the length of this step, so the flash runs
             // through at once.
             const ScopedSleeper noWait([](int) {});
             t.FlashPair(20, 21, SimpleTree::Sign::Cross, &window, nullptr);
         }},
        {"correction gone, focus moved",
         [](SimpleTree& t) {
             t.SetCorrection(0, 0);
             t.SetFocusRing(13);
         }},
        {"badge gone under the focus ring", [](SimpleTree& t) { t.SetState(13, StateVirgin); }},
        {"new game", [](SimpleTree& t) {
             t.ClearStates();
             t.SetFocusRing(0);
             t.DrawAll();
         }}};

    for (const Step& step : steps) {
        step.apply(*tree);
        // The same states, rings and focus, drawn at once on an overlay never drawn on.
        auto fresh = MakeTree();
        fresh->readableMarks = true;
        fresh->answerSigns = true;
        fresh->marks = true;
        // Comparing two QImages takes in size and format as well as pixels, so the fresh canvas
        // has to match the kept overlay in both.
        QImage freshOverlay(Overlay().size(), QImage::Format_ARGB32_Premultiplied);
        freshOverlay.fill(Qt::transparent);
        for (int n = 1; n <= SimpleTree::ElementCount; ++n) {
            if (tree->Element(n).state != StateVirgin)
                fresh->SetState(n, tree->Element(n).state);
        }
        // The right element comes first and the chosen one second, as in the step that sets 14 and
        // 13.
        fresh->SetCorrection(tree->CorrectionRight(), tree->CorrectionChosen());
        fresh->SetFocusRing(tree->FocusRing());
        QPainter painter(&freshOverlay);
        fresh->PaintMarks(painter, freshOverlay.rect());
        painter.end();
        EXPECT_EQ(Overlay(), freshOverlay) << "after " << step.what;
    }

    // A badge added far from every other mark: only its own square is told to the screen.
    QRegion told;
    tree->marksChanged = [&told](const QRect& area) { told += area; };
    NewGame();
    tree->SetState(1, StateTrue);
    tree->SetState(10, StateFalse);
    // Forgets what NewGame and the two badges reported, so that `told` holds the areas of the next
    // call alone.
    told = QRegion();
    tree->SetState(4, StateTrue);
    ASSERT_FALSE(told.isEmpty());
    // The bounding rectangle of everything told must fit into the badge's area with 8 pixels to
    // spare on each side. A single report from elsewhere, such as the badges on 1 and 10, would
    // stretch it beyond that.
    EXPECT_TRUE(BadgeArea(4).adjusted(-8, -8, 8, 8).contains(told.boundingRect()))
        << "told " << told.boundingRect().x() << "," << told.boundingRect().y() << " "
        << told.boundingRect().width() << "x" << told.boundingRect().height();
    told = QRegion();
    tree->SetState(4, StateTrue);
    EXPECT_TRUE(told.isEmpty()) << "nothing changed, nothing drawn";
}
