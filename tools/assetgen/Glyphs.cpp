/*
 * Builds symbols as vector paths and paints Hebrew letters, Hebrew words and symbols as gold
 * pictures with a dark outline. Symbol figures are designed in a box of roughly 100 x 100 units
 * with y pointing down, and FitInto brings them into the target box later. DrawSymbol prefers the
 * font for glyph symbols and falls back to a drawn form; the other kinds are always drawn. Drawn
 * forms pass through a cache in DrawnSymbolShape. The three Paint functions work in logical pixels
 * and leave the scale to PaintKeyed.
 */
#include "tools/assetgen/Glyphs.h"

#include <cmath>
#include <map>
#include <numbers>
#include <stdexcept>

#include <QPainter>

#include "tools/assetgen/Drawing.h"

namespace assetgen {

namespace {

const QColor kInkOutline(0x24, 0x16, 0x04);
constexpr qreal kOutline = 1.3;

// Joins the points in the given order. There must be at least one, since the first is read
// unchecked. With `closed` false the result is an open line that makes sense only when stroked.
QPainterPath Polygon(std::initializer_list<QPointF> points, bool closed = true) {
    QPainterPath path;
    auto it = points.begin();
    path.moveTo(*it);
    for (++it; it != points.end(); ++it)
        path.lineTo(*it);
    if (closed)
        path.closeSubpath();
    return path;
}

QPainterPath Circle(QPointF centre, qreal radius) {
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

QPainterPath Line(QPointF from, QPointF to) {
    return Polygon({from, to}, false);
}

// Draws a star in one stroke by jumping `step` corners at a time, starting at the top. For 5 and 2
// the corners come in the order 0, 2, 4, 1, 3, 0. `points` and `step` must share no factor: 6 and
// 2 would only go round one triangle twice. The centre is (50, 52), not the middle of the box.
QPainterPath Star(int points, int step, qreal radius) {
    QPainterPath path;
    for (int i = 0; i <= points; ++i) {
        const qreal angle = -std::numbers::pi / 2 + 2 * std::numbers::pi * ((i * step) % points) / points;
        const QPointF p(50 + radius * std::cos(angle), 52 + radius * std::sin(angle));
        if (i == 0)
            path.moveTo(p);
        else
            path.lineTo(p);
    }
    path.closeSubpath();
    return path;
}

// The planets' classic forms, for a font without the glyph.
QPainterPath PlanetShape(char32_t codePoint) {
    QPainterPath lines;
    switch (codePoint) {
    case U'\u2609': // Sun
        return StrokeOf(Circle({50, 50}, 36), 8).united(Circle({50, 50}, 8));
    case U'\u263D': { // Moon: a crescent opening to the left
        QPainterPath outer = Circle({50, 50}, 40);
        // The cutting circle reaches past the outer one on the left, which opens the crescent
        // there. At its thickest the remaining part measures about 25 units.
        return outer.subtracted(Circle({30, 44}, 36));
    }
    case U'\u263F': // Mercury
        lines.addPath(Circle({50, 44}, 16));
        // arcMoveTo starts a new subpath, so no line joins the arc to the circle. Qt measures
        // angles counter-clockwise from the right; 200 to 340 degrees passes through the bottom
        // and gives horns that open upwards.
        lines.arcMoveTo(QRectF(30, 0, 40, 30), 200);
        lines.arcTo(QRectF(30, 0, 40, 30), 200, 140);
        // The stem starts at the circle's lower edge, 44 + 16 = 60. Venus and Earth are joined in
        // the same way, so moving or resizing a circle means moving its stem too.
        lines.addPath(Line({50, 60}, {50, 96}));
        lines.addPath(Line({36, 80}, {64, 80}));
        return StrokeOf(lines, 8);
    case U'\u2640': // Venus
        lines.addPath(Circle({50, 34}, 24));
        lines.addPath(Line({50, 58}, {50, 96}));
        lines.addPath(Line({32, 78}, {68, 78}));
        return StrokeOf(lines, 8);
    case U'\u2642': // Mars
        lines.addPath(Circle({40, 60}, 26));
        lines.addPath(Line({58, 42}, {90, 10}));
        lines.addPath(Polygon({{64, 10}, {90, 10}, {90, 36}}, false));
        return StrokeOf(lines, 8);
    case U'\u2643': // Jupiter
        lines.moveTo(22, 30);
        lines.cubicTo(22, 6, 62, 6, 52, 34);
        lines.lineTo(26, 68);
        lines.lineTo(88, 68);
        lines.addPath(Line({70, 20}, {70, 94}));
        return StrokeOf(lines, 8);
    case U'\u2644': // Saturn
        lines.addPath(Line({36, 6}, {36, 70}));
        lines.addPath(Line({18, 24}, {54, 24}));
        lines.moveTo(36, 56);
        lines.cubicTo(44, 34, 80, 36, 72, 64);
        lines.cubicTo(66, 82, 60, 92, 80, 94);
        return StrokeOf(lines, 8);
    case U'\u2641': // Earth
        lines.addPath(Circle({50, 62}, 30));
        lines.addPath(Line({50, 32}, {50, 4}));
        lines.addPath(Line({34, 16}, {66, 16}));
        return StrokeOf(lines, 8);
    default:
        // An empty path means that no form is known; DrawSymbol turns it into an exception.
        return {};
    }
}

// Builds the figure from scratch. Line figures are collected in `lines` and turned into a shape by
// StrokeOf, while solid ones are returned as filled outlines. The code point matters for Glyph
// alone.
QPainterPath BuildSymbolShape(SymbolKind kind, char32_t codePoint) {
    using K = SymbolKind;
    const QPainterPath fire = Polygon({{50, 6}, {94, 86}, {6, 86}});
    const QPainterPath water = Polygon({{6, 14}, {94, 14}, {50, 94}});
    QPainterPath lines;
    switch (kind) {
    case K::Glyph:
        return PlanetShape(codePoint);
    case K::FireTriangle:
        return StrokeOf(fire, 8);
    case K::WaterTriangle:
        return StrokeOf(water, 8);
    case K::AirTriangle:
        lines.addPath(fire);
        // The triangle's sides are about 20 units from the box edge at this height, so the bar
        // sticks out some 6 units on both sides. The earth triangle mirrors this at y 40.
        lines.addPath(Line({14, 60}, {86, 60}));
        return StrokeOf(lines, 8);
    case K::EarthTriangle:
        lines.addPath(water);
        lines.addPath(Line({14, 40}, {86, 40}));
        return StrokeOf(lines, 8);
    case K::SpiritWheel:
        lines.addPath(Circle({50, 50}, 42));
        lines.addPath(Circle({50, 50}, 8));
        for (int i = 0; i < 8; ++i) {
            const qreal angle = i * std::numbers::pi / 4;
            lines.addPath(Line({50 + 8 * std::cos(angle), 50 + 8 * std::sin(angle)},
                               {50 + 42 * std::cos(angle), 50 + 42 * std::sin(angle)}));
        }
        return StrokeOf(lines, 7);
    case K::Spiral: {
        QPainterPath spiral;
        // 240 steps over three turns are 4.5 degrees each, short enough to look round. The radius
        // grows from 3 to 44, about 13.7 a turn, which leaves a gap of about 7 between strokes 6.5
        // wide.
        const int steps = 240;
        for (int i = 0; i <= steps; ++i) {
            const qreal t = static_cast<qreal>(i) / steps;
            const qreal angle = t * 3 * 2 * std::numbers::pi;
            const QPointF p(50 + (3 + 41 * t) * std::cos(angle), 50 + (3 + 41 * t) * std::sin(angle));
            if (i == 0)
                spiral.moveTo(p);
            else
                spiral.lineTo(p);
        }
        return StrokeOf(spiral, 6.5);
    }
    case K::ZodiacRing: {
        lines.addPath(Circle({50, 50}, 44));
        lines.addPath(Circle({50, 50}, 28));
        for (int i = 0; i < 12; ++i) {
            const qreal angle = i * std::numbers::pi / 6;
            lines.addPath(Line({50 + 28 * std::cos(angle), 50 + 28 * std::sin(angle)},
                               {50 + 44 * std::cos(angle), 50 + 44 * std::sin(angle)}));
        }
        QPainterPath shape = StrokeOf(lines, 5);
        for (int i = 0; i < 12; ++i) {
            // The half step puts the dots in the middle of the twelve fields. They are added after
            // the stroking so that they stay solid.
            const qreal angle = (i + 0.5) * std::numbers::pi / 6;
            shape = shape.united(Circle({50 + 36 * std::cos(angle), 50 + 36 * std::sin(angle)}, 3.2));
        }
        QPainterPath centre;
        for (int i = 0; i < 12; ++i) {
            const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 6;
            // Radii alternate between 16 and 6, so the twelve corners form a star with six points,
            // the first one upwards.
            const qreal radius = (i % 2 == 0) ? 16 : 6;
            const QPointF p(50 + radius * std::cos(angle), 50 + radius * std::sin(angle));
            if (i == 0)
                centre.moveTo(p);
            else
                centre.lineTo(p);
        }
        centre.closeSubpath();
        return shape.united(centre);
    }
    case K::QuarteredCircle:
        lines.addPath(Circle({50, 50}, 42));
        // The ends lie on the circle: 50 - 42 / sqrt(2) is 20.3. They have to be recomputed if the
        // radius changes.
        lines.addPath(Line({20.3, 20.3}, {79.7, 79.7}));
        lines.addPath(Line({79.7, 20.3}, {20.3, 79.7}));
        return StrokeOf(lines, 6);
    case K::Wand: {
        QPainterPath shape = StrokeOf(Line({30, 92}, {68, 14}), 12);
        shape = shape.united(Circle({70, 11}, 9));
        QPainterPath leaf;
        // The leaf is centred on the origin. The transform below, applied from its last call to
        // its first, lifts it by 12, turns it and moves it to the stem, so it swings about a point
        // near its lower end.
        leaf.addEllipse(QRectF(-4, -10, 8, 20));
        for (const auto& [x, y, turn] :
             {std::tuple{46.0, 52.0, 45.0}, {62.0, 38.0, -35.0}, {40.0, 74.0, -40.0}}) {
            QTransform place;
            place.translate(x, y);
            place.rotate(turn);
            place.translate(0, -12);
            shape = shape.united(place.map(leaf));
        }
        return shape;
    }
    case K::Cup: {
        QPainterPath cup;
        cup.moveTo(16, 10);
        cup.lineTo(84, 10);
        cup.cubicTo(84, 42, 70, 58, 56, 60);
        cup.lineTo(56, 80);
        cup.lineTo(76, 86);
        cup.lineTo(76, 94);
        cup.lineTo(24, 94);
        cup.lineTo(24, 86);
        cup.lineTo(44, 80);
        cup.lineTo(44, 60);
        cup.cubicTo(30, 58, 16, 42, 16, 10);
        cup.closeSubpath();
        return cup;
    }
    case K::Sword: {
        // Blade, guard and grip share their edges at y 66 and 75, and the pommel overlaps the
        // grip. Moving one part alone would open a gap.
        QPainterPath sword = Polygon({{50, 2}, {57, 14}, {57, 66}, {43, 66}, {43, 14}});
        sword = sword.united(Polygon({{22, 66}, {78, 66}, {78, 75}, {22, 75}}));
        sword = sword.united(Polygon({{45, 75}, {55, 75}, {55, 90}, {45, 90}}));
        return sword.united(Circle({50, 93}, 6));
    }
    case K::Pentacle:
        lines.addPath(Circle({50, 50}, 44));
        // Star is centred on y 52; the shift by -2 makes it concentric with the ring.
        lines.addPath(Star(5, 2, 38).translated(0, -2));
        return StrokeOf(lines, 5.5);
    case K::Pentagram:
        return StrokeOf(Star(5, 2, 46), 6.5);
    case K::Hexagram:
        // Two triangles mirrored about y 50, because Star cannot draw a six-pointed star in one
        // stroke.
        lines.addPath(Polygon({{50, 4}, {90, 73}, {10, 73}}));
        lines.addPath(Polygon({{50, 96}, {10, 27}, {90, 27}}));
        return StrokeOf(lines, 6.5);
    }
    return {};
}

} // namespace

QPainterPath DrawnSymbolShape(SymbolKind kind, char32_t codePoint) {
    // The path unions are slow and the misc discs draw the same figures again and again.
    static std::map<std::pair<SymbolKind, char32_t>, QPainterPath> shapes;
    const auto key = std::make_pair(kind, codePoint);
    // The key includes the code point, since glyph symbols share one kind. Empty results are
    // stored as well, so an unknown glyph is not built again.
    auto found = shapes.find(key);
    if (found == shapes.end())
        found = shapes.emplace(key, BuildSymbolShape(kind, codePoint)).first;
    return found->second;
}

void DrawSymbol(QPainter& painter, const SymbolEntry& symbol, const QRectF& box, const QBrush& fill) {
    QPainterPath shape;
    if (symbol.kind == SymbolKind::Glyph) {
        const QFont font = SymbolFont(80);
        if (FontHasGlyph(font, symbol.codePoint))
            shape = TextPath(font, QString::fromUcs4(&symbol.codePoint, 1));
        else
            shape = DrawnSymbolShape(symbol.kind, symbol.codePoint);
        // Catches both a missing drawn form and an empty outline from the font, so a symbol does
        // not silently come out blank.
        if (shape.isEmpty())
            throw std::runtime_error("DejaVu Sans has no glyph for " + symbol.name +
                                     " and no drawn form exists");
    } else {
        shape = DrawnSymbolShape(symbol.kind, symbol.codePoint);
    }
    // Fitting comes before outlining, so the outline has the same width for every symbol, whatever
    // units its shape was built in.
    shape = FitInto(shape, box);
    // The quarters are painted before the gold lines, which then cover the seams between the
    // colours.
    if (symbol.kind == SymbolKind::QuarteredCircle) {
        // The four colours of the sphere of the elements: citrine above, olive right, russet left, black
        // below.
        const QRectF disc = shape.boundingRect();
        const QPointF c = disc.center();
        const qreal r = disc.width() / 2;
        // Slices run counter-clockwise from the top: top, left, bottom, right.
        const QColor quarters[4] = {QColor(0xE4D00A), QColor(0x80461B), QColor(0x101010), QColor(0x808000)};
        for (int q = 0; q < 4; ++q) {
            QPainterPath slice;
            // Starting at the centre makes each slice a full wedge; arcTo adds the straight side
            // itself.
            slice.moveTo(c);
            slice.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 45 + 90 * q, 90);
            slice.closeSubpath();
            painter.fillPath(slice, quarters[q]);
        }
    }
    FillOutlined(painter, shape, fill, kInkOutline, kOutline);
}

QImage PaintHebrewLetter(const LetterEntry& letter, int scale) {
    return PaintKeyed(50, 50, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape = TextPath(SymbolFont(44), QString::fromUcs4(&letter.codePoint, 1));
        shape = FitInto(shape, QRectF(6, 5, 38, 40), 1.0);
        // The gold spans the fitted letter, so small and large letters both show the whole
        // gradient.
        FillOutlined(painter, shape, GoldBrush(shape.boundingRect()), kInkOutline, kOutline);
    });
}

