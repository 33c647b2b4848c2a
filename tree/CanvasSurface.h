#pragma once
// The tree's surface on a canvas: it paints the canvas's image and tells the canvas.

#include "platform/TCanvas.h"
#include "tree/SimpleTree.h"

inline TreeSurface TreeSurfaceOf(TCanvas* canvas) {
    if (!canvas)
        return {};
    return {canvas->Target(), [canvas](const QRect& area) { canvas->Touched(area); }};
}
