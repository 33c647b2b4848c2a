#pragma once
// The Tree of Life diagram: ten spheres and twenty-two paths, one display state per element,
// the look each element was last drawn in, and the hit test that turns a point into an element.
// Answer badges and the keyboard focus ring lie above the elements as marks.

#include <QColor>
#include "tree/PictureList.h"

#include <QImage>
#include <QRect>

#include <functional>
#include <vector>

class QObject;
class QPainter;

/// Element numbers: 1 .. 10 the spheres, 11 .. 32 the paths.
constexpr int NoElement = 0;
constexpr int AmbiguousClick = 99;

/// Display states; StateStored asks DrawElement for the element's stored state. StateHover is
/// drawn, never stored: the element under the pointer.
constexpr int StateVirgin = 0;
constexpr int StateTrue = 1;
constexpr int StateFalse = 2;
constexpr int StateHigh = 3;
constexpr int StateStored = 4;
constexpr int StateHover = 5;

/// One sphere or path, in paint-box pixels.
struct TreeElement {
    int x1 = 0; ///< sphere: the 41 x 41 box's corners; path: the shortened line's ends
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    int fromSphere = 0; ///< paths only
    int toSphere = 0;
    int state = StateVirgin;
};

/// Keeps the look of every element as it was last drawn and the order of those drawings: the
/// element drawn last lies on top where elements cross, as on a picture drawn over again. Drawing
/// changes that look and tells `changed` the area; Paint paints it. Element numbers outside
/// 1 .. 32 are ignored by every operation.
class SimpleTree {
public:
    static constexpr int ElementCount = 32;

    /// The badge a flash shows on its two elements.
    enum class Sign { None, Tick, Cross };
    /// The rings of the overlay: the keyboard focus, and the correction's right and chosen element.
    enum class Ring { Focus, Right, Chosen };

    /// Lays out all elements around sphere 1's centre (anchorX, anchorY), every state
    /// StateVirgin, the flags false; nothing drawn yet.
    SimpleTree(const PictureList* colourImages, int anchorX, int anchorY);

    /// Hears of every area whose elements look different now, and of every area whose marks do.
    std::function<void(const QRect&)> changed;
    std::function<void(const QRect&)> marksChanged;
    /// Hears of each element drawn over the rest (DrawElement and all that draws one), before
    /// `changed`, and of 0 when all were drawn afresh (DrawAll): a picture kept by painting that
    /// element over itself (PaintElement), or all of them, stays as PaintElements paints it.
    std::function<void(int element)> drawnOnTop;
    /// One element as last drawn, over what the painter holds; nothing for one not drawn yet.
    void PaintElement(QPainter& painter, int element) const;
    /// Every element as last drawn, in the order drawn, over what the painter holds. Paint it
    /// whole on a painter without a clip: a clip moves the edges of the wide lines it cuts.
    void PaintElements(QPainter& painter) const;
    /// The marks within `area`, laid above what the painter holds as one transparent layer.
    void PaintMarks(QPainter& painter, const QRect& area) const;
    /// Both: the tree as it looks.
    void Paint(QPainter& painter) const;
    /// Where elements have been drawn: the area a full paint covers.
    QRect Bounds() const;

    /// Paths 2 pixels wide from now on (1 before the first call), then every element in its
    /// stored state, spheres first; the overlay is drawn afresh.
    void DrawAll();
    /// Draws one element in `state` (0 .. 5) without storing it: a sphere as its picture with
    /// its top-left at the box corner, a path as a line in the paths' width; with readableMarks
    /// each over its marks. Without readableMarks StateHover looks
    /// as StateHigh; with them a hovered path is yellow and a hovered sphere keeps its stored
    /// picture inside a yellow ring.
    void DrawElement(int element, int state);
    /// Stores a state (0 .. 3; other values are ignored), draws the element in it and draws the
    /// overlay afresh.
    void SetState(int element, int state);
    /// Every stored state back to StateVirgin; draws nothing.
    void ClearStates();
    void Highlight(int element) { DrawElement(element, StateHover); }
    void Restore(int element) { DrawElement(element, StateStored); }
    /// Shows both elements as answered right for 60 ms, then as stored, and then goes on with
    /// `then`; events run meanwhile (see Pause, whose `context` it takes). With answerSigns, both
    /// elements carry `sign` on the overlay while it lasts and the stored badges come back after it.
    void FlashPair(int first, int second, Sign sign, const QObject* context, std::function<void()> then);

    /// Shows the keyboard focus ring around `element` on the overlay, or hides it for 0.
    void SetFocusRing(int element);
    /// After a wrong answer: a green ring around the element that was right and a thin red one
    /// around the one chosen, on the overlay, until set again (0, 0 takes them away). Marks of
    /// the states do not touch them; the focus ring lies above them.
    void SetCorrection(int right, int chosen);
    int CorrectionRight() const { return correctionRight; }
    int CorrectionChosen() const { return correctionChosen; }
    int FocusRing() const { return focusRing; }
    /// The element's place for its focus ring and badge: a sphere's middle pixel, a path's
    /// midpoint (moved along the path where it lies on a crossing); (0, 0) outside 1 .. 32.
    QPoint Anchor(int element) const;

