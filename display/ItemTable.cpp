#include "display/ItemTable.h"

#include "data/ElementNames.h"
#include "data/Strlistlib.h"
#include "data/VeshDBase.h"
#include "data/PictureRef.h"
#include "engine/Game.h"
#include "tree/SimpleTree.h"

#include <algorithm>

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
    const std::optional<int> value = ParseDecimal(gfx);
    return value && *value >= 1 && *value <= 3 ? *value : 0;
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

ItemTable::ItemTable(TPaintBox& box, TImage& cursor, TranspDraw& compositor, PanelDisplay& panels,
                     const EntryPictures& pictures, Game& game, const VeshDBase& dbase, SimpleTree& tree)
    : box_(box), cursor_(cursor), compositor_(compositor), panels_(panels), pictures_(pictures), game_(game),
      dbase_(dbase), tree_(tree) {}

void ItemTable::Draw(int curColumn, bool shade) {
    int& slotShadedTable = panels_.slotShadedTable;
    if (shade != shadedTableShade_) {
        compositor_.ReleaseSlot(slotShadedTable);
        slotShadedTable = NoSlot;
    }
    if (compositor_.LoadSlot(slotShadedTable) != 0) {
        if (compositor_.LoadSlot(panels_.slotTable) != 0) {
            panels_.RebuildBackgrounds();
            if (compositor_.LoadSlot(panels_.slotTable) != 0)
                return;
        }
        Shade(shade);
        shadedTableShade_ = shade;
        slotShadedTable = compositor_.SaveWork(&box_, NoSlot, NoSlot, NoSlot, NoSlot);
        compositor_.LoadSlot(slotShadedTable);
    }

    column_ = curColumn;
    std::string gfx = dbase_.GetColumnGfx(curColumn);
    TCanvas* canvas = compositor_.WorkCanvas();
    int n;
    if (!gfx.empty()) {
        tableLayout = LayoutOf(gfx);
        n = game_.BuildShuffledItems(curColumn);
        canvas->Font.SetSize(12);
    } else {
        n = game_.BuildSortedItems(curColumn);
        tableLayout = 0;
        canvas->Font.SetSize(10);
    }
    tableEntries_ = n;
    canvas->Font.Color = clYellow;
    canvas->Brush.Style = bsClear;

    const TableShape shape = ShapeOf(tableLayout);
    const int W = box_.Width();
    const int H = box_.Height();
    for (int i = 1; i <= n; ++i) {
        const int row = game_.GetItemRow(i);
        const int top = (i - 1) * H / shape.rows;

        std::string shown = WithoutBars(dbase_.GetEntryText(curColumn, row));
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

        PictureRef reference = ParsePictureRef(dbase_.GetEntryPictures(curColumn, row));
        TImageList* list = pictures_.For(reference.category);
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
    compositor_.FlushWork();
}

void ItemTable::Shade(bool shade) {
    if (!shade)
        return;
    const int W = box_.Width();
    const int H = box_.Height();
    TBitmap pattern;
    pattern.SetSize(W, 2);
    pattern.Canvas()->Brush.Style = bsSolid;
    pattern.Canvas()->Brush.Color = clWhite;
    pattern.Canvas()->FillRect(Rect(0, 0, W, 2));
    for (int c = 0; c < W; ++c)
        pattern.Canvas()->SetPixel(c, c % 2 == 1 ? 0 : 1, clBlack);

    TCanvas* canvas = compositor_.WorkCanvas();
    TCopyMode previous = canvas->CopyMode;
    canvas->CopyMode = cmSrcAnd;
    for (int j = 0; j < H / 2; ++j)
        canvas->Draw(0, 2 * j, &pattern);
    canvas->CopyMode = previous;
}

int ItemTable::EntryAt(int X, int Y) const {
    const int W = box_.Width();
    const int H = box_.Height();
    switch (tableLayout) {
    case 1:
        return (2 * X / W) * (H / (H / 11)) + 11 * Y / H + 1;
    case 2:
        return (2 * X / W) * (H / (H / 16)) + 16 * Y / H + 1;
    case 3:
        return 10 * Y / H + 1;
    default:
        return 32 * Y / H + 1;
    }
}

int ItemTable::MouseMove(int X, int Y, int hoverItem, bool tutorial) {
    return MoveTo(EntryAt(X, Y), hoverItem, tutorial);
}

int ItemTable::MoveTo(int b, int hoverItem, bool tutorial) {
    if (cursorWidth_ < 0) {
        cursorWidth_ = cursor_.Width();
        cursorHeight_ = cursor_.Height();
    }
    int& slotCursor = panels_.slotCursor;
    const int W = box_.Width();
    const int H = box_.Height();
    const TableShape shape = ShapeOf(tableLayout);

    // Places after the last entry show nothing, so the cursor does not go there.
    if (b != hoverItem && b >= 1 && b <= 32 && b <= tableEntries_) {
        if (hoverItem >= 1 && hoverItem <= 32 && slotCursor != NoSlot)
            compositor_.PutSlotBack(slotCursor);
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
            slotCursor = compositor_.SavePaintBox(&box_, x, y, cursorWidth_, cursorHeight_);
        else
            slotCursor =
                compositor_.SaveCanvasInto(slotCursor, box_.Canvas(), x, y, cursorWidth_, cursorHeight_);
        if (slotCursor == NoSlot) {
            compositor_.ReleaseAllSlots();
            return hoverItem;
        }
        box_.Canvas()->Draw(x, y, cursor_.Picture()->Graphic());
    }
    if (tutorial && b >= 1 && b <= 32) {
        int path = game_.GetItemRow(b);
        if (path != hoverPath) {
            if (SimpleTree::Valid(hoverPath))
                tree_.Restore(hoverPath);
            if (SimpleTree::Valid(path))
                tree_.Highlight(path);
            hoverPath = path;
        }
    }
    return b;
}

int ItemTable::EntryForKey(int entry, WORD key) const {
    const int n = tableEntries_;
    if (n < 1)
        return 0;
    const TableShape shape = ShapeOf(tableLayout);
    // A page is one column of a two-column table, and a quarter of the long list.
    const int page = shape.columns > 1 ? shape.rows : std::max(1, shape.rows / 4);
    const bool placed = entry >= 1 && entry <= n;
    int next = entry;
    switch (key) {
    case VK_UP:
        next = placed ? entry - 1 : n;
        break;
    case VK_DOWN:
        next = placed ? entry + 1 : 1;
        break;
    case VK_LEFT:
        next = placed ? entry - shape.rows : 1;
        break;
    case VK_RIGHT:
        next = placed ? entry + shape.rows : 1;
        break;
    case VK_PRIOR:
        next = placed ? entry - page : 1;
        break;
    case VK_NEXT:
        next = placed ? entry + page : 1;
        break;
    case VK_HOME:
        return 1;
    case VK_END:
        return n;
    default:
        return entry;
    }
    if (key == VK_LEFT || key == VK_RIGHT) {
        // Sideways only where there is an entry beside this one.
        return next >= 1 && next <= n && shape.columns > 1 ? next : entry;
    }
    return std::clamp(next, 1, n);
}

std::string ItemTable::EntryName(int entry) const {
    if (entry < 1 || entry > tableEntries_)
        return "";
    // Texts beside pictures are indented with spaces to clear them; an entry of letter pictures
    // alone is named by what they show.
    const int row = game_.GetItemRow(entry);
    const std::string shown = WithoutBars(dbase_.GetEntryText(column_, row));
    const size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos)
        return SpokenPictures(dbase_.GetEntryPictures(column_, row));
    return shown.substr(first, shown.find_last_not_of(' ') - first + 1);
}

