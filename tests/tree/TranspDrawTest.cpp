// The panel compositor on a shown form: captured backgrounds, slots and the work bitmap.

#include "platform/FormFixture.h"

#include "tree/PictureList.h"
#include "tree/TranspDraw.h"

#include <QImage>

#include <vector>

namespace {

using testing_support::ColourAt;
using testing_support::GrabClient;
using testing_support::ProcessEvents;

/// Every background pixel tells where it is: red and green the position within 256, blue
/// which 256-pixel block.
TColor BackgroundAt(int x, int y) {
    // The form is 700 x 560, so both block numbers are at most 2 and blue tells every block apart:
    // 649,554 gives red 137, green 42 and blue 2 + 4 * 2 = 10.
    return RGB(x % 256, y % 256, x / 256 + 4 * (y / 256));
}

class TranspDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The cursor is static and outlives each test; without the reset the first slot handed out
        // would depend on the tests run before.
        TranspDraw::nextSlot = 0;
        form = std::make_unique<TForm>(nullptr);
        form->SetClientWidth(700);
        form->SetClientHeight(560);
        auto* background = new PictureView(form->ClientWidget());
        background->setGeometry(0, 0, 700, 560);
        QImage pattern(700, 560, QImage::Format_RGB32);
        for (int y = 0; y < 560; ++y)
            for (int x = 0; x < 700; ++x)
                pattern.setPixelColor(x, y, ToQColor(BackgroundAt(x, y)));
        background->SetImage(pattern);
        // A point in the panel is 88,2 further on in the form, and a point in the table 50,85
        // further on. The expected background colours below are worked out from these offsets.
        panel = Box(88, 2, 330, 80);
        table = Box(50, 85, 600, 470);
        form->Show();
        ProcessEvents();
        // Taken once the form is shown and before a test draws on a box, so the window bitmap
        // holds the clean pattern.
        form->PaintTo(&window);
    }

    TPaintBox* Box(int left, int top, int width, int height) {
        auto* box = new TPaintBox(form.get());
        box->SetParent(form.get());
        box->SetBounds(left, top, width, height);
        return box;
    }

    /// A canvas of its own for the slot bookkeeping tests.
    TCanvas* Scratch() {
        scratch.SetSize(50, 50);
        return scratch.Canvas();
    }

    // Destruction runs upwards from the last member: the compositor, whose slots point to the
    // boxes' canvases, goes before the form.
    std::unique_ptr<TForm> form;
    TPaintBox* panel = nullptr;
    TPaintBox* table = nullptr;
    TBitmap window;
    TBitmap scratch;
    TranspDraw panels;
};

