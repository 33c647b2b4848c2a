#include "display/ItemTable.h"

#include "data/ElementNames.h"
#include "data/Strlistlib.h"
#include "data/VeshDBase.h"
#include "data/PictureRef.h"
#include "engine/Game.h"
#include "platform/QtBridge.h"
#include "tree/SimpleTree.h"

#include <QFontMetrics>
#include <QHash>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <map>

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

// The band behind the current entry: a light blue laid over the night sky and a brighter rim
// round it; the yellow texts keep over 4.5:1 on it.
constexpr TColor kBand = RGB(120, 150, 255);
constexpr int kBandAlpha = 120;
constexpr TColor kBandRim = RGB(190, 205, 255);
constexpr int kBandRimAlpha = 210;
// A text too wide for its cell shrinks a pixel at a time, down to this size at the least.
constexpr int kSmallestTextPixels = 11;
// Texts and pictures begin this far into their cell; the arrow points at them from its left edge.
constexpr int kTextIndent = 25;
constexpr int kArrowLeft = 10;
constexpr int kArrowUp = 4;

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

class ItemTable::Texts {
public:
    /// The width of `text` in `font`, as the canvas measures it.
    int Width(const TFont& font, const std::string& text) { return Size(font).Width(text); }
    int Height(const TFont& font) { return Size(font).metrics.height(); }
    /// Draws `text` in `font` with its top-left corner at (x, y) of `canvas`, as the canvas's
    /// TextOut draws it on a clear brush.
    void Draw(TCanvas& canvas, const TFont& font, int x, int y, const std::string& text) {
        QImage* image = canvas.Target();
        if (!image || image->isNull())
            return;
        AtSize& size = Size(font);
        auto laid = size.laid.find(text);
        if (laid == size.laid.end()) {
            QStaticText prepared(gui::ToQString(text));
            prepared.setTextFormat(Qt::PlainText);
            prepared.prepare(QTransform(), size.font);
            laid = size.laid.emplace(text, std::move(prepared)).first;
        }
        {
            QPainter painter(image);
            painter.setFont(size.font);
            painter.setPen(ToQColor(font.Color));
            painter.drawStaticText(QPoint(x, y), laid->second);
        }
        // Glyphs may overhang their advance (italics, wide letters at the end).
        canvas.Touched(QRect(x, y, size.Width(text), size.metrics.height()).adjusted(-2, 0, 2, 0));
    }

private:
    struct AtSize {
        explicit AtSize(const QFont& f) : font(f), metrics(f) {}
        int Width(const std::string& text) {
            auto known = widths.find(text);
            if (known == widths.end())
                known = widths.emplace(text, metrics.horizontalAdvance(gui::ToQString(text))).first;
            return known->second;
        }
        QFont font;
        QFontMetrics metrics;
        std::map<std::string, int> widths;
        std::map<std::string, QStaticText> laid;
    };
    AtSize& Size(const TFont& font) {
        auto size = sizes_.find(font.PixelSize());
        if (size == sizes_.end()) {
            // The work bitmap, like every surface of the game, is laid out at 96 dots per inch.
            size = sizes_.emplace(font.PixelSize(), AtSize(gui::ToQFont(font, 96))).first;
        }
        return size->second;
    }
    std::map<double, AtSize> sizes_;
};

ItemTable::ItemTable(TPaintBox& box, const QImage& cursor, TranspDraw& compositor, PanelDisplay& panels,
                     const EntryPictures& pictures, Game& game, const VeshDBase& dbase, SimpleTree& tree)
    : box_(box), cursor_(cursor), compositor_(compositor), panels_(panels), pictures_(pictures), game_(game),
      dbase_(dbase), tree_(tree), texts_(std::make_unique<Texts>()) {}

ItemTable::~ItemTable() = default;

bool ItemTable::LoadBackground(bool shade) {
    int& slotShadedTable = panels_.slotShadedTable;
    if (shade != shadedTableShade_) {
        compositor_.ReleaseSlot(slotShadedTable);
        slotShadedTable = NoSlot;
    }
    if (compositor_.LoadSlot(slotShadedTable) == 0)
        return true;
    if (compositor_.LoadSlot(panels_.slotTable) != 0) {
        panels_.RebuildBackgrounds();
        if (compositor_.LoadSlot(panels_.slotTable) != 0)
            return false;
    }
    Shade(shade);
    shadedTableShade_ = shade;
    slotShadedTable = compositor_.SaveWork(&box_, NoSlot, NoSlot, NoSlot, NoSlot);
    return compositor_.LoadSlot(slotShadedTable) == 0;
}

void ItemTable::Draw(int curColumn, bool shade, int current) {
    if (!LoadBackground(shade))
        return;
    column_ = curColumn;
    if (!dbase_.GetColumnGfx(curColumn).empty()) {
        tableLayout = LayoutOf(dbase_.GetColumnGfx(curColumn));
        tableEntries_ = game_.BuildShuffledItems(curColumn);
        textPoints_ = 12;
    } else {
        tableLayout = 0;
        tableEntries_ = game_.BuildSortedItems(curColumn);
        textPoints_ = 10;
    }
    Paint(current);
}

