#include "display/ItemTable.h"

#include "data/ElementNames.h"
#include "data/Strlistlib.h"
#include "data/VeshDBase.h"
#include "data/PictureRef.h"
#include "engine/Game.h"
#include "gui/Pictures.h"
#include "gui/QtText.h"
#include "tree/SimpleTree.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStaticText>

#include <algorithm>
#include <cmath>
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
constexpr QRgb kBand = qRgba(120, 150, 255, 120);
constexpr QRgb kBandRim = qRgba(190, 205, 255, 210);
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
    /// The width of `text` in Arial at `pixels`, on a device of the given resolution.
    int Width(double pixels, int dpi, const std::string& text) { return Size(pixels, dpi).Width(text); }
    int Height(double pixels, int dpi) { return Size(pixels, dpi).metrics.height(); }
    /// Draws `text` in yellow Arial at `pixels` with its top-left corner at (x, y).
    void Draw(QPainter& painter, double pixels, QPoint at, const std::string& text) {
        AtSize& size = Size(pixels, painter.device()->logicalDpiY());
        auto laid = size.laid.find(text);
        if (laid == size.laid.end()) {
            QStaticText prepared(gui::ToQString(text));
            prepared.setTextFormat(Qt::PlainText);
            prepared.prepare(QTransform(), size.font);
            laid = size.laid.emplace(text, std::move(prepared)).first;
        }
        painter.setFont(size.font);
        painter.drawStaticText(at, laid->second);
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
    AtSize& Size(double pixels, int dpi) {
        auto size = sizes_.find({pixels, dpi});
        if (size == sizes_.end())
            size = sizes_.emplace(std::make_pair(pixels, dpi), AtSize(gui::ClassicFont("Arial", pixels, dpi)))
                       .first;
        return size->second;
    }
    std::map<std::pair<double, int>, AtSize> sizes_;
};

ItemTable::ItemTable(PanelView& box, const QImage& cursor, const EntryPictures& pictures, Game& game,
                     const VeshDBase& dbase, SimpleTree& tree)
    : box_(box), cursor_(cursor), pictures_(pictures), game_(game), dbase_(dbase), tree_(tree),
      texts_(std::make_unique<Texts>()) {}

ItemTable::~ItemTable() = default;

void ItemTable::Draw(int curColumn, bool shade, int current) {
    shade_ = shade;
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
    shown_ = true;
    Lay(current);
}

void ItemTable::Hide() {
    if (!shown_)
        return;
    shown_ = false;
    box_.update();
}

void ItemTable::Lay(int marked) {
    const TableShape shape = ShapeOf(tableLayout);
    const int W = box_.DesignSize().width();
    const int H = box_.DesignSize().height();

    marked_ = marked >= 1 && marked <= tableEntries_ ? marked : 0;
    laid_.clear();
    for (DrawnText& drawn : drawnTexts_)
        drawn = DrawnText{};
    for (int i = 1; i <= tableEntries_; ++i) {
        const int row = game_.GetItemRow(i);
        const int top = (i - 1) * H / shape.rows;

        std::string shown = WithoutBars(dbase_.GetEntryText(column_, row));
        if (tableLayout == 0) {
            LayText(i, kTextIndent, top, W, shown);
        } else if (!shown.empty()) {
            int x = kTextIndent;
            int y = top;
            if (y + 10 >= H) {
                y -= H;
                x += W / shape.columns;
            }
            LayText(i, x, y, x - kTextIndent + W / shape.columns, shown);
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
            // The picture as it is now: a column's pictures may be read anew before the table is.
            const QImage& picture = list->Image(*reference.numbers[k]);
            if (!picture.isNull())
                laid_.push_back({QPoint(x, y), 0, {}, picture});
        }
    }
    box_.update();
}

void ItemTable::Paint(QPainter& painter) const {
    if (!shown_)
        return;
    if (shade_)
        Shade(painter);
    if (marked_ != 0) {
        const QRect cell = EntryPlace(marked_);
        painter.fillRect(cell, QColor::fromRgba(kBand));
        const QColor rim = QColor::fromRgba(kBandRim);
        const int w = cell.width();
        const int h = cell.height();
        for (const QRect& edge :
             {QRect(cell.left(), cell.top(), w, 1), QRect(cell.left(), cell.bottom(), w, 1),
              QRect(cell.left(), cell.top() + 1, 1, h - 2), QRect(cell.right(), cell.top() + 1, 1, h - 2)})
            painter.fillRect(edge, rim);
    }
    painter.setPen(QColor(255, 255, 0));
    for (const Laid& laid : laid_) {
        if (laid.picture.isNull())
            texts_->Draw(painter, laid.pixels, laid.at, laid.text);
        else
            painter.drawImage(laid.at, laid.picture);
    }
    if (marked_ != 0) {
        const QRect place = EntryPlace(marked_);
        painter.drawImage(QPoint(place.left() - kArrowLeft, place.top() - kArrowUp), cursor_);
    }
}