TEST_F(TranspDrawTest, APanelIsComposedOnItsCapturedBackgroundAndReachesTheScreenInOnePiece) {
    // Red on the panel tells the two sources apart: had SaveBackground copied the panel instead of
    // the window bitmap, red would come back after the flush.
    panel->Canvas()->Brush.Color = clRed;
    panel->Canvas()->FillRect(Rect(0, 0, 330, 80));
    const int slot = panels.SaveBackground(&window, panel);
    ASSERT_EQ(slot, 0);
    const SlotRecord& record = panels.Slot(slot);
    EXPECT_EQ(record.target, panel->Canvas());
    // The slot's position is relative to its box, so a whole panel starts at 0,0 and not at 88,2.
    EXPECT_EQ(QRect(record.x, record.y, record.width, record.height), QRect(0, 0, 330, 80));

    // Loading puts the saved background into the work bitmap and makes the slot current; the
    // drawing that follows goes there until FlushWork copies it to the panel.
    ASSERT_EQ(panels.LoadSlot(slot), 0);
    TCanvas* work = panels.WorkCanvas();
    work->Font.SetSize(14);
    work->TextOut(40, 25, "Level Easy");
    PictureList pictures;
    pictures.SetSize(4, 4);
    TBitmap square;
    square.SetSize(4, 4);
    square.Canvas()->Brush.Color = clLime;
    square.Canvas()->FillRect(Rect(0, 0, 4, 4));
    // One pixel in the mask colour. With the picture drawn at 30,17 it falls on 30,20, which is
    // 118,22 in the form.
    square.Canvas()->SetPixel(0, 3, clFuchsia);
    pictures.AddMasked(square.Image(), clFuchsia);
    work->DrawImage(30, 17, pictures.Image(0));
    ASSERT_EQ(panels.FlushWork(), 0);

    TCanvas* shown = panel->Canvas();
    EXPECT_EQ(shown->Pixels(5, 5), BackgroundAt(93, 7)) << "the clean background replaces what was there";
    EXPECT_EQ(shown->Pixels(31, 18), clLime);
    EXPECT_EQ(shown->Pixels(30, 20), BackgroundAt(118, 22)) << "the picture's mask shows the background";
    int yellow = 0;
    int background = 0;
    const int width = work->TextWidth("Level Easy");
    for (int y = 25; y < 25 + work->TextHeight("Level Easy"); ++y) {
        for (int x = 40; x < 40 + width; ++x) {
            // Only exact matches count, so blended pixels at the edges of the glyphs fall in
            // neither sum.
            yellow += shown->Pixels(x, y) == clYellow;
            background += shown->Pixels(x, y) == BackgroundAt(88 + x, 2 + y);
        }
    }
    EXPECT_GT(yellow, 30) << "the text is yellow Arial from the work bitmap's defaults";
    EXPECT_GT(background, width * 5) << "the clear brush leaves the background between the glyphs";

    ProcessEvents();
    EXPECT_EQ(ColourAt(GrabClient(*form), 88 + 31, 2 + 18), clLime) << "and it is on screen";

    // Loading the slot again overwrites the text and the square in the work bitmap, so the saved
    // copy must not have been touched by the drawing.
    panels.LoadSlot(slot);
    panels.FlushWork();
    EXPECT_EQ(shown->Pixels(31, 18), BackgroundAt(119, 20)) << "every paint starts from the clean background";
}

TEST_F(TranspDrawTest, SlotsGoRoundRobinRunOutAndComeBackOnlyWhenTheCursorReachesThem) {
    TCanvas* canvas = Scratch();
    for (int expected = 0; expected < 10; ++expected)
        EXPECT_EQ(panels.SaveCanvas(canvas, expected, 0, 2, 2), expected);
    // Keeps the addresses of the ten saved bitmaps, to show that the refused calls below leave
    // every slot alone.
    std::vector<const TBitmap*> copies;
    for (int slot = 0; slot < 10; ++slot)
        copies.push_back(panels.Slot(slot).saved.get());
    // With all ten slots taken, each way of saving must report NoSlot.
    EXPECT_EQ(panels.SaveCanvas(canvas, 0, 0, 2, 2), NoSlot);
    EXPECT_EQ(panels.SaveWork(panel, NoSlot, NoSlot, NoSlot, NoSlot), NoSlot);
    EXPECT_EQ(panels.SaveBackground(&window, panel), NoSlot);
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_EQ(panels.Slot(slot).saved.get(), copies[slot]) << "nothing was created or replaced";

    panels.ReleaseAllSlots();
    for (int slot = 0; slot < 10; ++slot)
        EXPECT_TRUE(panels.Slot(slot).free) << slot;

    TranspDraw::nextSlot = 0;
    for (int slot = 0; slot < 5; ++slot)
        panels.SaveCanvas(canvas, 0, 0, 2, 2);
    EXPECT_EQ(TranspDraw::nextSlot, 4) << "the cursor stays on the slot handed out";
    // Slot 2 is free at once, but the search goes on from the cursor at 4: it hands out 5 to 9,
    // wraps round, and passes 0 and 1 before it comes to 2.
    panels.ReleaseSlot(2);
    std::vector<int> next;
    for (int i = 0; i < 6; ++i)
        next.push_back(panels.SaveCanvas(canvas, 0, 0, 2, 2));
    EXPECT_EQ(next, (std::vector<int>{5, 6, 7, 8, 9, 2}));

    // The new compositor's own slots are all free, so its answer comes from the shared cursor
    // alone. It also shows that the search starts at the cursor's slot, not at the one after it.
    TranspDraw other;
    EXPECT_EQ(other.FindFreeSlot(), 2) << "the cursor is shared by every compositor";
}

