#include "app/FormMain.h"

#include "data/VeshDBase.h"
#include "data/PictureRef.h"
#include "engine/Game.h"
#include "tree/SimpleTree.h"
#include "tree/TranspDraw.h"

#include <charconv>

namespace {

struct TableShape {
    int rows;
    int columns;
};

// Rows and columns of the table layouts 0 to 3; any other layout code draws as layout 0.
TableShape ShapeOf(int layout) {
    switch (layout) {
    case 1:
        return {11, 2};
    case 2:
        return {16, 2};
    case 3:
        return {10, 1};
    default:
        return {32, 1};
    }
}

// A column's "gfx" value as a layout code: 1, 2 or 3, or 0 for anything else.
int LayoutOf(const std::string& gfx) {
    int value = 0;
    auto [end, error] = std::from_chars(gfx.data(), gfx.data() + gfx.size(), value);
    if (error != std::errc() || end != gfx.data() + gfx.size() || value < 1 || value > 3)
        return 0;
    return value;
}

bool IsElement(int n) {
    return n >= 1 && n <= SimpleTree::ElementCount;
}

std::string WithoutBars(const std::string& text) {
    if (text.find("||") == std::string::npos)
        return text;
    std::string shown;
    for (char c : text) {
        if (c != '|')
            shown += c;
    }
    return shown;
}

} // namespace

void TFormMain::DrawItemTable() {
    if (!game || game->GetGameType() != 1)
        return;

    if (shadeTable != shadedTableShade) {
        panels->ReleaseSlot(slotShadedTable);
        slotShadedTable = NoSlot;
    }
    if (panels->LoadSlot(slotShadedTable) != 0) {
        if (panels->LoadSlot(slotTable) != 0) {
            RebuildPanelBackgrounds();
            if (panels->LoadSlot(slotTable) != 0)
                return;
        }
        ShadeItemTable();
        shadedTableShade = shadeTable;
        slotShadedTable = panels->SaveWork(PBWantedT1, NoSlot, NoSlot, NoSlot, NoSlot);
        panels->LoadSlot(slotShadedTable);
    }

    std::string gfx = dbase->GetColumnGfx(curColumn);
    TCanvas* canvas = panels->WorkCanvas();
    int n;
    if (!gfx.empty()) {
        tableLayout = LayoutOf(gfx);
        n = game->BuildShuffledItems(curColumn);
        canvas->Font.SetSize(12);
    } else {
        n = game->BuildSortedItems(curColumn);
        tableLayout = 0;
        canvas->Font.SetSize(10);
    }
    tableEntries = n;
    canvas->Font.Color = clYellow;
    canvas->Brush.Style = bsClear;

    const TableShape shape = ShapeOf(tableLayout);
    const int W = PBWantedT1->Width();
    const int H = PBWantedT1->Height();
    for (int i = 1; i <= n; ++i) {
        const int row = game->GetItemRow(i);
        const int top = (i - 1) * H / shape.rows;

        std::string shown = WithoutBars(dbase->GetEntryText(curColumn, row));
        if (tableLayout == 0) {
            canvas->TextOut(25, top, shown);
        } else if (!shown.empty()) {
            int x = 25;
            int y = top;
            if (y + 10 >= H) {
                y -= H;
                x += W / shape.columns;
            }
            canvas->TextOut(x, y, shown);
        }

        PictureRef reference = ParsePictureRef(dbase->GetEntryPictures(curColumn, row));
        TImageList* list = ImageListFor(reference.category);
        if (!list)
            continue;
        for (size_t k = 0; k < reference.numbers.size(); ++k) {
            if (!reference.numbers[k])
                continue;
            int x = 25 + 45 * static_cast<int>(k);
            int y = tableLayout == 3 ? top : top - (H / shape.rows) / 4;
            for (int wrap = 0; wrap < 2; ++wrap) {
                if (y + 10 >= H) {
                    y -= H;
                    x += W / shape.columns;
                }
            }
            list->Draw(canvas, x, y, *reference.numbers[k]);
        }
    }
    panels->FlushWork();
}

void TFormMain::ShadeItemTable() {
    if (!shadeTable)
        return;
    const int W = PBWantedT1->Width();
    const int H = PBWantedT1->Height();
    TBitmap pattern;
    pattern.SetSize(W, 2);
    pattern.Canvas()->Brush.Style = bsSolid;
    pattern.Canvas()->Brush.Color = clWhite;
    pattern.Canvas()->FillRect(Rect(0, 0, W, 2));
    for (int c = 0; c < W; ++c)
        pattern.Canvas()->SetPixel(c, c % 2 == 1 ? 0 : 1, clBlack);

    TCanvas* canvas = panels->WorkCanvas();
    TCopyMode previous = canvas->CopyMode;
    canvas->CopyMode = cmSrcAnd;
    for (int j = 0; j < H / 2; ++j)
        canvas->Draw(0, 2 * j, &pattern);
    canvas->CopyMode = previous;
}

void TFormMain::PBWantedT1MouseMove(TObject*, TShiftState, int X, int Y) {
    if (!game || !game->IsRunning() || game->GetGameType() != 1)
        return;
    if (cursorWidth < 0) {
        cursorWidth = IMCursor->Width();
        cursorHeight = IMCursor->Height();
    }

    const int W = PBWantedT1->Width();
    const int H = PBWantedT1->Height();
    const TableShape shape = ShapeOf(tableLayout);
    int b;
    switch (tableLayout) {
    case 1:
        b = (2 * X / W) * (H / (H / 11)) + 11 * Y / H + 1;
        break;
    case 2:
        b = (2 * X / W) * (H / (H / 16)) + 16 * Y / H + 1;
        break;
    case 3:
        b = 10 * Y / H + 1;
        break;
    default:
        b = 32 * Y / H + 1;
        break;
    }

    // Places after the last entry show nothing, so the cursor does not go there.
    if (b != hoverItem && b >= 1 && b <= 32 && b <= tableEntries) {
        if (hoverItem >= 1 && hoverItem <= 32 && slotCursor != NoSlot)
            panels->PutSlotBack(slotCursor);
        int y = (b - 1) * H / shape.rows;
        int x = 0;
        for (int wrap = 0; wrap < 2; ++wrap) {
            if (y > H - 10 && tableLayout > 0) {
                y -= H;
                x += W / shape.columns;
            }
        }
        x -= 10;
        y -= 4;
        if (slotCursor == NoSlot)
            slotCursor = panels->SavePaintBox(PBWantedT1, x, y, cursorWidth, cursorHeight);
        else
            slotCursor =
                panels->SaveCanvasInto(slotCursor, PBWantedT1->Canvas(), x, y, cursorWidth, cursorHeight);
        if (slotCursor == NoSlot) {
            panels->ReleaseAllSlots();
            return;
        }
        PBWantedT1->Canvas()->Draw(x, y, IMCursor->Picture()->Graphic());
    }
    hoverItem = b;

    if (game->GetLevel() == -1 && b >= 1 && b <= 32) {
        int path = game->GetItemRow(b);
        if (path != hoverPath) {
            if (IsElement(hoverPath))
                tree->Restore(hoverPath);
            if (IsElement(path))
                tree->Highlight(path);
            hoverPath = path;
        }
    }
}