void ItemTable::LayText(int entry, int x, int y, int cellRight, const std::string& shown) {
    const size_t first = shown.find_first_not_of(' ');
    if (first == std::string::npos)
        return;
    const int dpi = box_.logicalDpiY();
    DrawnText& drawn = drawnTexts_[entry];
    // The column's size in points, at 96 dots per inch: 10 points are 13 1/3 pixels.
    double pixels = textPoints_ * 96.0 / 72.0;
    int wholePixels = static_cast<int>(std::lround(pixels));
    const int width = texts_->Width(pixels, dpi, shown);
    if (x + width <= cellRight) {
        laid_.push_back({QPoint(x, y), pixels, shown, {}});
        drawn = {QRect(x, y, width, texts_->Height(pixels, dpi)), wholePixels};
        return;
    }
    // The blanks before a text keep it clear of the entry's pictures: they keep their width, and
    // the words alone shrink a pixel at a time, on the same middle line.
    const int indent = texts_->Width(pixels, dpi, shown.substr(0, first));
    const std::string words = shown.substr(first, shown.find_last_not_of(' ') - first + 1);
    const int height = texts_->Height(pixels, dpi);
    while (wholePixels > kSmallestTextPixels && x + indent + texts_->Width(pixels, dpi, words) > cellRight)
        pixels = --wholePixels;
    const int middle = y + (height - texts_->Height(pixels, dpi)) / 2;
    laid_.push_back({QPoint(x + indent, middle), pixels, words, {}});
    drawn = {QRect(x + indent, middle, texts_->Width(pixels, dpi, words), texts_->Height(pixels, dpi)),
             wholePixels};
}

const QImage& ItemTable::ShadePattern(QSize pixels) const {
    const int W = pixels.width();
    const int H = pixels.height();
    if (shadePattern_.size() != pixels) {
        // Every second pixel black, in a checkerboard whose first line starts with the sky; the
        // lines come in pairs, so an odd last line stays clear.
        shadePattern_ = gui::MakeSurface(W, H, 0);
        for (int y = 0; y < H / 2 * 2; ++y) {
            auto* line = reinterpret_cast<QRgb*>(shadePattern_.scanLine(y));
            for (int x = (y + 1) % 2; x < W; x += 2)
                line[x] = qRgba(0, 0, 0, 255);
        }
    }
    return shadePattern_;
}

void ItemTable::Shade(QPainter& painter) const {
    const double ratio = painter.device()->devicePixelRatioF();
    if (painter.transform().isIdentity() && ratio == 1.0) {
        painter.drawImage(0, 0, ShadePattern(box_.DesignSize()));
        return;
    }
    // Drawn larger, the checkerboard stays one of the screen's pixels to a square.
    const QSize widget = box_.size();
    QImage pattern = ShadePattern(QSize(static_cast<int>(std::ceil(widget.width() * ratio)),
                                        static_cast<int>(std::ceil(widget.height() * ratio))));
    pattern.setDevicePixelRatio(ratio);
    painter.save();
    painter.resetTransform();
    painter.drawImage(0, 0, pattern);
    painter.restore();
}

int ItemTable::EntryAt(int X, int Y) const {
    const int W = box_.DesignSize().width();
    const int H = box_.DesignSize().height();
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
        Lay(b);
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

int ItemTable::EntryForKey(int entry, int key) const {
    const int n = tableEntries_;
    if (n < 1)
        return 0;
    const TableShape shape = ShapeOf(tableLayout);
    // A page is one column of a two-column table, and a quarter of the long list.
    const int page = shape.columns > 1 ? shape.rows : std::max(1, shape.rows / 4);
    const bool placed = entry >= 1 && entry <= n;
    int next = entry;
    switch (key) {
    case Qt::Key_Up:
        next = placed ? entry - 1 : n;
        break;
    case Qt::Key_Down:
        next = placed ? entry + 1 : 1;
        break;
    case Qt::Key_Left:
        next = placed ? entry - shape.rows : 1;
        break;
    case Qt::Key_Right:
        next = placed ? entry + shape.rows : 1;
        break;
    case Qt::Key_PageUp:
        next = placed ? entry - page : 1;
        break;
    case Qt::Key_PageDown:
        next = placed ? entry + page : 1;
        break;
    case Qt::Key_Home:
        return 1;
    case Qt::Key_End:
        return n;
    default:
        return entry;
    }
    if (key == Qt::Key_Left || key == Qt::Key_Right) {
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
    const int W = box_.DesignSize().width();
    const int H = box_.DesignSize().height();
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