TEST_F(TranspDrawTest, SavePaintBoxAndSaveWorkFillInTheirDefaults) {
    panel->Canvas()->SetPixel(10, 10, clRed);
    panel->Canvas()->SetPixel(329, 79, clBlue);
    // A width and height of 0 mean the rest of the box: 330 - 10 = 320 and 80 - 10 = 70. The blue
    // pixel at 329,79 is therefore the last one saved, at 319,69.
    const int part = panels.SavePaintBox(panel, 10, 10, 0, 0);
    const SlotRecord& saved = panels.Slot(part);
    EXPECT_EQ(QRect(saved.x, saved.y, saved.width, saved.height), QRect(10, 10, 320, 70));
    EXPECT_EQ(saved.saved->Canvas()->Pixels(0, 0), clRed);
    EXPECT_EQ(saved.saved->Canvas()->Pixels(319, 69), clBlue) << "up to the bottom-right corner";

    panels.WorkCanvas()->SetPixel(0, 0, clGreen);
    // Here NoSlot stands for a value not given: the position becomes 0,0 and the size that of the
    // box.
    const int whole = panels.SaveWork(panel, NoSlot, NoSlot, NoSlot, NoSlot);
    const SlotRecord& work = panels.Slot(whole);
    EXPECT_EQ(QRect(work.x, work.y, work.width, work.height), QRect(0, 0, 330, 80));
    EXPECT_EQ(work.target, panel->Canvas());
    EXPECT_EQ(work.saved->Canvas()->Pixels(0, 0), clGreen);

    // Each argument falls back by itself: x 5 and width 7 are kept, while y becomes 0 and height
    // 80.
    const int some = panels.SaveWork(panel, 5, NoSlot, 7, NoSlot);
    const SlotRecord& mixed = panels.Slot(some);
    EXPECT_EQ(QRect(mixed.x, mixed.y, mixed.width, mixed.height), QRect(5, 0, 7, 80));
}

TEST_F(TranspDrawTest, OnlyABoxOver500PixelsResizesTheWorkBitmap) {
    EXPECT_EQ(QSize(panels.WorkBitmap()->Width(), panels.WorkBitmap()->Height()), QSize(500, 500));
    // The table is 600 wide, so the bitmap takes the box's exact size, which also lowers its
    // height from 500 to 470.
    const int big = panels.SaveBackground(&window, table);
    EXPECT_EQ(QSize(panels.WorkBitmap()->Width(), panels.WorkBitmap()->Height()), QSize(600, 470));
    // The table's last pixel, 599,469, lies at 649,554 in the form.
    EXPECT_EQ(panels.Slot(big).saved->Canvas()->Pixels(599, 469), BackgroundAt(649, 554));
    // Neither the small panel nor a part of the table may change the size again, not even back to
    // 500 x 500.
    panels.SaveBackground(&window, panel);
    panels.SaveBackgroundPart(&window, 80, 100, 170, 190, table);
    EXPECT_EQ(QSize(panels.WorkBitmap()->Width(), panels.WorkBitmap()->Height()), QSize(600, 470));

    const int falcon = panels.SaveBackgroundPart(&window, 80, 100, 170, 190, table);
    const SlotRecord& record = panels.Slot(falcon);
    EXPECT_EQ(QRect(record.x, record.y, record.width, record.height), QRect(80, 100, 170, 190));
    // Part 80,100 of the table is 130,185 in the form. The slot's bitmap holds it from 0,0, the
    // work bitmap at its place in the box.
    EXPECT_EQ(record.saved->Canvas()->Pixels(0, 0), BackgroundAt(130, 185));
    EXPECT_EQ(panels.WorkCanvas()->Pixels(80, 100), BackgroundAt(130, 185))
        << "kept at (x, y) in the work bitmap";
}

