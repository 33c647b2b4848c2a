#pragma once
// The tree kept on a canvas and its overlay: each change is painted there again.

#include "platform/TCanvas.h"
#include "tree/SimpleTree.h"

#include <QPainter>

/// From now on `canvas` shows the tree's elements and `overlay` (when not null) its marks. An
/// element drawn is painted whole over what the canvas holds, as the classic canvas drew it (all
/// of them after DrawAll); a change of the marks clears their area and lays them there again.
/// Both canvases must outlive the tree's callbacks.
inline void ShowOnCanvases(SimpleTree& tree, TCanvas* canvas, TCanvas* overlay) {
    tree.drawnOnTop = [&tree, canvas](int element) {
        QImage* image = canvas ? canvas->Target() : nullptr;
        if (!image || image->isNull())
            return;
        // Whole, without a clip: a clip moves the edges of the wide lines it cuts.
        QPainter painter(image);
        if (element == NoElement)
            tree.PaintElements(painter);
        else
            tree.PaintElement(painter, element);
    };
    tree.changed = [canvas](const QRect& area) {
        if (canvas)
            canvas->Touched(area);
    };
    tree.marksChanged = nullptr;
    if (!overlay)
        return;
    tree.marksChanged = [&tree, overlay](const QRect& area) {
        QImage* image = overlay->Target();
        const QRect clipped = image ? area.intersected(image->rect()) : QRect();
        if (clipped.isEmpty())
            return;
        {
            QPainter painter(image);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.fillRect(clipped, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            tree.PaintMarks(painter, clipped);
        }
        overlay->Touched(clipped);
    };
}
