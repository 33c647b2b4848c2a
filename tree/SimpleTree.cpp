#include "tree/SimpleTree.h"

#include "data/ElementNames.h"
#include "platform/Sleep.h"

#include <algorithm>
#include <cassert>
#include <cmath>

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

TColor PathColour(int state) {
    switch (state) {
    case StateTrue:
        return clRed;
    case StateFalse:
        return clBlack;
    case StateHigh:
        return clBlue;
    default:
        return clWhite;
    }
}

bool Between(int value, int a, int b) {
    return std::min(a, b) <= value && value <= std::max(a, b);
}

} // namespace

SimpleTree::SimpleTree(TCanvas* canvas, TImageList* colourImages, int anchorX, int anchorY)
    : canvas(canvas), colourImages(colourImages), anchorX(anchorX), anchorY(anchorY) {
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
    canvas->Pen.Color = clWhite;
    canvas->Pen.Width = 2;
    for (int n = 1; n <= ElementCount; ++n)
        DrawElement(n, StateStored);
}

void SimpleTree::DrawElement(int element, int state) {
    if (!Valid(element))
        return;
    const TreeElement& e = elements[element];
    if (state == StateStored)
        state = e.state;
    if (element > 10) {
        canvas->Pen.Color = PathColour(state);
        canvas->MoveTo(e.x1, e.y1);
        canvas->LineTo(e.x2, e.y2);
        return;
    }
    TImageList* list = colourImages;
    int index = element + 30;
    if (state == StateTrue || state == StateFalse || state == StateHigh) {
        if (!useMono) {
            // True 1 .. 10, False 11 .. 20, High 21 .. 30 (Virgin 31 .. 40 above).
            index = element + 10 * (state - StateTrue);
        } else if (state == StateTrue && useMisc) {
            list = miscImages;
            index = element;
        } else {
            list = monoImages;
            index = state;
        }
    }
    if (list)
        list->Draw(canvas, e.x1, e.y1, index);
}

void SimpleTree::SetState(int element, int state) {
    if (!Valid(element) || state < StateVirgin || state > StateHigh)
        return;
    elements[element].state = state;
    DrawElement(element, state);
}

void SimpleTree::ClearStates() {
    for (int n = 1; n <= ElementCount; ++n)
        elements[n].state = StateVirgin;
}

void SimpleTree::FlashPair(int first, int second) {
    if (!Valid(first) && !Valid(second))
        return;
    DrawElement(first, StateTrue);
    DrawElement(second, StateTrue);
    Sleep(kFlashMilliseconds);
    DrawElement(first, StateStored);
    DrawElement(second, StateStored);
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
