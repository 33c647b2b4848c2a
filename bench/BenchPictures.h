#pragma once
// Picture lists for the benchmarks: each picture a framed square of a colour of its own, its
// border in the mask colour, as the game's pictures leave their corners out.

#include "gui/Pictures.h"
#include "gui/QtText.h"
#include "tree/PictureList.h"

#include <QPainter>

#include <functional>

/// Fills `list` with `count` pictures of width x height: a border of `border` pixels in fuchsia
/// (the mask colour) round a rectangle of colour(i).
inline void FillFramedList(PictureList& list, int width, int height, int count, int border,
                           const std::function<QColor(int i)>& colour) {
    list.SetSize(width, height);
    QImage picture = gui::MakeSurface(width, height, 0);
    for (int i = 0; i < count; ++i) {
        picture.fill(QColor(QColor(Qt::magenta)));
        QPainter painter(&picture);
        painter.fillRect(QRect(border, border, width - 2 * border, height - 2 * border), colour(i));
        painter.end();
        list.AddMasked(picture, QColor(Qt::magenta));
    }
}
