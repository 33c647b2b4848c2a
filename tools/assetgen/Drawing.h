#pragma once
// What every painter of the generator shares: fixed fonts, the key colour and the conversion of
// an anti-aliased painting into a keyed picture, and small path helpers.

#include <functional>

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QString>

class QPainter;

namespace assetgen {

/// The colour that marks the transparent pixels of every keyed picture. No drawing uses it.
inline constexpr QRgb kKeyColour = 0xFFFF00FF;

/// A drawn pixel never comes within this distance (largest channel difference) of the key colour,
/// so a loader that keys out near matches cannot punch holes into a drawing.
inline constexpr int kKeyGuard = 40;

/// The dark night blue the keyed pictures are composited onto: the colour of the backgrounds they
/// sit on, so their anti-aliased edges blend the way they will be seen.
inline constexpr QRgb kNightBlue = 0xFF0B1230;

/// Whether a colour is within kKeyGuard of the key colour without being it.
bool NearKey(QRgb colour);

/// A transparent ARGB canvas to paint a picture of width x height logical pixels on, with `scale`
/// device pixels to each logical pixel: a painter on it draws in logical pixels, so one painting
/// serves every size and a picture at twice the size is drawn afresh, never enlarged.
QImage NewCanvas(int width, int height, int scale);

/// Turns a painted canvas into a keyed picture: pixels less than half covered become exactly the
/// key colour, every other pixel its colour composited over `matte` (never toward the key colour)
/// and moved out of the key colour's neighbourhood when it came near it. The result is opaque RGB.
QImage ApplyKey(const QImage& painted, QRgb matte = kNightBlue);

/// Keys `painted`, a canvas at twice the size of the keyed picture `keyed`, so that its
/// transparent places are those of `keyed`, scaled: where `keyed` is drawn, or transparent, all
/// around a pixel (the pixel and its eight neighbours; outside the picture counts as
/// transparent) the twice-sized pixels under it are too, whatever their own coverage; along the
/// edges of `keyed` they are keyed as ApplyKey keys them. Drawn pixels take their colour as
/// ApplyKey gives it.
QImage ApplyKeyLike(const QImage& painted, const QImage& keyed, QRgb matte = kNightBlue);

/// A keyed picture of width x height logical pixels with `scale` (1 or 2) device pixels to the
/// logical pixel: `draw` paints it in logical pixels on a fresh canvas (NewCanvas) and the
/// canvas is keyed. At scale 2 `draw` paints the picture at scale 1 too, and the twice-sized one
/// is keyed like it (ApplyKeyLike): the finer painting sharpens the picture's edges, but opens no
/// gap that scale 1 closes (outlines a fraction of a pixel apart) and shows no hairline where
/// scale 1 shows none.
QImage PaintKeyed(int width, int height, int scale, const std::function<void(QPainter&)>& draw);

/// Fills a frame one logical pixel wide just inside `area`. An aliased one-pixel pen would be
/// centred on its line, and at two device pixels to the logical pixel fall half a pixel outside.
void FillFrame(QPainter& painter, const QRect& area, const QColor& colour);

/// Liberation Sans at a pixel size; no fallback to other fonts.
QFont LatinFont(int pixelSize, bool bold = false);

/// DejaVu Sans at a pixel size (Hebrew, astrological glyphs); no fallback to other fonts.
QFont SymbolFont(int pixelSize);

/// Throws std::runtime_error when a fixed font is not installed: the artwork would silently
/// change with whatever font the system substitutes.
void RequireFonts();

/// Whether the font itself has a glyph for the character.
bool FontHasGlyph(const QFont& font, char32_t character);

/// The outline of a text laid out from the origin (baseline at y = 0); right-to-left scripts
/// come out in visual order.
QPainterPath TextPath(const QFont& font, const QString& text);

/// The path moved and scaled (keeping its proportions) so that its bounds are centred in `box`
/// and fill it as far as the narrower side allows, but never scaled up by more than `maxScale`.
QPainterPath FitInto(const QPainterPath& path, const QRectF& box, qreal maxScale = 1e6);

/// The filled outline of a stroke of the given width along a path (round joins and caps).
QPainterPath StrokeOf(const QPainterPath& path, qreal width);

/// Fills a path in `fill` after stroking it with a dark outline of the given width, so the shape
/// reads on light and dark ground alike.
void FillOutlined(QPainter& painter, const QPainterPath& path, const QBrush& fill, QColor outline,
                  qreal outlineWidth);

/// A vertical gold gradient over the rectangle: light at the top, deep gold at the bottom.
QBrush GoldBrush(const QRectF& over, qreal brightness = 1.0);

/// Scales a colour's brightness (1 = unchanged), keeping its alpha.
QColor Shade(QColor colour, qreal factor);

/// A small deterministic random generator (xorshift), for starfields, flecks and noise.
class Scatter {
public:
    explicit Scatter(unsigned seed) : state_(seed ? seed : 0x9E3779B9u) {}
    unsigned Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    /// Uniform in [0, 1).
    double Unit() { return (Next() >> 8) / 16777216.0; }

private:
    unsigned state_;
};

} // namespace assetgen
