/*
 * Moves rectangles of pixels between canvases by way of ten saved copies and one work bitmap. The
 * saving methods fill in their defaults, take a free slot and meet in SaveInto, which records both
 * the pixels and the place they go back to. To paint, LoadSlot comes first, because it picks the
 * slot whose place and size FlushWork uses; PutSlotBack needs no such step. The slot records
 * belong to each object, but the search cursor is shared between objects.
 */
#include "tree/TranspDraw.h"

#include <cassert>

int TranspDraw::nextSlot = 0;

namespace {

constexpr int kWorkSize = 500;

} // namespace

TranspDraw::TranspDraw() : workBitmap(std::make_unique<TBitmap>()) {
    workBitmap->SetSize(kWorkSize, kWorkSize);
    TCanvas* canvas = workBitmap->Canvas();
    canvas->Brush.Style = bsClear;
    canvas->Font.Name = "Arial";
    canvas->Font.Color = clYellow;
}

TranspDraw::~TranspDraw() {
    ReleaseAllSlots();
}

const SlotRecord& TranspDraw::Slot(int slot) const {
    assert(slot >= 0 && slot < SlotCount && "TranspDraw::Slot: slot number out of range");
    return slotRecords[slot];
}

// The range test comes first, so NoSlot (-9999) is never used as an index.
bool TranspDraw::InUse(int slot) const {
    return slot >= 0 && slot < SlotCount && !slotRecords[slot].free;
}

// Finding a slot does not mark it used; SaveInto does that. Two calls with no save between them
// return the same slot.
int TranspDraw::FindFreeSlot() {
    if (nextSlot < 0 || nextSlot >= SlotCount)
        nextSlot = 0;
    int tries = 0;
    for (;;) {
        if (slotRecords[nextSlot].free)
            return nextSlot;
        // Gives up after ten probes. Starting at 3, it looks at 3 .. 9, then 0 .. 2, and leaves
        // the cursor on 2.
        if (++tries > SlotCount - 1)
            return NoSlot;
        nextSlot = (nextSlot + 1) % SlotCount;
    }
}

int TranspDraw::SaveInto(int slot, TCanvas* source, TCanvas* target, int x, int y, int w, int h) {
    SlotRecord& record = slotRecords[slot];
    record.saved.reset();
    record.x = x;
    record.y = y;
    record.width = w;
    record.height = h;
    // Only the pointer is kept, so the target must outlive the slot's use by FlushWork and
    // PutSlotBack.
    record.target = target;
    record.free = false;
    record.saved = std::make_unique<TBitmap>();
    record.saved->SetSize(w, h);
    record.saved->Canvas()->CopyMode = cmSrcCopy;
    record.saved->Canvas()->CopyRect(Rect(0, 0, w, h), source, Rect(x, y, x + w, y + h));
    return slot;
}

int TranspDraw::SaveCanvasInto(int slot, TCanvas* canvas, int x, int y, int w, int h) {
    if (slot < 0 || slot >= SlotCount || !canvas)
        return NoSlot;
    return SaveInto(slot, canvas, canvas, x, y, w, h);
}

int TranspDraw::SaveCanvas(TCanvas* canvas, int x, int y, int w, int h) {
    const int slot = FindFreeSlot();
    if (slot == NoSlot)
        return NoSlot;
    return SaveCanvasInto(slot, canvas, x, y, w, h);
}

int TranspDraw::SavePaintBox(TPaintBox* box, int x, int y, int w, int h) {
    if (!box)
        return NoSlot;
    // With a box 300 wide and x = 40, w becomes 260.
    if (w == 0)
        w = box->Width() - x;
    if (h == 0)
        h = box->Height() - y;
    return SaveCanvas(box->Canvas(), x, y, w, h);
}

int TranspDraw::SaveWork(TPaintBox* box, int x, int y, int w, int h) {
    if (!box)
        return NoSlot;
    if (x == NoSlot)
        x = 0;
    if (y == NoSlot)
        y = 0;
    if (w == NoSlot)
        w = box->Width();
    if (h == NoSlot)
        h = box->Height();
    const int slot = FindFreeSlot();
    if (slot == NoSlot)
        return NoSlot;
    // Calls SaveInto directly because the pixels come from the work bitmap but belong on the box,
    // while SaveCanvasInto uses one canvas for both.
    return SaveInto(slot, workBitmap->Canvas(), box->Canvas(), x, y, w, h);
}

int TranspDraw::SaveBackground(TBitmap* image, TPaintBox* box) {
    if (!image || !box)
        return NoSlot;
    const int left = box->Left();
    const int top = box->Top();
    const int w = box->Width();
    const int h = box->Height();
    if (w > kWorkSize || h > kWorkSize)
        workBitmap->SetSize(w, h);
    // The box's position picks the part of the image: a 200 x 50 box at (120, 80) reads (120, 80)
    // to (320, 130).
    workBitmap->Canvas()->CopyRect(Rect(0, 0, w, h), image->Canvas(), Rect(left, top, left + w, top + h));
    return SaveWork(box, 0, 0, w, h);
}

int TranspDraw::SaveBackgroundPart(TBitmap* image, int x, int y, int w, int h, TPaintBox* box) {
    if (!image || !box)
        return NoSlot;
    const int left = box->Left() + x;
    const int top = box->Top() + y;
    // The work bitmap gets the part at (x, y) because SaveWork reads it from there. With the box's
    // left at 100 and x = 20, column 120 of the image lands in column 20.
    workBitmap->Canvas()->CopyRect(Rect(x, y, x + w, y + h), image->Canvas(),
                                   Rect(left, top, left + w, top + h));
    return SaveWork(box, x, y, w, h);
}

int TranspDraw::LoadSlot(int slot) {
    if (!InUse(slot))
        return NoSlot;
    currentSlot = slot;
    const SlotRecord& record = slotRecords[slot];
    // Overwrites whatever was drawn in this area, so drawing must follow the load.
    workBitmap->Canvas()->CopyRect(Rect(0, 0, record.width, record.height), record.saved->Canvas(),
                                   Rect(0, 0, record.width, record.height));
    return 0;
}

int TranspDraw::FlushWork() {
    // The current slot may have been released since it was loaded, so it is tested again here.
    if (!InUse(currentSlot))
        return NoSlot;
    const SlotRecord& record = slotRecords[currentSlot];
    record.target->CopyRect(Rect(record.x, record.y, record.x + record.width, record.y + record.height),
                            workBitmap->Canvas(), Rect(0, 0, record.width, record.height));
    return 0;
}

int TranspDraw::FlushWorkIf(int slot) {
    if (slot != currentSlot)
        return -1;
    return FlushWork();
}

int TranspDraw::PutSlotBack(int slot) {
    if (!InUse(slot))
        return NoSlot;
    const SlotRecord& record = slotRecords[slot];
    record.target->CopyRect(Rect(record.x, record.y, record.x + record.width, record.y + record.height),
                            record.saved->Canvas(), Rect(0, 0, record.width, record.height));
    return 0;
}

void TranspDraw::ReleaseSlot(int slot) {
    if (!InUse(slot))
        return;
    slotRecords[slot].free = true;
    slotRecords[slot].saved.reset();
}

void TranspDraw::ReleaseAllSlots() {
    for (int slot = 0; slot < SlotCount; ++slot)
        ReleaseSlot(slot);
}