int ItemTable::EntryStartingWith(int entry, const std::string& typed) const {
    if (typed.empty() || tableEntries_ < 1)
        return 0;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The same letter typed again steps to the next entry with that letter.
    const bool repeated =
        typed.size() > 1 && std::all_of(typed.begin(), typed.end(), [&](char c) { return c == typed[0]; });
    const std::string wanted = repeated ? typed.substr(0, 1) : typed;
    const int start = entry >= 1 && entry <= tableEntries_ ? entry : 0;
    // A longer prefix may still fit the entry the marker is on; a fresh letter looks beyond it.
    const int first = typed.size() > 1 && !repeated ? start : start + 1;
    for (int k = 0; k < tableEntries_; ++k) {
        const int candidate = (first - 1 + k + tableEntries_) % tableEntries_ + 1;
        const std::string name = EntryName(candidate);
        if (name.size() < wanted.size())
            continue;
        bool match = true;
        for (size_t i = 0; i < wanted.size() && match; ++i)
            match = lower(name[i]) == lower(wanted[i]);
        if (match)
            return candidate;
    }
    return 0;
}

QRect ItemTable::EntryPlace(int entry) const {
    const TableShape shape = ShapeOf(tableLayout);
    const int W = box_.Width();
    const int H = box_.Height();
    int y = (entry - 1) * H / shape.rows;
    int x = 0;
    if (shape.columns > 1 && y >= H) {
        y -= H;
        x += W / shape.columns;
    }
    return QRect(x, y, W / shape.columns, H / shape.rows);
}
