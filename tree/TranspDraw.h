#pragma once
// The panel compositor. Paint boxes have no background of their own, so the background under
// each one is kept in a slot; a display is painted by copying the slot's background into the
// work bitmap, drawing text and pictures there, and copying the result onto the paint box in
// one piece. Slots also save and put back small areas under moving pictures. Every copy is a
// plain rectangle copy; text is transparent because it is drawn with a clear brush.

#include "platform/TBitmap.h"
#include "platform/TPaintBox.h"

#include <memory>

/// No slot: the result when there is none, and in SaveWork the value that asks for a default.
constexpr int NoSlot = -9999;

/// A saved rectangle of a canvas.
struct SlotRecord {
    int x = 0; ///< top-left corner on the target canvas
    int y = 0;
    int width = 0;
    int height = 0;
    bool free = true;
    TCanvas* target = nullptr;      ///< where the rectangle belongs; not owned
    std::unique_ptr<TBitmap> saved; ///< width x height copy, while the slot is in use
};

class TranspDraw {
public:
    /// Slots 0 .. SlotCount - 1 are handed out.
    static constexpr int SlotCount = 10;
    /// The round-robin cursor of the slot search, shared by every compositor.
    static int nextSlot;

    /// All slots free; the work bitmap is 500 x 500 with a clear brush, "Arial" in yellow.
    TranspDraw();
    /// Releases every slot; the target canvases are not touched.
    ~TranspDraw();
    TranspDraw(const TranspDraw&) = delete;
    TranspDraw& operator=(const TranspDraw&) = delete;

    /// A free slot, searching from nextSlot on (which stays on the slot found), or NoSlot when
    /// all ten are in use. A released slot comes back only when the cursor reaches it again.
    int FindFreeSlot();
    /// Saves the rectangle of `canvas` into `slot` (free or in use: an old copy is dropped) and
    /// binds the slot to `canvas` at (x, y); returns the slot, or NoSlot outside 0 .. 9.
    int SaveCanvasInto(int slot, TCanvas* canvas, int x, int y, int w, int h);
    /// SaveCanvasInto on a free slot; NoSlot, creating nothing, when none is free.
    int SaveCanvas(TCanvas* canvas, int x, int y, int w, int h);
    /// SaveCanvas on the box's canvas; w = 0 means up to the box's right edge, h = 0 up to its
    /// bottom.
    int SavePaintBox(TPaintBox* box, int x, int y, int w, int h);
    /// Saves the rectangle of the work bitmap into a free slot bound to the box's canvas at
    /// (x, y). Each NoSlot argument takes its default: 0, 0, the box's width and height.
    int SaveWork(TPaintBox* box, int x, int y, int w, int h);
    /// Copies the part of `image` (the window's client area) under the box into the work
    /// bitmap at its origin, growing the work bitmap to the box's size when the box is wider or
    /// higher than 500, then SaveWork of the whole box.
    int SaveBackground(TBitmap* image, TPaintBox* box);
    /// The same for the rectangle (x, y, w, h) of the box, kept at (x, y) in the work bitmap;
    /// never resizes.
    int SaveBackgroundPart(TBitmap* image, int x, int y, int w, int h, TPaintBox* box);
    /// Copies the slot's saved rectangle to the work bitmap's origin and makes it the current
    /// slot; NoSlot (current slot unchanged) for a free slot or one outside 0 .. 9.
    int LoadSlot(int slot);
    /// Copies the work bitmap's rectangle of the current slot onto the slot's place on its
    /// target; NoSlot when the current slot is free or none.
    int FlushWork();
    /// FlushWork when `slot` is the current slot, else -1 and nothing is drawn.
    int FlushWorkIf(int slot);
    /// Copies the saved rectangle straight back onto its place; NoSlot for a free or unknown
    /// slot.
    int PutSlotBack(int slot);
    /// Frees a slot in use and drops its copy; anything else does nothing.
    void ReleaseSlot(int slot);
    void ReleaseAllSlots();

    /// The work bitmap, on which displays draw between LoadSlot and FlushWork, with slot
    /// coordinates (its origin stands for the slot's corner).
    TBitmap* WorkBitmap() { return workBitmap.get(); }
    TCanvas* WorkCanvas() { return workBitmap->Canvas(); }
    int CurrentSlot() const { return currentSlot; }
    /// Slot record `slot` (0 .. SlotCount - 1), for inspection.
    const SlotRecord& Slot(int slot) const;

private:
    bool InUse(int slot) const;
    int SaveInto(int slot, TCanvas* source, TCanvas* target, int x, int y, int w, int h);

    int currentSlot = NoSlot;
    std::unique_ptr<TBitmap> workBitmap;
    SlotRecord slotRecords[SlotCount];
};
