/*
 * Paints three gold ornaments, each as a drawing function handed to PaintKeyed, which runs it on a
 * transparent canvas and turns the result into a keyed picture. At scale 2 the function runs
 * twice, so it must paint the same thing each time. Whatever it leaves unpainted ends up in the
 * key colour.
 */
#include "tools/assetgen/Decor.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "tools/assetgen/Drawing.h"

namespace assetgen {

namespace {

const QColor kDeepGold(0x7A, 0x50, 0x10);

// Runs dark, bright, dark from left to right, like light on a rounded metal bar.
QBrush RailBrush(qreal left, qreal right) {
    QLinearGradient metal(QPointF(left, 0), QPointF(right, 0));
    metal.setColorAt(0.0, QColor(0x9A, 0x68, 0x18));
    metal.setColorAt(0.45, QColor(0xFF, 0xE6, 0x90));
    metal.setColorAt(1.0, QColor(0xA8, 0x74, 0x1C));
    return QBrush(metal);
}

} // namespace

QImage PaintCartouche(OrnamentSide side, int scale) {
    return PaintKeyed(330, 80, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);

        // The half-pixel position lets the 3 pixel pen end on whole pixels: 5.5 - 1.5 = 4.
        const QRectF plate(5.5, 3.5, 319, 73);
        QLinearGradient night(plate.topLeft(), plate.bottomLeft());
        night.setColorAt(0.0, QColor(0x16, 0x22, 0x52));
        night.setColorAt(1.0, QColor(0x07, 0x0C, 0x24));
        painter.setPen(QPen(GoldBrush(plate), 3.0));
        painter.setBrush(night);
        painter.drawRoundedRect(plate, 14, 14);

        painter.setPen(QPen(QColor(0xC8, 0x98, 0x38), 1.0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(plate.adjusted(5, 5, -5, -5), 10, 10);

        // The ornament: a gold lozenge on the frame, with a small bead either side of it.
        const qreal x = side == OrnamentSide::Left ? 6.5 : 323.5;
        QPainterPath lozenge;
        lozenge.moveTo(x, 26);
        lozenge.lineTo(x + 6, 40);
        lozenge.lineTo(x, 54);
        lozenge.lineTo(x - 6, 40);
        lozenge.closeSubpath();
        FillOutlined(painter, lozenge, GoldBrush(lozenge.boundingRect(), 1.05), kDeepGold, 0.8);
        painter.setPen(Qt::NoPen);
        // One gradient spans both beads, so the upper one comes out lighter than the lower.
        painter.setBrush(GoldBrush(QRectF(x - 3, 15, 6, 50)));
        painter.drawEllipse(QPointF(x, 20), 2.6, 2.6);
        painter.drawEllipse(QPointF(x, 60), 2.6, 2.6);
    });
}

QImage PaintBarFrame(int scale) {
    return PaintKeyed(20, 420, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath frame;
        frame.addRoundedRect(QRectF(0, 0, 17, 420), 4, 4);
        QPainterPath inside;
        inside.addRect(QRectF(4, 4, 9, 413));
        // Subtracting the opening leaves it unpainted, so it becomes key colour. The brightest
        // point of the gradient, x = 7.65, falls inside the opening and shows only on the top and
        // bottom pieces.
        painter.fillPath(frame.subtracted(inside), RailBrush(0, 17));
        painter.setRenderHint(QPainter::Antialiasing, false);
        // Covers columns 3 and 13 and rows 3 and 417, the pixels directly around the opening.
        FillFrame(painter, QRect(3, 3, 11, 415), kDeepGold);
        // Tenths of the bar, marked on the outside of the right rail.
        for (int k = 1; k < 10; ++k) {
            // Multiplies before dividing, as k / 10 alone would be 0. For k = 1 this gives 4 + 41
            // = 45, and the mark covers rows 44 and 45.
            const int y = 4 + 413 * k / 10;
            painter.fillRect(QRect(17, y - 1, 3, 2), QColor(0xF2, 0xC2, 0x4A));
        }
    });
}

QImage PaintCursor(int scale) {
    return PaintKeyed(18, 18, scale, [&](QPainter& painter) {
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.moveTo(2.5, 2.5);
        arrow.lineTo(16, 9);
        arrow.lineTo(2.5, 15.5);
        // Pulls the middle of the tail inwards, which makes the notch of the arrow.
        arrow.lineTo(6, 9);
        arrow.closeSubpath();
        FillOutlined(painter, arrow, GoldBrush(arrow.boundingRect(), 1.05), QColor(0x2A, 0x18, 0x04), 1.0);
    });
}

} // namespace assetgen
