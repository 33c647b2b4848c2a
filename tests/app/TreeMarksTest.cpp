// The tree's readable marks as the main window shows them: every path's line against its casing
// and the casing against what lies beside it, every sphere's ring against its picture's rim and
// its halo, in all four states; the answer badges and the focus ring on screen.

#include "app/MainWindowFixture.h"

#include "platform/QtBridge.h"
#include "support/Contrast.h"
#include "tree/SimpleTree.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <vector>

namespace {

using testing_support::Contrast;
using testing_support::MainWindowTest;

bool Near(TColor a, TColor b) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= 4 && std::abs(GetGValue(a) - GetGValue(b)) <= 4 &&
           std::abs(GetBValue(a) - GetBValue(b)) <= 4;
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
    TColor line;
};
const StateCase kStates[] = {{StateVirgin, "virgin", clWhite},
                             {StateTrue, "true", clRed},
                             {StateFalse, "false", clBlack},
                             {StateHigh, "high", clBlue}};

/// The colours met walking away from a mark: each run of one colour once, in order.
struct Runs {
    std::vector<TColor> colours;
    std::vector<double> lengths;
};

class TreeMarksOnScreenTest : public MainWindowTest {
protected:
    const SimpleTree& Tree() const { return *W().tree; }

    void SetAll(int state) {
        for (int n = 1; n <= SimpleTree::ElementCount; ++n)
            W().tree->SetState(n, state);
        ProcessEvents();
    }