QImage PaintHebrewWord(const WordEntry& word, int scale) {
    return PaintKeyed(120, 40, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape = TextPath(SymbolFont(28), QString::fromUtf8(word.hebrew.c_str()));
        const QRectF bounds = shape.boundingRect();
        // Words are only ever shrunk. One measuring 124 x 30 gets min(1, 0.75, 1.1) = 0.75 and
        // becomes 93 x 22.5.
        const qreal fit = std::min({1.0, 93.0 / bounds.width(), 33.0 / bounds.height()});
        QTransform place;
        // Calls apply from the last to the first: the word's left edge and vertical middle go to
        // the origin, then it is scaled, then placed at (3.5, 20). Words thus start at the same x
        // and end by 96.5, leaving the rest of the 120 pixels free.
        place.translate(3.5, 20);
        place.scale(fit, fit);
        place.translate(-bounds.left(), -bounds.center().y());
        shape = place.map(shape);
        FillOutlined(painter, shape, GoldBrush(shape.boundingRect()), kInkOutline, kOutline);
    });
}

QImage PaintSymbol(const SymbolEntry& symbol, int scale) {
    return PaintKeyed(50, 50, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box(6, 6, 38, 38);
        // The gold spans the box and not the shape, unlike the letters, so a given height has the
        // same tone in all symbols.
        DrawSymbol(painter, symbol, box, GoldBrush(box));
    });
}

} // namespace assetgen
