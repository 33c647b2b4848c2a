#include "tree/SimpleTree.h"

#include "data/ElementNames.h"
#include "gui/QtText.h"
#include "gui/Pause.h"

#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

namespace {

struct Offset {
    int dx;
    int dy;
};

// Sphere centres relative to sphere 1.
constexpr Offset kSpheres[10] = {{0, 0},   {95, 55},  {-95, 55},  {95, 165}, {-95, 165},
                                 {0, 220}, {95, 275}, {-95, 275}, {0, 330},  {0, 440}};

constexpr int kSphereRadius = 20;
constexpr int kPathGap = 21;
constexpr int kBand = 5;
constexpr int kFlashMilliseconds = 60;

// The readable marks. A path is a road: its body in the state's colour, an edge of 2 pixels on
// each side and a black halo of 2 more. The body fills most of the width so that the eye takes the
// state's colour from it, and the edge keeps 3:1 to the body and to the halo in every state, so
// that the road stands out from the sky and from the paths it crosses. A sphere's ring shows 3
// pixels and its halo 2 outside the picture. The sphere's halo disc is drawn without smoothing so
// that a redraw sets the same pixels whatever was there; the ring's smoothed edge then always
// falls on that fresh black. Disc radii are to a pixel's middle: the disc reaches half a pixel
// further.
constexpr int kHaloWidth = 14;
constexpr int kEdgeWidth = 10;
constexpr int kBodyWidth = 6;
constexpr int kRingRadius = 22;
constexpr int kSphereHaloRadius = 24;
// A path's halo starts inside the sphere's halo (black on black) and its edge just outside it, so
// redrawing a path never touches a ring and redrawing a sphere never touches an edge.
constexpr double kPathHaloStart = 24.0;
constexpr double kPathEdgeStart = 26.0;
// Grey is 4.5:1 to white and to black: the edge of the light and the dark bodies. It keeps the
// dark body dark on the whole (a white edge would lift it towards the light ones).
constexpr QColor kGreyEdge = QColor(0x76, 0x76, 0x76);
constexpr QColor kFalseRing = QColor(0x66, 0x66, 0x66); // 3.5:1 to the light rim, 3.7:1 to black
// The element under the pointer, on a path and round a sphere: 3.2:1 to the grey edge, 15:1 to
// black, and unlike every state's colour (6:1 to the asked blue).
constexpr QColor kHoverYellow = QColor(0xFF, 0xD6, 0x00);

// The badges: a dark disc in a white outline carries a white glyph (over 6:1); 15 pixels
// across. Like the rings they are centred on the middle of a pixel.
constexpr int kBadgeRadius = 6; // to the middle of the outline
constexpr int kBadgeOutline = 2;
// Down and right of the sphere's middle, well inside its box and its focus ring.
constexpr int kSphereBadgeOffset = 10;
constexpr QColor kTickDisc = QColor(0x1B, 0x5E, 0x20);
constexpr QColor kCrossDisc = QColor(0xB7, 0x1C, 0x1C);

// The focus ring: yellow on a wider black, clear of the picture and of the badge.
constexpr int kSphereFocusRadius = 26;
constexpr int kPathFocusRadius = 11;
constexpr QColor kFocusYellow = QColor(0xFF, 0xE0, 0x00);
constexpr int kFocusWidth = 3;
constexpr int kFocusEdgeWidth = 5;
// The correction after a wrong answer: rings as large as the focus ring, bright on a black edge so
// that they read on the night sky and on any mark.
constexpr QColor kRightRing = QColor(0x00, 0xE6, 0x76);
constexpr QColor kChosenRing = QColor(0xFF, 0x52, 0x52);
constexpr int kChosenWidth = 2;

// The line of the classic drawing, and the pen colour the readable drawing leaves behind.
QColor PathColour(int state) {
    switch (state) {
    case StateTrue:
        return QColor(Qt::red);
    case StateFalse:
        return QColor(Qt::black);
    case StateHigh:
    case StateHover:
        return QColor(Qt::blue);
    default:
        return QColor(Qt::white);
    }
}

QColor BodyColour(int state) {
    return state == StateHover ? kHoverYellow : PathColour(state);
}

QColor EdgeColour(int state) {
    return state == StateTrue || state == StateHigh ? QColor(Qt::white) : kGreyEdge;
}

// Against the pictures' rims: light for the dark rims of Virgin, True and High, mid grey for
// the light rim of False.
QColor RingColour(int state) {
    return state == StateFalse ? kFalseRing : QColor(Qt::white);
}

SimpleTree::Sign SignOf(int state) {
    if (state == StateTrue)
        return SimpleTree::Sign::Tick;
    if (state == StateFalse)
        return SimpleTree::Sign::Cross;
    return SimpleTree::Sign::None;
}

/// The pixel where the path's line, followed from `from` towards `to`, leaves the circle of
/// `radius` around the middle of the sphere's centre pixel; the line keeps its classic course.
QPoint Leaving(const TreeElement& sphere, QPoint from, QPoint to, double radius) {
    const double cx = (sphere.x1 + sphere.x2) / 2 + 0.5;
    const double cy = (sphere.y1 + sphere.y2) / 2 + 0.5;
    const double length = std::hypot(to.x() - from.x(), to.y() - from.y());
    const double ux = (to.x() - from.x()) / length;
    const double uy = (to.y() - from.y()) / length;
    const double b = ux * (from.x() - cx) + uy * (from.y() - cy);
    const double c = (from.x() - cx) * (from.x() - cx) + (from.y() - cy) * (from.y() - cy) - radius * radius;
    const double t = -b + std::sqrt(std::max(0.0, b * b - c));
    return QPoint(static_cast<int>(std::lround(from.x() + ux * t)),
                  static_cast<int>(std::lround(from.y() + uy * t)));
}

// The drawing operations of the tree, each on a painter whose transformation, clipping and
// composition are its own, and each returning the area it may have changed.

/// A line `width` pixels wide from `from` to `to`, without smoothing, its ends cut square at the
/// points and the end point itself left out.
QRect Line(QPainter& painter, QColor colour, int width, QPoint from, QPoint to) {
    width = std::max(1, width);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(colour);
    pen.setWidth(width);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawLine(from.x(), from.y(), to.x(), to.y());
    return QRect(QPoint(from.x(), from.y()), QPoint(to.x(), to.y()))
        .normalized()
        .adjusted(-width, -width, width, width);
}

/// The ellipse inscribed in `box`, filled with `fill` and outlined `width` wide in `outline`, each
/// only when it is a valid colour.
QRect Ellipse(QPainter& painter, const QRect& box, QColor fill, QColor outline, int width, bool smooth) {
    width = std::max(1, width);
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    if (outline.isValid())
        painter.setPen(QPen(outline, width));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush());
    painter.drawEllipse(QRectF(box));
    const int reach = outline.isValid() ? width : 1;
    return box.adjusted(-reach, -reach, reach, reach);
}

