#pragma once
// The tree as a test reads it: its elements or its marks painted afresh on a transparent picture,
// and a pixel read as the game's colour (no colour where nothing was drawn).

#include "gui/Pictures.h"
#include "gui/QtText.h"
#include "tree/SimpleTree.h"

#include <QImage>
#include <QPainter>

namespace testing_support {

/// The elements as drawn so far, on a transparent picture of `size`.
inline QImage ElementsOf(const SimpleTree& tree, QSize size) {
    QImage picture = gui::MakeSurface(size.width(), size.height(), 0);
    QPainter painter(&picture);
    tree.PaintElements(painter);
    return picture;
}

/// The marks as laid now, on a transparent picture of `size`.
inline QImage MarksOf(const SimpleTree& tree, QSize size) {
    QImage picture = gui::MakeSurface(size.width(), size.height(), 0);
    QPainter painter(&picture);
    tree.PaintMarks(painter, picture.rect());
    return picture;
}

/// The colour at (x, y); QColor() outside the picture and where it is transparent.
inline QColor PixelOf(const QImage& picture, int x, int y) {
    if (!picture.valid(x, y) || qAlpha(picture.pixel(x, y)) == 0)
        return QColor();
    const QRgb pixel = picture.pixel(x, y);
    return QColor(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

} // namespace testing_support