    /// The element under the point: the lowest-numbered one, or, with blockAmbiguous, 99
    /// when the point lies on several; 0 when on none.
    int HitTest(int x, int y) const;
    /// Whether the element's hit area contains the point: a sphere's box, a band 5 pixels to
    /// each side of a straight path, and for a slanted path a band measured vertically.
    bool Contains(int element, int x, int y) const;

    /// Element 1 .. 32.
    const TreeElement& Element(int element) const;
    int AnchorX() const { return anchorX; }
    int AnchorY() const { return anchorY; }

    const PictureList* monoImages = nullptr; ///< one-colour sphere pictures (1 .. 3 by state)
    const PictureList* miscImages = nullptr; ///< the current column's own sphere pictures
    bool blockAmbiguous = false;
    /// Spheres answered or highlighted are drawn with the one-colour pictures (with readableMarks
    /// the numbered pictures of their state instead, so that the number stays)...
    bool useMono = false;
    /// ...and, together with useMono, spheres answered right with the column's own pictures.
    bool useMisc = false;
    /// Paths are drawn as roads: a body in the state's colour filling most of the width, inside a
    /// thin edge and a black halo, so that a path reads as its state at a glance and its edge
    /// stands out at 3:1 from the sky and from the paths it crosses; spheres get a ring and a
    /// halo. Paths end clear of the rings.
    bool readableMarks = false;
    /// Elements answered right carry a tick badge, those answered wrong a cross (on the overlay).
    bool answerSigns = false;
    /// Whether badges and rings are drawn above the tree at all.
    bool marks = false;

    /// An element number: 1 .. ElementCount.
    static bool Valid(int element) { return element >= 1 && element <= ElementCount; }

    // The marks on their own, for keys and legends that show them beside the tree. Each leaves
    // the painter's state as it found it.
    /// A stretch of road from `from` to `to` as a path in `state` (0 .. 3, or StateHover) is
    /// drawn with readableMarks.
    static void DrawRoad(QPainter& painter, QPoint from, QPoint to, int state);
    /// A badge centred on the middle of pixel `centre`; Sign::None draws nothing.
    static void DrawBadge(QPainter& painter, QPoint centre, Sign sign);
    /// A ring around the middle of pixel `centre`, as large as around a sphere or a path.
    static void DrawRing(QPainter& painter, QPoint centre, bool aroundSphere, Ring ring);

    /// A badge (kind 0 a tick, 1 a cross) or a ring (2 + 2 * Ring, plus 1 around a sphere)
    /// centred on the middle of pixel `centre`.
    struct OverlayMark {
        int kind;
        QPoint centre;
        bool operator==(const OverlayMark& other) const {
            return kind == other.kind && centre.x() == other.centre.x() && centre.y() == other.centre.y();
        }
    };

private:
    void Layout();
    /// Draws both elements of a flash as flashed (`on`) or as stored again.
    void ShowFlash(int first, int second, Sign sign, bool on);
    /// How an element was last drawn: everything its drawing depends on, taken when drawn.
    struct Look {
        int state = StateVirgin;
        bool readable = false;
        int width = 1;
        QImage picture; ///< a sphere's
    };

    void PaintPath(QPainter& painter, const TreeElement& e, const Look& look) const;
    void PaintSphere(QPainter& painter, int element, const Look& look) const;
    /// The picture a sphere shows in `state` with the flags as they are now.
    QImage SpherePicture(int element, int state) const;
    /// Draws an element as DrawElement does, but tells no one.
    void TakeLook(int element, int state);
    /// The most an element's drawing covers.
    QRect Footprint(int element) const;
    void Changed(const QRect& area) const;
    /// Lays the marks afresh: every badge, the flashed pair's as `flash`, the correction's rings,
    /// then the focus ring; tells marksChanged where marks came or went.
    void DrawOverlay(int flashFirst = NoElement, int flashSecond = NoElement, Sign flash = Sign::None);
    /// Where the badge of an element sits (a sphere's lower right, a path's midpoint).
    QPoint BadgeCentre(int element) const;

    const PictureList* colourImages;
    int pathWidth = 1;
    Look looks[ElementCount + 1];
    /// The elements drawn so far, the one drawn last at the end.
    std::vector<int> order;
    TreeElement elements[ElementCount + 1];
    int anchorX;
    int anchorY;
    int focusRing = NoElement;
    int correctionRight = NoElement;
    int correctionChosen = NoElement;
    /// The marks shown, in the order they are laid, and whether any were laid yet: a change then
    /// tells only the areas of the marks that came or went.
    std::vector<OverlayMark> overlayMarks;
    bool marksLaid = false;
};