void ItemTable::Paint(int marked) {
    if (!LoadBackground(shadedTableShade_))
        return;
    TCanvas* canvas = compositor_.WorkCanvas();
    const TableShape shape = ShapeOf(tableLayout);
    const int W = box_.Width();
    const int H = box_.Height();

    marked_ = marked >= 1 && marked <= tableEntries_ ? marked : 0;
    if (marked_ != 0) {
        const QRect band = EntryPlace(marked_);
        const TRect cell = Rect(band.left(), band.top(), band.right() + 1, band.bottom() + 1);
        canvas->Tint(cell, kBand, kBandAlpha);
        for (const TRect& rim : {Rect(cell.Left, cell.Top, cell.Right, cell.Top + 1),
                                 Rect(cell.Left, cell.Bottom - 1, cell.Right, cell.Bottom),
                                 Rect(cell.Left, cell.Top + 1, cell.Left + 1, cell.Bottom - 1),
                                 Rect(cell.Right - 1, cell.Top + 1, cell.Right, cell.Bottom - 1)})
            canvas->Tint(rim, kBandRim, kBandRimAlpha);
    }

    canvas->Font.Name = "Arial";
    canvas->Font.SetSize(textPoints_);
    canvas->Font.Color = clYellow;
    canvas->Brush.Style = bsClear;
    for (DrawnText& drawn : drawnTexts_)
        drawn = DrawnText{};
    for (int i = 1; i <= tableEntries_; ++i) {
        const int row = game_.GetItemRow(i);
        const int top = (i - 1) * H / shape.rows;

        std::string shown = WithoutBars(dbase_.GetEntryText(column_, row));
        if (tableLayout == 0) {
            WriteText(canvas, i, kTextIndent, top, W, shown);
        } else if (!shown.empty()) {
            int x = kTextIndent;
            int y = top;
            if (y + 10 >= H) {
                y -= H;
                x += W / shape.columns;
            }
            WriteText(canvas, i, x, y, x - kTextIndent + W / shape.columns, shown);
        }

        PictureRef reference = ParsePictureRef(dbase_.GetEntryPictures(column_, row));
        const PictureList* list = pictures_.For(reference.category);
        if (!list)
            continue;
        for (size_t k = 0; k < reference.numbers.size(); ++k) {
            if (!reference.numbers[k])
                continue;
            int x = kTextIndent + 45 * static_cast<int>(k);
            int y = tableLayout == 3 ? top : top - (H / shape.rows) / 4;
            for (int wrap = 0; wrap < 2; ++wrap) {
                if (y + 10 >= H) {
                    y -= H;
                    x += W / shape.columns;
                }
            }
            canvas->DrawImage(x, y, list->Image(*reference.numbers[k]));
        }
    }
    if (marked_ != 0) {
        const QRect place = EntryPlace(marked_);
        canvas->DrawImage(place.left() - kArrowLeft, place.top() - kArrowUp, cursor_);
    }
    compositor_.FlushWork();
}

void ItemTable::WriteText(TCanvas* canvas, int entry, int x, int y, int cellRight, const std::string& shown) {
    const size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos)
        return;
    DrawnText& drawn = drawnTexts_[entry];
    TFont font = canvas->Font;
    const int width = texts_->Width(font, shown);
    if (x + width <= cellRight) {
        texts_->Draw(*canvas, font, x, y, shown);
        drawn = {QRect(x, y, width, texts_->Height(font)), font.Height()};
        return;
    }
    // The blanks before a text keep it clear of the entry's pictures: they keep their width, and
    // the words alone shrink, on the same middle line.
    const int indent = texts_->Width(font, shown.substr(0, first));
    const std::string words = shown.substr(first, shown.find_last_not_of(' ') - first + 1);
    const int height = texts_->Height(font);
    int pixels = font.Height();
    while (pixels > kSmallestTextPixels && x + indent + texts_->Width(font, words) > cellRight)
        font.SetHeight(--pixels);
    const int middle = y + (height - texts_->Height(font)) / 2;
    texts_->Draw(*canvas, font, x + indent, middle, words);
    drawn = {QRect(x + indent, middle, texts_->Width(font, words), texts_->Height(font)), pixels};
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

int ItemTable::MouseMove(int X, int Y, bool tutorial) {
    return MoveTo(EntryAt(X, Y), tutorial);
}

int ItemTable::MoveTo(int b, bool tutorial) {
    // Places after the last entry show nothing, so the band does not go there.
    if (b >= 1 && b <= tableEntries_ && b != marked_)
        Paint(b);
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

ItemTable::DrawnText ItemTable::EntryText(int entry) const {
    return entry >= 1 && entry <= 32 ? drawnTexts_[entry] : DrawnText{};
}