/// A disc around the middle of pixel (x, y), as a sphere's picture is centred.
QRect PixelDisc(QPainter& painter, int x, int y, int radius, QColor fill, QColor outline, int width,
                bool smooth) {
    return Ellipse(painter, QRect(x - radius, y - radius, 2 * radius + 1, 2 * radius + 1), fill, outline,
                   width, smooth);
}

/// Smoothed lines through the points with round ends and joins.
void Polyline(QPainter& painter, QColor colour, int width, std::initializer_list<QPoint> points) {
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(colour, std::max(1, width), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(QPolygon(QList<QPoint>(points)));
}

/// A road whose halo runs from haloStart to haloEnd and whose edge and body run from start to end.
QRect Road(QPainter& painter, QPoint haloStart, QPoint haloEnd, QPoint start, QPoint end, int state) {
    QRect area = Line(painter, QColor(Qt::black), kHaloWidth, haloStart, haloEnd);
    area |= Line(painter, EdgeColour(state), kEdgeWidth, start, end);
    area |= Line(painter, BodyColour(state), kBodyWidth, start, end);
    return area;
}

bool Between(int value, int a, int b) {
    return std::min(a, b) <= value && value <= std::max(a, b);
}

// Every badge and ring of a kind is the same picture wherever it lies (each is centred on a
// pixel's middle), so each is drawn once on a transparent square and laid from then on: an
// answer repaints the marks several times, and their smoothed circles were the most
// of what an answer cost.
constexpr int kMarkKinds = 8;

int MarkRadius(int kind) {
    if (kind < 2)
        return kBadgeRadius;
    return kind % 2 ? kSphereFocusRadius : kPathFocusRadius;
}

// How far a mark's picture reaches from its centre: the radius, the widest pen (a ring's black
// edge) and the smoothing's pixel.
int MarkHalf(int kind) {
    return MarkRadius(kind) + 6;
}

/// The picture of a mark of `kind`, drawn `scale` times as large as the tree's pixels (the kept
/// pictures are of the scale asked for last: the tree's scale changes only with the window's).
const QImage& MarkPicture(int kind, double scale) {
    static QImage pictures[kMarkKinds];
    static double pictureScale[kMarkKinds] = {};
    QImage& picture = pictures[kind];
    if (picture.isNull() || pictureScale[kind] != scale) {
        const int half = MarkHalf(kind);
        const int side = static_cast<int>(std::ceil((2 * half + 1) * scale));
        picture = QImage(side, side, QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        painter.scale(scale, scale);
        const QPoint centre{half, half};
        if (kind < 2)
            SimpleTree::DrawBadge(painter, centre,
                                  kind == 0 ? SimpleTree::Sign::Tick : SimpleTree::Sign::Cross);
        else
            SimpleTree::DrawRing(painter, centre, kind % 2 == 1,
                                 static_cast<SimpleTree::Ring>((kind - 2) / 2));
        pictureScale[kind] = scale;
    }
    return picture;
}

QRect MarkRect(const SimpleTree::OverlayMark& mark) {
    const int half = MarkHalf(mark.kind);
    return QRect(mark.centre.x() - half, mark.centre.y() - half, 2 * half + 1, 2 * half + 1);
}

} // namespace

SimpleTree::SimpleTree(const PictureList* colourImages, int anchorX, int anchorY)
    : colourImages(colourImages), anchorX(anchorX), anchorY(anchorY) {
    Layout();
}

void SimpleTree::Layout() {
    for (int s = 1; s <= 10; ++s) {
        const int cx = anchorX + kSpheres[s - 1].dx;
        const int cy = anchorY + kSpheres[s - 1].dy;
        elements[s] =
            TreeElement{cx - kSphereRadius, cy - kSphereRadius, cx + kSphereRadius, cy + kSphereRadius};
    }
    for (int p = 11; p <= ElementCount; ++p) {
        // The order of the ends decides the direction of the shortening.
        const PathEnds ends = EndsOf(p);
        TreeElement& e = elements[p];
        e.x1 = anchorX + kSpheres[ends.from - 1].dx;
        e.y1 = anchorY + kSpheres[ends.from - 1].dy;
        e.x2 = anchorX + kSpheres[ends.to - 1].dx;
        e.y2 = anchorY + kSpheres[ends.to - 1].dy;
        e.fromSphere = ends.from;
        e.toSphere = ends.to;
        const int dx = e.x2 - e.x1;
        const int dy = e.y2 - e.y1;
        if (dx == 0) {
            e.y1 += kPathGap;
            e.y2 -= kPathGap;
        } else if (dy == 0) {
            e.x1 -= kPathGap;
            e.x2 += kPathGap;
        } else {
            // The layout was made with single-precision arithmetic; its truncations decide
            // the exact end pixels, so the same steps are taken here.
            const float slope = static_cast<float>(static_cast<double>(dx) / dy);
            const float angle = static_cast<float>(std::atan(static_cast<double>(slope)));
            const int s = static_cast<int>(std::sin(static_cast<double>(angle)) * kPathGap);
            const int c = static_cast<int>(std::cos(static_cast<double>(angle)) * kPathGap);
            e.x1 += s;
            e.y1 += c;
            e.x2 -= s;
            e.y2 -= c;
        }
    }
    ClearStates();
}

const TreeElement& SimpleTree::Element(int element) const {
    assert(Valid(element) && "SimpleTree::Element: element number outside 1 .. 32");
    return elements[element];
}

void SimpleTree::DrawAll() {
    pathWidth = 2;
    order.clear();
    for (int n = 1; n <= ElementCount; ++n)
        TakeLook(n, StateStored);
    if (drawnOnTop)
        drawnOnTop(NoElement);
    Changed(Bounds());
    DrawOverlay();
}

void SimpleTree::DrawElement(int element, int state) {
    if (!Valid(element))
        return;
    TakeLook(element, state);
    if (drawnOnTop)
        drawnOnTop(element);
    Changed(Footprint(element));
}

void SimpleTree::TakeLook(int element, int state) {
    const TreeElement& e = elements[element];
    if (state == StateStored)
        state = e.state;
    // Everything the drawing depends on is taken now, as a picture drawn now would keep it.
    Look& look = looks[element];
    look.state = state;
    look.readable = readableMarks;
    look.width = pathWidth;
    if (element <= 10)
        look.picture = SpherePicture(element, state);
    order.erase(std::remove(order.begin(), order.end(), element), order.end());
    order.push_back(element);
}

QRect SimpleTree::Footprint(int element) const {
    const TreeElement& e = elements[element];
    if (element <= 10) {
        // The halo's disc and its edge pixel around the box's middle pixel.
        const int reach = kSphereHaloRadius + 1;
        const int x = (e.x1 + e.x2) / 2;
        const int y = (e.y1 + e.y2) / 2;
        return QRect(x - reach, y - reach, 2 * reach + 1, 2 * reach + 1);
    }
    const int reach = std::max(kHaloWidth, pathWidth);
    return QRect(QPoint(e.x1, e.y1), QPoint(e.x2, e.y2)).normalized().adjusted(-reach, -reach, reach, reach);
}

void SimpleTree::Changed(const QRect& area) const {
    if (changed)
        changed(area);
}

QRect SimpleTree::Bounds() const {
    QRect bounds;
    for (int element : order)
        bounds |= Footprint(element);
    for (const OverlayMark& mark : overlayMarks)
        bounds |= MarkRect(mark);
    return bounds;
}

void SimpleTree::PaintElements(QPainter& painter) const {
    for (int element : order)
        PaintElement(painter, element);
}

void SimpleTree::PaintElement(QPainter& painter, int element) const {
    if (!Valid(element) || std::find(order.begin(), order.end(), element) == order.end())
        return;
    if (element > 10)
        PaintPath(painter, elements[element], looks[element]);
    else
        PaintSphere(painter, element, looks[element]);
}

void SimpleTree::Paint(QPainter& painter) const {
    PaintElements(painter);
    PaintMarks(painter, Bounds());
}

void SimpleTree::PaintPath(QPainter& painter, const TreeElement& e, const Look& look) const {
    const QPoint start{e.x1, e.y1};
    const QPoint end{e.x2, e.y2};
    if (look.readable) {
        const TreeElement& from = elements[e.fromSphere];
        const TreeElement& to = elements[e.toSphere];
        Road(painter, Leaving(from, start, end, kPathHaloStart), Leaving(to, end, start, kPathHaloStart),
             Leaving(from, start, end, kPathEdgeStart), Leaving(to, end, start, kPathEdgeStart), look.state);
        return;
    }
    Line(painter, PathColour(look.state), look.width, start, end);
}

void SimpleTree::PaintSphere(QPainter& painter, int element, const Look& look) const {
    const TreeElement& e = elements[element];
    if (look.readable) {
        const int x = (e.x1 + e.x2) / 2;
        const int y = (e.y1 + e.y2) / 2;
        PixelDisc(painter, x, y, kSphereHaloRadius, QColor(Qt::black), QColor(), 1, false);
        const QColor ring = look.state == StateHover ? kHoverYellow : RingColour(look.state);
        PixelDisc(painter, x, y, kRingRadius, ring, QColor(), 1, true);
    }
    if (!look.picture.isNull()) {
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(QPoint(e.x1, e.y1), look.picture);
    }
}

QImage SimpleTree::SpherePicture(int element, int state) const {
    // A hovered sphere shows what it holds inside the hover's ring; without the rings, as the
    // classic drawing showed it.
    const int shown = state != StateHover ? state : readableMarks ? elements[element].state : StateHigh;
    const PictureList* list = colourImages;
    int index = element + 30;
    if (shown == StateTrue || shown == StateFalse || shown == StateHigh) {
        // True 1 .. 10, False 11 .. 20, High 21 .. 30 (Virgin 31 .. 40 above).
        index = element + 10 * (shown - StateTrue);
        if (useMono && shown == StateTrue && useMisc) {
            list = miscImages;
            index = element;
        } else if (useMono && !readableMarks) {
            list = monoImages;
            index = shown;
        }
    }
    return list ? list->Image(index) : QImage();
}

void SimpleTree::SetState(int element, int state) {
    if (!Valid(element) || state < StateVirgin || state > StateHigh)
        return;
    elements[element].state = state;
    DrawElement(element, state);
    DrawOverlay();
}

void SimpleTree::ClearStates() {
    for (int n = 1; n <= ElementCount; ++n)
        elements[n].state = StateVirgin;
}

void SimpleTree::FlashPair(int first, int second, Sign sign, const QObject* context,
                           std::function<void()> then) {
    if (!Valid(first) && !Valid(second)) {
        if (then)
            then();
        return;
    }
    ShowFlash(first, second, sign, true);
    Pause(kFlashMilliseconds, context, [this, first, second, sign, then = std::move(then)] {
        ShowFlash(first, second, sign, false);
        if (then)
            then();
    });
}

void SimpleTree::ShowFlash(int first, int second, Sign sign, bool on) {
    const bool withSigns = answerSigns && sign != Sign::None;
    DrawElement(first, on ? StateTrue : StateStored);
    DrawElement(second, on ? StateTrue : StateStored);
    if (withSigns) {
        if (on)
            DrawOverlay(first, second, sign);
        else
            DrawOverlay();
    }
}

void SimpleTree::SetCorrection(int right, int chosen) {
    correctionRight = Valid(right) ? right : NoElement;
    correctionChosen = Valid(chosen) ? chosen : NoElement;
    DrawOverlay();
}

void SimpleTree::SetFocusRing(int element) {
    if (element != NoElement && !Valid(element))
        return;
    focusRing = element;
    DrawOverlay();
}

QPoint SimpleTree::Anchor(int element) const {
    if (!Valid(element))
        return QPoint();
    const TreeElement& e = elements[element];
    QPoint anchor{(e.x1 + e.x2) / 2, (e.y1 + e.y2) / 2};
    if (element <= 10)
        return anchor;
    // A midpoint on a crossing (those of paths 14, 19 and 27 lie on the middle pillar, 25's on
    // 27) moves 18 pixels along its path towards its second end, so no two paths share a badge
    // or a ring.
    for (int other = 11; other <= ElementCount; ++other) {
        if (other != element && Contains(other, anchor.x(), anchor.y())) {
            const double length = std::hypot(e.x2 - e.x1, e.y2 - e.y1);
            anchor.rx() += static_cast<int>(std::lround(18 * (e.x2 - e.x1) / length));
            anchor.ry() += static_cast<int>(std::lround(18 * (e.y2 - e.y1) / length));
            break;
        }
    }
    return anchor;
}

QPoint SimpleTree::BadgeCentre(int element) const {
    const QPoint anchor = Anchor(element);
    if (element > 10)
        return anchor;
    return QPoint(anchor.x() + kSphereBadgeOffset, anchor.y() + kSphereBadgeOffset);
}

void SimpleTree::DrawOverlay(int flashFirst, int flashSecond, Sign flash) {
    if (!marks)
        return;
    // The marks in the order they are laid: the badges, the correction's rings, the focus ring.
    std::vector<OverlayMark> laid;
    for (int n = 1; n <= ElementCount; ++n) {
        const Sign sign = n == flashFirst || n == flashSecond ? flash : SignOf(elements[n].state);
        if (answerSigns && sign != Sign::None)
            laid.push_back({sign == Sign::Tick ? 0 : 1, BadgeCentre(n)});
    }
    auto ring = [&](int element, Ring kind) {
        if (Valid(element))
            laid.push_back({2 + 2 * static_cast<int>(kind) + (element <= 10 ? 1 : 0), Anchor(element)});
    };
    if (correctionChosen != correctionRight)
        ring(correctionChosen, Ring::Chosen);
    ring(correctionRight, Ring::Right);
    ring(focusRing, Ring::Focus);

    std::vector<QRect> areas;
    if (!marksLaid) {
        // The first marks: whatever was shown before lies within the focus ring's reach around
        // the spheres.
        QRect area;
        for (int s = 1; s <= 10; ++s) {
            const QPoint c = Anchor(s);
            const int reach = kSphereFocusRadius + kFocusEdgeWidth;
            area |= QRect(c.x() - reach, c.y() - reach, 2 * reach + 1, 2 * reach + 1);
        }
        areas.push_back(area);
        marksLaid = true;
    } else {
        // Only where marks came or went does the look change.
        auto listed = [](const std::vector<OverlayMark>& list, const OverlayMark& mark) {
            return std::find(list.begin(), list.end(), mark) != list.end();
        };
        for (const OverlayMark& mark : overlayMarks) {
            if (!listed(laid, mark))
                areas.push_back(MarkRect(mark));
        }
        for (const OverlayMark& mark : laid) {
            if (!listed(overlayMarks, mark))
                areas.push_back(MarkRect(mark));
        }
    }
    overlayMarks = std::move(laid);
    if (marksChanged) {
        for (const QRect& area : areas)
            marksChanged(area);
    }
}

void SimpleTree::PaintMarks(QPainter& painter, const QRect& area) const {
    // Laid on a transparent layer first and that layer over the elements, so that where marks
    // overlap they blend with each other before they blend with what lies beneath. The layer has
    // the pixels of the painter's device: a painter that draws the tree larger gets marks drawn
    // larger, not enlarged.
    QRect reached;
    for (const OverlayMark& mark : overlayMarks)
        reached |= MarkRect(mark).intersected(area);
    if (reached.isEmpty())
        return;
    const double scale =
        painter.device() ? painter.transform().m11() * painter.device()->devicePixelRatioF() : 1.0;
    if (scale == 1.0) {
        QImage layer(reached.size(), QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        {
            QPainter onLayer(&layer);
            onLayer.translate(-reached.topLeft());
            for (const OverlayMark& mark : overlayMarks) {
                const QRect rect = MarkRect(mark);
                if (rect.intersects(reached))
                    onLayer.drawImage(rect.topLeft(), MarkPicture(mark.kind, 1.0));
            }
        }
        painter.save();
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.drawImage(reached.topLeft(), layer);
        painter.restore();
        return;
    }
    QImage layer(static_cast<int>(std::ceil(reached.width() * scale)),
                 static_cast<int>(std::ceil(reached.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter onLayer(&layer);
        for (const OverlayMark& mark : overlayMarks) {
            const QRect rect = MarkRect(mark);
            if (rect.intersects(reached))
                onLayer.drawImage(QPointF((rect.x() - reached.x()) * scale, (rect.y() - reached.y()) * scale),
                                  MarkPicture(mark.kind, scale));
        }
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.drawImage(QRectF(reached), layer);
    painter.restore();
}

void SimpleTree::DrawRoad(QPainter& painter, QPoint from, QPoint to, int state) {
    painter.save();
    Road(painter, from, to, from, to, state);
    painter.restore();
}

void SimpleTree::DrawRing(QPainter& painter, QPoint centre, bool aroundSphere, Ring ring) {
    const QColor colour = ring == Ring::Focus ? kFocusYellow : ring == Ring::Right ? kRightRing : kChosenRing;
    const int width = ring == Ring::Chosen ? kChosenWidth : kFocusWidth;
    const int radius = aroundSphere ? kSphereFocusRadius : kPathFocusRadius;
    painter.save();
    // `colour`, `width` wide on a black edge two pixels wider.
    PixelDisc(painter, centre.x(), centre.y(), radius, QColor(), QColor(Qt::black), width + 2, true);
    PixelDisc(painter, centre.x(), centre.y(), radius, QColor(), colour, width, true);
    painter.restore();
}

void SimpleTree::DrawBadge(QPainter& painter, QPoint centre, Sign sign) {
    if (sign == Sign::None)
        return;
    const int x = centre.x();
    const int y = centre.y();
    painter.save();
    PixelDisc(painter, x, y, kBadgeRadius, sign == Sign::Tick ? kTickDisc : kCrossDisc, QColor(Qt::white),
              kBadgeOutline, true);
    // Points are pixel corners: the glyphs lie symmetric around the pixel's middle.
    if (sign == Sign::Tick) {
        Polyline(painter, QColor(Qt::white), kBadgeOutline, {{x - 3, y + 1}, {x - 1, y + 3}, {x + 4, y - 2}});
    } else {
        Polyline(painter, QColor(Qt::white), kBadgeOutline, {{x - 2, y - 2}, {x + 3, y + 3}});
        Polyline(painter, QColor(Qt::white), kBadgeOutline, {{x + 3, y - 2}, {x - 2, y + 3}});
    }
    painter.restore();
}

bool SimpleTree::Contains(int element, int x, int y) const {
    if (!Valid(element))
        return false;
    const TreeElement& e = elements[element];
    if (element <= 10)
        return Between(x, e.x1, e.x2) && Between(y, e.y1, e.y2);
    if (e.x1 == e.x2)
        return e.x1 - kBand <= x && x <= e.x1 + kBand && Between(y, e.y1, e.y2);
    if (e.y1 == e.y2)
        return Between(x, e.x1, e.x2) && e.y1 - kBand <= y && y <= e.y1 + kBand;
    if (!Between(x, e.x1, e.x2) || !Between(y, e.y1, e.y2))
        return false;
    const float slope = static_cast<float>(static_cast<double>(e.y2 - e.y1) / (e.x2 - e.x1));
    const int lineY = static_cast<int>((x - e.x1) * static_cast<double>(slope) + e.y1);
    return lineY - kBand < y && y < lineY + kBand;
}

int SimpleTree::HitTest(int x, int y) const {
    int count = 0;
    int result = NoElement;
    for (int n = 1; n <= ElementCount; ++n) {
        if (!Contains(n, x, y))
            continue;
        if (!blockAmbiguous)
            return n;
        result = n;
        ++count;
    }
    return count > 1 ? AmbiguousClick : result;
}