    /// The colours of the screen from tree point (x, y) in the direction (dx, dy), up to
    /// `reach` pixels, sampled every quarter pixel. A smoothed edge's pixel that differs from
    /// its run's colour by a few levels only belongs to the run.
    Runs Walk(const QImage& screen, double x, double y, double dx, double dy, double reach) const {
        const double length = std::hypot(dx, dy);
        Runs runs;
        for (double t = 0; t <= reach; t += 0.25) {
            const int px = static_cast<int>(std::floor(x + t * dx / length)) + W().PBTree->Left();
            const int py = static_cast<int>(std::floor(y + t * dy / length)) + W().PBTree->Top();
            const TColor c = FromQColor(screen.pixelColor(px, py));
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
        const TPoint centre = Tree().Anchor(sphere);
        std::pair<int, int> best{0, -1};
        double bestGap = -1;
        for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
            double gap = 4;
            for (int p = 11; p <= SimpleTree::ElementCount; ++p) {
                const TreeElement& e = Tree().Element(p);
                if (e.fromSphere != sphere && e.toSphere != sphere)
                    continue;
                const TPoint other = Tree().Anchor(e.fromSphere == sphere ? e.toSphere : e.fromSphere);
                const double angle = std::atan2(other.Y - centre.Y, other.X - centre.X);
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

TEST_F(TreeMarksOnScreenTest, EveryLineCasingAndSphereRingReachesThreeToOneInEveryState) {
    Start();
    ASSERT_TRUE(W().tree->readableMarks) << "the main window draws readable marks";
    // The badges would cover the paths' midpoints.
    W().tree->answerSigns = false;
    for (const StateCase& s : kStates) {
        SetAll(s.state);
        const QImage screen = GrabClient();
        SaveScreenshot("tree-" + std::string(s.name));
        for (int p = 11; p <= SimpleTree::ElementCount; ++p) {
            const auto point = ClearPoint(p);
            ASSERT_TRUE(point) << "path " << p;
            const TreeElement& e = Tree().Element(p);
            const auto [x, y] = *point;
            for (int side : {1, -1}) {
                const Runs runs = Walk(screen, x, y, -(e.y2 - e.y1) * side, (e.x2 - e.x1) * side, 8);
                ASSERT_GE(runs.colours.size(), 3u) << "path " << p << " " << s.name;
                EXPECT_EQ(runs.colours[0], s.line) << "path " << p << " " << s.name;
                EXPECT_GE(runs.lengths[1], 1)
                    << "path " << p << " " << s.name << ": a casing beside the line";
                EXPECT_GE(Contrast(runs.colours[0], runs.colours[1]), 3)
                    << "path " << p << " " << s.name << ": line against casing";
                EXPECT_GE(Contrast(runs.colours[1], runs.colours[2]), 3)
                    << "path " << p << " " << s.name << ": casing against what lies beside it";
            }
        }

        // The pictures alone, drawn as the classic tree does, tell where each picture's rim is.
        TBitmap pictures;
        pictures.SetSize(W().PBTree->Width(), W().PBTree->Height());
        pictures.Canvas()->Brush.Color = clNone;
        pictures.Canvas()->FillRect(Rect(0, 0, pictures.Width(), pictures.Height()));
        SimpleTree classic(pictures.Canvas(), W().ILseph.get(), Tree().AnchorX(), Tree().AnchorY());
        classic.monoImages = Tree().monoImages;
        classic.miscImages = Tree().miscImages;
        classic.useMono = Tree().useMono;
        classic.useMisc = Tree().useMisc;
        for (int sphere = 1; sphere <= 10; ++sphere) {
            classic.SetState(sphere, s.state);
            const TPoint c = Tree().Anchor(sphere);
            const auto [dx, dy] = FreeDirection(sphere);
            int rim = 0;
            while (pictures.Canvas()->Pixels(c.X + (rim + 1) * dx, c.Y + (rim + 1) * dy) != clNone)
                ++rim;
            const TColor rimColour = pictures.Canvas()->Pixels(c.X + rim * dx, c.Y + rim * dy);
            // From the near edge of the first pixel outside the picture.
            const Runs runs = Walk(screen, c.X + (rim + 1) * dx + 0.5 - 0.49 * dx,
                                   c.Y + (rim + 1) * dy + 0.5 - 0.49 * dy, dx, dy, 8);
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

TEST_F(TreeMarksOnScreenTest, BadgesAndTheFocusRingShowOnTheTreeAndANewGameClearsTheBadges) {
    Start();
    W().tree->answerSigns = true;
    for (int n : {1, 2, 6, 11, 13, 15, 21})
        W().tree->SetState(n, StateTrue);
    for (int n : {3, 14, 19, 25})
        W().tree->SetState(n, StateFalse);
    W().tree->SetState(4, StateHigh);
    ProcessEvents();
    const QImage overlay = W().PBTree->OverlayCanvas()->Surface().copy();
    QImage screen = GrabClient();
    SaveScreenshot("tree-badges");
    auto onScreen = [&](const QImage& image, int x, int y) {
        return FromQColor(image.pixelColor(x + W().PBTree->Left(), y + W().PBTree->Top()));
    };
    int badgePixels = 0;
    for (int y = 0; y < overlay.height(); ++y) {
        for (int x = 0; x < overlay.width(); ++x) {
            if (overlay.pixelColor(x, y).alpha() == 255) {
                ++badgePixels;
                ASSERT_EQ(onScreen(screen, x, y), FromQColor(overlay.pixelColor(x, y))) << x << "," << y;
            }
        }
    }
    EXPECT_GT(badgePixels, 11 * 100) << "eleven badges on the screen";

    const TColor yellow = RGB(0xFF, 0xE0, 0x00);
    for (const auto& [element, name] :
         {std::pair{6, "tree-focus-sphere"}, std::pair{21, "tree-focus-path"}}) {
        W().tree->SetFocusRing(element);
        ProcessEvents();
        screen = GrabClient();
        SaveScreenshot(name);
        const TPoint a = Tree().Anchor(element);
        int yellowPixels = 0;
        for (int y = a.Y - 30; y <= a.Y + 30; ++y) {
            for (int x = a.X - 30; x <= a.X + 30; ++x)
                yellowPixels += onScreen(screen, x, y) == yellow ? 1 : 0;
        }
        EXPECT_GT(yellowPixels, 60) << "the ring around " << element;
    }
    W().tree->SetFocusRing(0);

    W().FormButton1_dwn(W().ImageFalke);
    ProcessEvents();
    // The game's keyboard focus may bring a ring of its own; no badge may stay.
    const QImage afterNewGame = W().PBTree->OverlayCanvas()->Surface();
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
    EXPECT_TRUE(W().MenueAnswerSigns->Checked()) << "on by default";
    W().FormButton1_dwn(W().ImageFalke);
    AnswerOnTree(false);
    ProcessEvents();
    auto overlayPixels = [&] {
        const QImage& overlay = W().PBTree->OverlayCanvas()->Surface();
        int shown = 0;
        for (int y = 0; y < overlay.height(); ++y) {
            for (int x = 0; x < overlay.width(); ++x)
                shown += overlay.pixelColor(x, y).alpha() == 255 ? 1 : 0;
        }
        return shown;
    };
    W().tree->SetFocusRing(0);
    EXPECT_GT(overlayPixels(), 100) << "the wrong answer carries its cross";

    W().MenueAnswerSigns->Click();
    EXPECT_FALSE(W().MenueAnswerSigns->Checked());
    W().tree->SetFocusRing(0);
    EXPECT_EQ(overlayPixels(), 0) << "the option takes the signs away at once";
    Quit();
    EXPECT_EQ(StoredOption("answerSigns"), "0");
    EXPECT_THAT(testing_support::ReadBytes("daten/options.cfg"), testing::EndsWith("answerSigns=0\r\n"));
}

} // namespace