TEST_F(TranspDrawTest, FlushingAnotherSlotOrAReleasedOneDrawsNothing) {
    // Two slots for the same panel, so only the slot number can tell whether the loaded work is
    // the one wanted.
    const int result = panels.SaveBackground(&window, panel);
    const int wanted = panels.SaveBackground(&window, panel);
    ASSERT_EQ(panels.LoadSlot(result), 0);
    panels.WorkCanvas()->SetPixel(3, 3, clRed);
    // Refused because the current slot is result; the work bitmap is kept, so the flush for the
    // right slot still brings the red pixel.
    EXPECT_EQ(panels.FlushWorkIf(wanted), -1);
    EXPECT_EQ(panel->Canvas()->Pixels(3, 3), clNone) << "nothing drawn";
    EXPECT_EQ(panels.FlushWorkIf(result), 0);
    EXPECT_EQ(panel->Canvas()->Pixels(3, 3), clRed);

    panels.ReleaseSlot(wanted);
    // A failed load must leave the current slot as it was, otherwise the blue pixel would not
    // reach the panel.
    EXPECT_EQ(panels.LoadSlot(wanted), NoSlot);
    EXPECT_EQ(panels.CurrentSlot(), result);
    panels.WorkCanvas()->SetPixel(4, 4, clBlue);
    EXPECT_EQ(panels.FlushWork(), 0) << "the previous slot is still current";
    EXPECT_EQ(panel->Canvas()->Pixels(4, 4), clBlue);

    // Releasing the current slot leaves FlushWork without a target.
    panels.ReleaseSlot(result);
    EXPECT_EQ(panels.FlushWork(), NoSlot);
    // The numbers just outside 0 to 9, and NoSlot itself, since a failed save may be passed
    // straight on. ReleaseSlot gives no result to check; it only has to put up with them.
    for (int slot : {-1, 10, NoSlot}) {
        EXPECT_EQ(panels.LoadSlot(slot), NoSlot) << slot;
        EXPECT_EQ(panels.PutSlotBack(slot), NoSlot) << slot;
        EXPECT_EQ(panels.SaveCanvasInto(slot, panel->Canvas(), 0, 0, 1, 1), NoSlot) << slot;
        panels.ReleaseSlot(slot);
    }
}

TEST_F(TranspDrawTest, ASavedAreaIsPutBackAndMovedWithTheSameSlot) {
    TCanvas* canvas = table->Canvas();
    canvas->Brush.Color = clGreen;
    canvas->FillRect(Rect(0, 0, 600, 470));
    canvas->SetPixel(12, 12, clRed);
    // A 25 x 25 area from 10,10 ends at 34, the same area that the yellow rectangle covers, its
    // right and bottom edges being exclusive.
    const int cursor = panels.SavePaintBox(table, 10, 10, 25, 25);
    canvas->Brush.Color = clYellow;
    canvas->FillRect(Rect(10, 10, 35, 35));
    EXPECT_EQ(panels.PutSlotBack(cursor), 0);
    EXPECT_EQ(canvas->Pixels(12, 12), clRed);
    EXPECT_EQ(canvas->Pixels(30, 30), clGreen);

    canvas->SetPixel(101, 201, clBlue);
    // Saves into the slot already held, replacing both picture and position and returning the same
    // number, so no further slot is used up.
    EXPECT_EQ(panels.SaveCanvasInto(cursor, canvas, 100, 200, 25, 25), cursor);
    canvas->FillRect(Rect(100, 200, 125, 225));
    // Put back at 100,200, the new position. Green at 110,210 shows that the yellow fill was
    // undone across the area and not only at the marked pixel.
    panels.PutSlotBack(cursor);
    EXPECT_EQ(canvas->Pixels(101, 201), clBlue);
    EXPECT_EQ(canvas->Pixels(110, 210), clGreen);
}

} // namespace
