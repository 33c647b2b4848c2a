// The tree's readable marks as the main window shows them: every path's body in its state's colour
// across its width, its edge against the body and against what lies beside it and where it crosses
// another path, every sphere's ring against its picture's rim and its halo, in all four states and
// under the pointer; the numbers of marked spheres; the answer badges and the focus ring on screen.

#include "app/MainWindowFixture.h"

#include "gui/QtText.h"
#include "review/ProgressWindow.h"
#include "review/ReviewWindow.h"
#include "support/Contrast.h"
#include "support/TreePictures.h"
#include "tree/SimpleTree.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using testing_support::Contrast;
using testing_support::MainWindowTest;

bool Near(QColor a, QColor b) {
    return std::abs(QColor(a).red() - QColor(b).red()) <= 4 &&
           std::abs(QColor(a).green() - QColor(b).green()) <= 4 &&
           std::abs(QColor(a).blue() - QColor(b).blue()) <= 4;
}

double DistanceToSegment(double x, double y, const TreeElement& e) {
    const double dx = e.x2 - e.x1;
    const double dy = e.y2 - e.y1;
    const double t = std::clamp(((x - e.x1) * dx + (y - e.y1) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    return std::hypot(x - (e.x1 + t * dx), y - (e.y1 + t * dy));
}

struct StateCase {
    int state;
    const char* name;
    QColor body;
};
// The four states and the pointer's yellow (drawn, never stored).
const StateCase kStates[] = {{StateVirgin, "virgin", QColor(Qt::white)},
                             {StateTrue, "true", QColor(Qt::red)},
                             {StateFalse, "false", QColor(Qt::black)},
                             {StateHigh, "high", QColor(Qt::blue)},
                             {StateHover, "hover", QColor(0xFF, 0xD6, 0x00)}};

/// The colours met walking away from a mark: each run of one colour once, in order.
struct Runs {
    std::vector<QColor> colours;
    std::vector<double> lengths;
};

class TreeMarksOnScreenTest : public MainWindowTest {
protected:
    const SimpleTree& Tree() const { return W().Tree(); }

    /// Every element in `state`; StateHover lights every element up over untouched ones.
    void SetAll(int state) {
        for (int n = 1; n <= SimpleTree::ElementCount; ++n) {
            if (state == StateHover) {
                TreeBox().Tree()->SetState(n, StateVirgin);
                TreeBox().Tree()->Highlight(n);
            } else {
                TreeBox().Tree()->SetState(n, state);
            }
        }
        ProcessEvents();
    }

    /// The runs across a path at point (x, y), from its middle outwards on one side.
    Runs Across(const QImage& screen, int path, std::pair<double, double> point, int side) const {
        const TreeElement& e = Tree().Element(path);
        return Walk(screen, point.first, point.second, -(e.y2 - e.y1) * side, (e.x2 - e.x1) * side, 8);
    }

    /// The colours of the screen from tree point (x, y) in the direction (dx, dy), up to
    /// `reach` pixels, sampled every quarter pixel. A smoothed edge's pixel that differs from
    /// its run's colour by a few levels only belongs to the run.
    Runs Walk(const QImage& screen, double x, double y, double dx, double dy, double reach) const {
        const double length = std::hypot(dx, dy);
        Runs runs;
        for (double t = 0; t <= reach; t += 0.25) {
            const int px = static_cast<int>(std::floor(x + t * dx / length)) + TreeBox().x();
            const int py = static_cast<int>(std::floor(y + t * dy / length)) + TreeBox().y();
            const QColor c = screen.pixelColor(px, py);
            if (runs.colours.empty() || !Near(runs.colours.back(), c)) {
                runs.colours.push_back(c);
                runs.lengths.push_back(0);
            }
            runs.lengths.back() += 0.25;
        }
        return runs;
    }

    /// A point of the path near its midpoint, well away from every other path (paths 25 and 27
    /// share their midpoints, and 14, 19 and 27 cross 13 and 25 at theirs).
    std::optional<std::pair<double, double>> ClearPoint(int path) const {
        const TreeElement& e = Tree().Element(path);
        const double length = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
        for (int step = 0; step < length / 2; ++step) {
            for (int sign : {1, -1}) {
                const double t = 0.5 + sign * step / length;
                const double x = e.x1 + t * (e.x2 - e.x1);
                const double y = e.y1 + t * (e.y2 - e.y1);
                bool clear = true;
                for (int other = 11; other <= SimpleTree::ElementCount; ++other)
                    clear = clear && (other == path || DistanceToSegment(x, y, Tree().Element(other)) > 14);
                if (clear)
                    return std::pair{x, y};
            }
        }
        return std::nullopt;
    }

    /// The axis direction from the sphere's centre farthest in angle from all its paths.
    std::pair<int, int> FreeDirection(int sphere) const {
        const QPoint centre = Tree().Anchor(sphere);
        std::pair<int, int> best{0, -1};
        double bestGap = -1;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            double gap = 4;
            for (int p = 11; p <= SimpleTree::ElementCount; ++p) {
                const TreeElement& e = Tree().Element(p);
                if (e.fromSphere != sphere && e.toSphere != sphere)
                    continue;
                const QPoint other = Tree().Anchor(e.fromSphere == sphere ? e.toSphere : e.fromSphere);
                const double angle = std::atan2(other.y() - centre.y(), other.x() - centre.x());
                gap =
                    std::min(gap, std::abs(std::remainder(angle - std::atan2(dy, dx), 2 * std::numbers::pi)));
            }
            if (gap > bestGap) {
                bestGap = gap;
                best = {dx, dy};
            }
        }
        return best;
    }
};

TEST_F(TreeMarksOnScreenTest, EveryPathsEdgeAndSphereRingReachesThreeToOneInEveryState) {
    Start();
    ASSERT_TRUE(W().Tree().readableMarks) << "the main window draws readable marks";
    // The badges would cover the paths' midpoints.
    TreeBox().Tree()->answerSigns = false;
    for (const StateCase& s : kStates) {
        SetAll(s.state);
        const QImage screen = GrabClient();
        SaveScreenshot("tree-" + std::string(s.name));
        for (int p = 11; p <= SimpleTree::ElementCount; ++p) {
            const auto point = ClearPoint(p);
            ASSERT_TRUE(point) << "path " << p;
            for (int side : {1, -1}) {
                const Runs runs = Across(screen, p, *point, side);
                ASSERT_GE(runs.colours.size(), 3u) << "path " << p << " " << s.name;
                EXPECT_EQ(runs.colours[0], s.body) << "path " << p << " " << s.name;
                EXPECT_GE(runs.lengths[1], 1) << "path " << p << " " << s.name << ": an edge beside the body";
                EXPECT_GE(Contrast(runs.colours[0], runs.colours[1]), 3)
                    << "path " << p << " " << s.name << ": body against edge";
                EXPECT_GE(Contrast(runs.colours[1], runs.colours[2]), 3)
                    << "path " << p << " " << s.name << ": edge against what lies beside it";
            }
        }

        // The pictures alone, drawn as the classic tree does, tell where each picture's rim is.
        SimpleTree classic(W().SpherePictures(), Tree().AnchorX(), Tree().AnchorY());
        classic.monoImages = Tree().monoImages;
        classic.miscImages = Tree().miscImages;
        classic.useMono = Tree().useMono;
        classic.useMisc = Tree().useMisc;
        for (int sphere = 1; sphere <= 10; ++sphere) {
            // A hovered sphere keeps its own picture inside the yellow ring.
            classic.SetState(sphere, s.state == StateHover ? StateVirgin : s.state);
            const QImage pictures = testing_support::ElementsOf(classic, TreeBox().size());
            const QPoint c = Tree().Anchor(sphere);
            const auto [dx, dy] = FreeDirection(sphere);
            int rim = 0;
            while (testing_support::PixelOf(pictures, c.x() + (rim + 1) * dx, c.y() + (rim + 1) * dy) !=
                   QColor())
                ++rim;
            const QColor rimColour = testing_support::PixelOf(pictures, c.x() + rim * dx, c.y() + rim * dy);
            // From the near edge of the first pixel outside the picture.
            const Runs runs = Walk(screen, c.x() + (rim + 1) * dx + 0.5 - 0.49 * dx,
                                   c.y() + (rim + 1) * dy + 0.5 - 0.49 * dy, dx, dy, 8);
            ASSERT_GE(runs.colours.size(), 2u) << "sphere " << sphere << " " << s.name;

            EXPECT_GE(runs.lengths[0], 2)
                << "sphere " << sphere << " " << s.name << ": a ring around the picture";
            EXPECT_GE(Contrast(runs.colours[0], rimColour), 3)
                << "sphere " << sphere << " " << s.name << ": ring against rim";
            EXPECT_GE(Contrast(runs.colours[0], runs.colours[1]), 3)
                << "sphere " << sphere << " " << s.name << ": ring against halo";
        }
    }
}

TEST_F(TreeMarksOnScreenTest, EveryPathsBodyShowsItsStateAcrossItsWidth) {
    Start();
    TreeBox().Tree()->answerSigns = false;
    // What the eye takes in across a path near its midpoint: the mean luminance and the mean colour
    // of the body and its edges together, the halo left out.
    struct Seen {
        double luminance = 0, red = 0, green = 0, blue = 0;
        double bodyShare = 0; // of the width
    };
    std::map<int, std::map<int, Seen>> seen; // state -> path -> seen
    for (const StateCase& s : kStates) {
        SetAll(s.state);
        const QImage screen = GrabClient();
        for (int p = 11; p <= SimpleTree::ElementCount; ++p) {
            double width = 0;
            double body = 0;
            Seen& at = seen[s.state][p];
            for (int side : {1, -1}) {
                const Runs runs = Across(screen, p, *ClearPoint(p), side);
                ASSERT_GE(runs.colours.size(), 3u) << "path " << p << " " << s.name;
                for (size_t r = 0; r < 2; ++r) {
                    const QColor c = runs.colours[r];
                    const double l = runs.lengths[r];
                    at.luminance += testing_support::Luminance(c) * l;
                    at.red += QColor(c).red() * l;
                    at.green += QColor(c).green() * l;
                    at.blue += QColor(c).blue() * l;
                    width += l;
                }
                body += runs.lengths[0];
            }
            for (double* v : {&at.luminance, &at.red, &at.green, &at.blue})
                *v /= width;
            at.bodyShare = body / width;
            EXPECT_GE(at.bodyShare, 0.55) << "path " << p << " " << s.name << ": the body fills most of it";
        }
    }
    for (int p = 11; p <= SimpleTree::ElementCount; ++p) {
        const Seen& untouched = seen[StateVirgin][p];
        const Seen& wrong = seen[StateFalse][p];
        const Seen& right = seen[StateTrue][p];
        const Seen& asked = seen[StateHigh][p];
        const Seen& hovered = seen[StateHover][p];
        EXPECT_GE(untouched.luminance, 0.5) << "path " << p << ": an untouched path is light";
        EXPECT_GE(testing_support::LuminanceContrast(untouched.luminance, wrong.luminance), 3)
            << "path " << p << ": a wrong path is dark beside an untouched one";
        EXPECT_LT(wrong.luminance, untouched.luminance);
        EXPECT_GE(right.red, 2 * std::max(right.green, right.blue)) << "path " << p << ": red";
        EXPECT_GE(asked.blue, 2 * std::max(asked.red, asked.green)) << "path " << p << ": blue";
        EXPECT_GE(std::min(hovered.red, hovered.green), 2 * hovered.blue)
            << "path " << p << ": the hover is yellow, not the asked blue";
    }
}

TEST_F(TreeMarksOnScreenTest, WhereTwoPathsCrossTheUpperOnesEdgeSetsItOffFromTheLowerAtThreeToOne) {
    Start();
    TreeBox().Tree()->answerSigns = false;
    // The crossings away from the spheres; the later path is drawn on top.
    struct Crossing {
        int lower, upper;
        double x, y;
    };
    std::vector<Crossing> crossings;
    for (int a = 11; a <= SimpleTree::ElementCount; ++a) {
        for (int b = a + 1; b <= SimpleTree::ElementCount; ++b) {
            const TreeElement& p = Tree().Element(a);
            const TreeElement& q = Tree().Element(b);
            const double rx = p.x2 - p.x1, ry = p.y2 - p.y1, sx = q.x2 - q.x1, sy = q.y2 - q.y1;
            const double cross = rx * sy - ry * sx;
            if (std::abs(cross) < 1e-9)
                continue;
            const double t = ((q.x1 - p.x1) * sy - (q.y1 - p.y1) * sx) / cross;
            const double u = ((q.x1 - p.x1) * ry - (q.y1 - p.y1) * rx) / cross;
            if (t > 0.1 && t < 0.9 && u > 0.1 && u < 0.9)
                crossings.push_back({a, b, p.x1 + t * rx, p.y1 + t * ry});
        }
    }
    ASSERT_GE(crossings.size(), 4u);
    for (const StateCase& s : kStates) {
        SetAll(s.state);
        const QImage screen = GrabClient();
        for (const Crossing& c : crossings) {
            // Along the lower path, from before the upper one to the crossing's middle.
            const TreeElement& e = Tree().Element(c.lower);
            const double length = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
            const double dx = (e.x2 - e.x1) / length;
            const double dy = (e.y2 - e.y1) / length;
            const Runs runs = Walk(screen, c.x - 14 * dx, c.y - 14 * dy, dx, dy, 14);
            const std::string where =
                "paths " + std::to_string(c.lower) + " and " + std::to_string(c.upper) + " " + s.name;
            ASSERT_GE(runs.colours.size(), 3u) << where;
            const size_t n = runs.colours.size();
            EXPECT_EQ(runs.colours[n - 1], s.body) << where << ": the upper body at the crossing";
            EXPECT_GE(runs.lengths[n - 2], 1) << where;
            EXPECT_GE(Contrast(runs.colours[n - 2], runs.colours[n - 1]), 3)
                << where << ": edge against body";
            EXPECT_GE(Contrast(runs.colours[n - 2], runs.colours[n - 3]), 3)
                << where << ": edge against the lower path's side";
        }
    }
}

TEST_F(TreeMarksOnScreenTest, MarkedSpheresKeepTheirNumbersInOneColourColumnsAndInTheReviewAndProgressTrees) {
    SetStoredOption("startcol", "14"); // King Scale: one-colour spheres
    Start();
    StartNewGame();
    ASSERT_TRUE(W().Tree().useMono);
    TreeBox().Tree()->answerSigns = false;
    const int states[] = {StateTrue, StateFalse, StateHigh};
    for (int sphere = 1; sphere <= 10; ++sphere)
        TreeBox().Tree()->SetState(sphere, states[sphere % 3]);
    ProcessEvents();
    SaveScreenshot("tree-one-colour-column");
    const QImage screen = GrabClient();

    // The numbered picture of each state, and the one-colour disc without a number.
    auto picture = [](const PictureList* list, int index) { return list->Image(index).copy(); };
    // Pixels where `shown` at `corner` differs from the picture (its transparent pixels aside).
    auto differences = [](const QImage& shown, QPoint corner, const QImage& expected) {
        int differ = 0;
        for (int y = 0; y < 41; ++y) {
            for (int x = 0; x < 41; ++x) {
                if (qAlpha(expected.pixel(x, y)) == 255)
                    differ +=
                        (shown.pixel(corner + QPoint(x, y)) | 0xFF000000) != expected.pixel(x, y) ? 1 : 0;
            }
        }
        return differ;
    };
    for (int sphere = 1; sphere <= 10; ++sphere) {
        const int state = states[sphere % 3];
        const TreeElement& e = Tree().Element(sphere);
        const QPoint corner(e.x1 + TreeBox().x(), e.y1 + TreeBox().y());
        const QImage numbered = picture(W().SpherePictures(), sphere + 10 * (state - StateTrue));
        const QImage plain = picture(W().MonoSpherePictures(), state);
        EXPECT_EQ(differences(screen, corner, numbered), 0) << "sphere " << sphere;
        EXPECT_GT(differences(numbered, {0, 0}, plain), 20) << "sphere " << sphere << ": a number to see";
    }

    // A mistake on the spheres in the review: the one asked for and the one chosen, numbered.
    ReviewWindow review(EntryPictures{}, W().SpherePictures(), W().MonoSpherePictures());
    review.ShowGame("Select Path", {ReviewRow{6, 2, 1000, "King Scale (Atziluth)", "Gold", "", "Blue", ""}});
    ProcessEvents();
    SaveScreenshot(review, "review-spheres");
    const QImage reviewed = review.TreeImage();
    for (const auto& [sphere, index] : {std::pair{6, 6 + 20}, std::pair{2, 2 + 10}}) {
        const TreeElement& e = Tree().Element(sphere);
        // The chosen sphere's cross covers its lower right corner.
        QImage expected = picture(W().SpherePictures(), index);
        for (int y = 22; y < 41; ++y) {
            for (int x = 22; x < 41; ++x)
                expected.setPixel(x, y, 0);
        }
        EXPECT_EQ(differences(reviewed, {e.x1, e.y1}, expected), 0) << "review, sphere " << sphere;
    }

    // The progress tree writes the number on the disc that shows the recall.
    ProgressData data;
    ProgressColumn column;
    column.name = "Sephiroth";
    for (int sphere = 1; sphere <= 10; ++sphere)
        column.items[static_cast<size_t>(sphere)] = "Item " + std::to_string(sphere);
    data.columns.push_back(column);
    data.now = 1797343379;
    ProgressWindow progress(W().SpherePictures(), W().MonoSpherePictures());
    progress.ShowProgress(data);
    ProcessEvents();
    SaveScreenshot(progress, "progress-spheres");
    for (int sphere = 1; sphere <= 10; ++sphere) {
        const QPoint c = Tree().Anchor(sphere);
        const QImage& tree = progress.TreeImage();
        const QColor disc = tree.pixelColor(c.x(), c.y() + 8);
        double strongest = 1;
        for (int dy = -5; dy <= 5; ++dy) {
            for (int dx = -7; dx <= 7; ++dx)
                strongest = std::max(strongest, Contrast(tree.pixelColor(c.x() + dx, c.y() + dy), disc));
        }
        EXPECT_GE(strongest, 4.5) << "progress, sphere " << sphere;
    }
}

TEST_F(TreeMarksOnScreenTest, BadgesAndTheFocusRingShowOnTheTreeAndANewGameClearsTheBadges) {
    Start();
    TreeBox().Tree()->answerSigns = true;
    for (int n : {1, 2, 6, 11, 13, 15, 21})
        TreeBox().Tree()->SetState(n, StateTrue);
    for (int n : {3, 14, 19, 25})
        TreeBox().Tree()->SetState(n, StateFalse);
    TreeBox().Tree()->SetState(4, StateHigh);
    ProcessEvents();
    const QImage overlay = TreeBox().Marks().copy();
    QImage screen = GrabClient();
    SaveScreenshot("tree-badges");
    auto onScreen = [&](const QImage& image, int x, int y) {
        return image.pixelColor(x + TreeBox().x(), y + TreeBox().y());
    };
    int badgePixels = 0;
    for (int y = 0; y < overlay.height(); ++y) {
        for (int x = 0; x < overlay.width(); ++x) {
            if (overlay.pixelColor(x, y).alpha() == 255) {
                ++badgePixels;
                ASSERT_EQ(onScreen(screen, x, y), overlay.pixelColor(x, y)) << x << "," << y;
            }
        }
    }
    EXPECT_GT(badgePixels, 11 * 100) << "eleven badges on the screen";

    const QColor yellow = QColor(0xFF, 0xE0, 0x00);
    for (const auto& [element, name] :
         {std::pair{6, "tree-focus-sphere"}, std::pair{21, "tree-focus-path"}}) {
        TreeBox().Tree()->SetFocusRing(element);
        ProcessEvents();
        screen = GrabClient();
        SaveScreenshot(name);
        const QPoint a = Tree().Anchor(element);
        int yellowPixels = 0;
        for (int y = a.y() - 30; y <= a.y() + 30; ++y) {
            for (int x = a.x() - 30; x <= a.x() + 30; ++x)
                yellowPixels += onScreen(screen, x, y) == yellow ? 1 : 0;
        }
        EXPECT_GT(yellowPixels, 60) << "the ring around " << element;
    }
    TreeBox().Tree()->SetFocusRing(0);

    StartNewGame();
    ProcessEvents();
    // The game's keyboard focus may bring a ring of its own; no badge may stay.
    const QImage afterNewGame = TreeBox().Marks();
    for (int y = 0; y < overlay.height(); ++y) {
        for (int x = 0; x < overlay.width(); ++x) {
            if (overlay.pixelColor(x, y).alpha() > 0) {
                ASSERT_EQ(afterNewGame.pixelColor(x, y).alpha(), 0)
                    << "a new game clears the badges, " << x << "," << y;
            }
        }
    }
}

TEST_F(TreeMarksOnScreenTest, TheSignsAreOnByDefaultTheOptionTakesThemAwayAndAnOlderFileGetsItsKeyAppended) {
    SetStoredOption("startcol", "3");
    SetStoredOption("level", "0");
    SetStoredOption("gametype", "0");
    RemoveStoredOption("answerSigns");
    SetStoredOption("rightAnswer", "0"); // its rings lie on the overlay too
    Start();
    EXPECT_TRUE(Action("MenueAnswerSigns")->isChecked()) << "on by default";
    StartNewGame();
    AnswerOnTree(false);
    ProcessEvents();
    auto overlayPixels = [&] {
        const QImage& overlay = TreeBox().Marks();
        int shown = 0;
        for (int y = 0; y < overlay.height(); ++y) {
            for (int x = 0; x < overlay.width(); ++x)
                shown += overlay.pixelColor(x, y).alpha() == 255 ? 1 : 0;
        }
        return shown;
    };
    TreeBox().Tree()->SetFocusRing(0);
    EXPECT_GT(overlayPixels(), 100) << "the wrong answer carries its cross";

    Action("MenueAnswerSigns")->trigger();
    EXPECT_FALSE(Action("MenueAnswerSigns")->isChecked());
    TreeBox().Tree()->SetFocusRing(0);
    EXPECT_EQ(overlayPixels(), 0) << "the option takes the signs away at once";
    Quit();
    EXPECT_EQ(StoredOption("answerSigns"), "0");
    EXPECT_THAT(testing_support::ReadBytes("daten/options.cfg"), testing::EndsWith("answerSigns=0\r\n"));
}

} // namespace
