/*
 * Shows the questions of one game in a table beside a tree that marks the selected row's two
 * elements. ShowGame hands the rows to the model, which prepares their texts at once; the delegate
 * then builds each cell from several of the model's roles. A change of selection leads to
 * DrawTree, which resets the tree's states and sets those of the new row, and the tree's callbacks
 * repaint its view. ShowHistory fills the list of games, and a choice from it goes out through
 * onChooseGame, whose answer decides whether the choice stands. The row height depends on the
 * rows' pictures, so it is set again after the rows change.
 */
#include "review/ReviewWindow.h"

#include "review/FittedPicture.h"
#include "review/Look.h"

#include "data/ElementNames.h"
#include "data/PictureRef.h"
#include "gui/Pictures.h"
#include "gui/QtText.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>
#include <optional>

namespace {

using namespace review_look;

// A cell shows as many pictures as the panels do, this far apart.
constexpr size_t kMostPictures = 4;
constexpr int kPictureGap = 4;
// Big enough for any picture of the game's lists (the widest is 120 pixels).
constexpr int kLargestPicture = 256;
constexpr int kCellPadding = 4;

// Seconds with one decimal: 3449 ms is "3.4", 3450 ms "3.5".
QString Seconds(int milliseconds) {
    // Rounding comes before the split into whole seconds and tenths, so a carry reaches the
    // seconds: 3960 ms gives (3960 + 50) / 100 = 40 tenths, shown as "4.0". A negative time counts
    // as 0.
    const int tenths = (std::max(milliseconds, 0) + 50) / 100;
    return QString::number(tenths / 10) + QLatin1Char('.') + QString::number(tenths % 10);
}

// An item's text as a cell shows it: "||" starts the second line, and the blanks that keep the
// text right of the pictures in a panel are left out.
QString ItemText(const std::string& text) {
    // "  one||  two" becomes "one" and "two" on two lines. A text without "||" stays one line, and
    // an empty one stays empty.
    QStringList lines = gui::ToQString(text).split(QStringLiteral("||"));
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join(QLatin1Char('\n'));
}

// The size of the pictures of `list` (one size for all of them); empty for an empty list.
QSize PictureSize(const PictureList& list) {
    if (list.Count() == 0)
        return {};
    // Each side is capped on its own, without keeping the proportions: 300 by 100 would become 256
    // by 100.
    return QSize(list.Width(), list.Height()).boundedTo(QSize(kLargestPicture, kLargestPicture));
}

} // namespace

/// The rows of one game by the window's columns. Texts are turned into QStrings once; the
/// pictures of a row are drawn when the view first asks for them.
class ReviewModel : public QAbstractTableModel {
public:
    explicit ReviewModel(const EntryPictures& pictures, QObject* parent)
        : QAbstractTableModel(parent), pictures_(pictures) {}

    // Replaces the whole game between beginResetModel and endResetModel, so that a view drops its
    // old indexes and selection. rows_ must be in place before the loop, because Shown reads it;
    // clearing shown_ also discards the pictures drawn for the previous game.
    void SetRows(std::vector<ReviewRow> rows) {
        beginResetModel();
        rows_ = std::move(rows);
        shown_.clear();
        shown_.reserve(rows_.size());
        for (size_t r = 0; r < rows_.size(); ++r)
            shown_.push_back(Shown(r));
        endResetModel();
    }

    // Throws std::out_of_range for a row outside the game, so callers check the range first, as
    // DrawTree does.
    const ReviewRow& Row(int row) const { return rows_.at(static_cast<size_t>(row)); }

    /// The height of the highest picture any row shows.
    int TallestPicture() const {
        // An unanswered row's chosen pictures are passed over because data() does not hand them
        // out, and they must not make the rows higher. The result is 0 when no row has a picture.
        int tallest = 0;
        for (const ReviewRow& row : rows_) {
            tallest = std::max(tallest, PicturesSize(row.askedPictures).height());
            if (row.chosen != 0)
                tallest = std::max(tallest, PicturesSize(row.chosenPictures).height());
        }
        return tallest;
    }

    // A table has no child rows, so Qt expects 0 for a valid parent; the same holds for the
    // columns.
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : ReviewWindow::ColumnCount;
    }

    // CellPainter fetches the parts of one cell through separate roles: caption, pictures, text,
    // colour and alignment. For an unanswered row the chosen cell has neither caption nor
    // pictures, just the dim text "not answered".
    QVariant data(const QModelIndex& index, int role) const override {
        // shown_ and rows_ are indexed unchecked below, so an index past the last row has to be
        // turned away here.
        if (!index.isValid() || index.row() >= rowCount())
            return {};
        const auto r = static_cast<size_t>(index.row());
        const ShownRow& shown = shown_[r];
        const bool answered = rows_[r].chosen != 0;
        switch (role) {
        case Qt::DisplayRole:
            return Text(shown, index.column());
        case ReviewWindow::CaptionRole:
            if (index.column() == ReviewWindow::AskedColumn)
                return shown.column;
            if (index.column() == ReviewWindow::ChosenColumn && answered)
                return shown.chosenName;
            return {};
        case Qt::DecorationRole:
            if (index.column() == ReviewWindow::AskedColumn)
                return Pictures(r, false);
            if (index.column() == ReviewWindow::ChosenColumn && answered)
                return Pictures(r, true);
            return {};
        case Qt::ToolTipRole:
            // The tooltip gives the caption in full, since the cell shortens it with an ellipsis
            // when the column is too narrow.
            if (index.column() == ReviewWindow::AskedColumn)
                return shown.column + QLatin1Char('\n') + shown.askedText;
            if (index.column() == ReviewWindow::ChosenColumn && answered)
                return shown.chosenName + QLatin1Char('\n') + shown.chosenText;
            return Text(shown, index.column());
        case Qt::ForegroundRole:
            // The dim colour does double duty: CellPainter compares against kDimText to decide on
            // italics, so another colour here would lose the slant as well.
            return index.column() == ReviewWindow::ChosenColumn && !answered ? kDimText : kText;
        case Qt::TextAlignmentRole:
            // Stored as Qt::Alignment because CellPainter reads the value back as that type. The
            // two columns of figures align right.
            if (index.column() == ReviewWindow::NumberColumn || index.column() == ReviewWindow::SecondsColumn)
                return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        default:
            return {};
        }
    }

    // The header texts go through ReviewWindow::tr because this class has no Q_OBJECT of its own
    // and so no translation context of its own.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
            return {};
        switch (section) {
        case ReviewWindow::NumberColumn:
            return QStringLiteral("#");
        case ReviewWindow::AskedColumn:
            return ReviewWindow::tr("Asked");
        case ReviewWindow::ChosenColumn:
            return ReviewWindow::tr("Your answer");
        case ReviewWindow::RightColumn:
            return ReviewWindow::tr("Right answer");
        case ReviewWindow::SecondsColumn:
            return ReviewWindow::tr("Seconds");
        default:
            return {};
        }
    }

private:
    // The form of one ReviewRow that is ready for display, kept at the same index in shown_ as its
    // source in rows_.
    struct ShownRow {
        QString number, column, askedText, chosenName, chosenText, rightName, seconds;
        // Drawn on first use: null until then, and null again when there is nothing to show.
        std::optional<QPixmap> askedPictures, chosenPictures;
    };

    // Builds the texts but leaves the pictures undrawn. A chosen element of 0 means no answer: the
    // name and the seconds then stay empty, whatever time the row carries. Row numbers start at 1
    // for the reader.
    ShownRow Shown(size_t r) const {
        const ReviewRow& row = rows_[r];
        ShownRow shown;
        shown.number = QString::number(r + 1);
        shown.column = gui::ToQString(row.column);
        shown.askedText = ItemText(row.askedText);
        shown.rightName = gui::ToQString(ElementName(row.asked));
        if (row.chosen == 0) {
            shown.chosenText = ReviewWindow::tr("not answered");
        } else {
            shown.chosenName = gui::ToQString(ElementName(row.chosen));
            shown.chosenText = ItemText(row.chosenText);
            shown.seconds = Seconds(row.milliseconds);
        }
        return shown;
    }

    static QVariant Text(const ShownRow& shown, int column) {
        switch (column) {
        case ReviewWindow::NumberColumn:
            return shown.number;
        case ReviewWindow::AskedColumn:
            return shown.askedText;
        case ReviewWindow::ChosenColumn:
            return shown.chosenText;
        case ReviewWindow::RightColumn:
            return shown.rightName;
        case ReviewWindow::SecondsColumn:
            return shown.seconds;
        default:
            return {};
        }
    }

    // Draws a strip once and keeps it in shown_. An optional without a value means "not drawn
    // yet", while one holding a null pixmap means "drawn, nothing to show", so a row without
    // pictures is not parsed again at each repaint. Nothing to show is returned as an invalid
    // QVariant, which tells the caller there is no decoration.
    QVariant Pictures(size_t r, bool chosen) const {
        std::optional<QPixmap>& drawn = chosen ? shown_[r].chosenPictures : shown_[r].askedPictures;
        if (!drawn)
            drawn = DrawPictures(chosen ? rows_[r].chosenPictures : rows_[r].askedPictures);
        return drawn->isNull() ? QVariant() : QVariant::fromValue(*drawn);
    }

    /// The size of one picture of `list` (empty for none).
    static QSize ListPictureSize(const PictureList* list) { return list ? PictureSize(*list) : QSize(); }

    /// The size of the picture strip of `reference`: up to four pictures side by side.
    QSize PicturesSize(const std::string& reference) const {
        // TallestPicture and DrawPictures both take their measure from here, so the row height and
        // the strip agree. The result is empty when the category has no list, the list has no
        // pictures or the reference has no numbers.
        const PictureRef parsed = ParsePictureRef(reference);
        const QSize one = ListPictureSize(pictures_.For(parsed.category));
        const int count = static_cast<int>(std::min(parsed.numbers.size(), kMostPictures));
        if (one.isEmpty() || count == 0)
            return {};
        // Gaps lie between pictures, not after the last: three pictures of 40 by 50 need 3 * 40 +
        // 2 * 4 = 128 by 50.
        return {count * one.width() + (count - 1) * kPictureGap, one.height()};
    }

    /// Up to four pictures side by side on a transparent strip, drawn as the panels draw them;
    /// a piece of the reference that is not a number keeps its place empty.
    QPixmap DrawPictures(const std::string& reference) const {
        // This early return also guards the code below: a missing list gives an empty size, so
        // `list` is not null once this point is passed.
        const QSize size = PicturesSize(reference);
        if (size.isEmpty())
            return {};
        const PictureRef parsed = ParsePictureRef(reference);
        const PictureList* list = pictures_.For(parsed.category);
        // With pictures 40 wide the step is 44, which puts them at 0, 44, 88 and 132.
        const int step = ListPictureSize(list).width() + kPictureGap;
        // In the pictures' own pixels: twice the size where they were read from their twins.
        const qreal ratio = list->Count() > 0 ? list->Image(0).devicePixelRatio() : 1.0;
        // The surface is made in device pixels, then told its ratio before painting starts, so the
        // painter works in the unscaled coordinates. At ratio 2 a strip of 128 by 50 is an image
        // of 256 by 100, still drawn at steps of 44.
        QImage strip = gui::MakeSurface(static_cast<int>(size.width() * ratio),
                                        static_cast<int>(size.height() * ratio), 0);
        strip.setDevicePixelRatio(ratio);
        {
            // The inner block ends the painter before the finished strip is converted to a pixmap.
            QPainter painter(&strip);
            const size_t count = std::min(parsed.numbers.size(), kMostPictures);
            for (size_t k = 0; k < count; ++k) {
                if (parsed.numbers[k])
                    list->Draw(painter, step * static_cast<int>(k), 0, *parsed.numbers[k]);
            }
        }
        return QPixmap::fromImage(strip);
    }

    // Held by value; For() gives the picture list of a reference's category, or null, which
    // ListPictureSize turns into an empty size.
    EntryPictures pictures_;
    std::vector<ReviewRow> rows_;
    // Mutable because data() is const, yet the first request for a row's pictures stores them
    // here.
    mutable std::vector<ShownRow> shown_;
};

namespace {

/// Draws a cell as a small yellow caption line over its pictures and its white text.
class CellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Shared by paint and ReviewWindow::SetRowHeight, so that the height reserved for the caption
    // is the height it takes.
    static QFont CaptionFont(const QFont& font) { return Scaled(font, 0.85); }

    // Works downwards and then to the right: `area` starts as the padded cell, loses the caption's
    // line at the top, then the pictures' width at the left, and the text gets what remains. A
    // missing caption or picture takes no room.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The style draws the background: the alternating rows, the selection and the focus.
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        // initStyleOption has just filled in the model's text and pictures. They are removed so
        // that the style paints the background alone; otherwise the content would appear twice,
        // once in the style's own arrangement.
        background.text.clear();
        background.icon = QIcon();
        background.features &= ~QStyleOptionViewItem::HasDecoration;
        const QWidget* view = option.widget;
        QStyle* style = view ? view->style() : nullptr;
        if (style)
            style->drawControl(QStyle::CE_ItemViewItem, &background, painter, view);

        painter->save();
        QRect area = option.rect.adjusted(kCellPadding, 2, -kCellPadding, -2);
        // The caption and the pictures are drawn at a point, with no rectangle to hold them, so
        // the clip keeps a wide strip out of the neighbouring column. The save and restore around
        // it protect the cells painted afterwards.
        painter->setClipRect(option.rect);

        const QString caption = index.data(ReviewWindow::CaptionRole).toString();
        if (!caption.isEmpty()) {
            const QFont small = CaptionFont(option.font);
            const QFontMetrics metrics(small);
            painter->setFont(small);
            painter->setPen(kCaption);
            // This form of drawText takes the baseline, not the top edge, hence the added ascent.
            painter->drawText(area.left(), area.top() + metrics.ascent(),
                              metrics.elidedText(caption, Qt::ElideRight, area.width()));
            area.setTop(area.top() + metrics.height());
        }

        const QPixmap pictures = index.data(Qt::DecorationRole).value<QPixmap>();
        if (!pictures.isNull()) {
            // Measured without the pixel ratio: a strip 256 pixels wide at ratio 2 takes 128 in
            // the cell.
            const QSize shown = pictures.deviceIndependentSize().toSize();
            // Centres the strip in the room under the caption: 50 high in 60 starts 5 lower. A
            // strip higher than the room starts at its top instead of running up into the caption.
            const int top = area.top() + std::max(0, (area.height() - shown.height()) / 2);
            painter->drawPixmap(area.left(), top, pictures);
            // Moves the left edge and leaves the right one, so the text wraps in the narrower
            // rest.
            area.setLeft(area.left() + shown.width() + 2 * kCellPadding);
        }

        QFont font = option.font;
        const QVariant foreground = index.data(Qt::ForegroundRole);
        const QColor colour = foreground.isValid() ? foreground.value<QColor>() : kText;
        font.setItalic(colour == kDimText);
        painter->setFont(font);
        painter->setPen(colour);
        const auto alignment = index.data(Qt::TextAlignmentRole).value<Qt::Alignment>();
        painter->drawText(area, static_cast<int>(alignment) | Qt::TextWordWrap, index.data().toString());
        painter->restore();
    }
};

// The legend's samples: a stretch of path with its ring and sign, as on the tree.
constexpr int kSampleWidth = 48;
constexpr int kSampleHeight = 30;

// Uses SimpleTree's own drawing functions, so the legend follows any change in how the tree draws
// its marks. The road goes down first, with the sign and the ring over it, and `ratio` gives the
// sample enough pixels for a high-resolution screen.
QPixmap MarkSample(int state, SimpleTree::Ring ring, SimpleTree::Sign sign, qreal ratio) {
    QImage sample = gui::MakeSurface(QSize(kSampleWidth, kSampleHeight), ratio, kNightBlueQ.rgba());
    QPainter painter(&sample);
    const QPoint centre{kSampleWidth / 2, kSampleHeight / 2};
    SimpleTree::DrawRoad(painter, {0, centre.y()}, {kSampleWidth, centre.y()}, state);
    SimpleTree::DrawBadge(painter, centre, sign);
    SimpleTree::DrawRing(painter, centre, false, ring);
    painter.end();
    return QPixmap::fromImage(sample);
}

// Yellow text on the window's own background; only the labels take it, so that the scroll bars
// and buttons keep Qt's own colours.
void UseCaptionColour(QLabel* label) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, kCaption);
    label->setPalette(palette);
}

} // namespace

// Qt::Window keeps this a window of its own even with a parent. The order matters: the tree exists
// before the view whose painting calls it, and both the view and the model exist before
// BuildControls places and connects them.
ReviewWindow::ReviewWindow(const EntryPictures& pictures, const PictureList* spheres,
                           const PictureList* monoSpheres, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Review"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, kNightBlueQ);
    setPalette(background);

    tree_ = std::make_unique<SimpleTree>(spheres, kTreeAnchorX, kTreeAnchorY);
    auto* view = new FittedPicture(
        QSize(kTreeWidth, kTreeHeight), kNightBlueQ, [this](QPainter& painter) { tree_->Paint(painter); },
        this);
    view->setObjectName(QStringLiteral("tree"));
    treeView_ = view;
    // Either kind of change repaints the whole view; the rectangle the tree reports is ignored.
    auto repaint = [view](const QRect&) { view->Changed(); };
    tree_->changed = repaint;
    tree_->marksChanged = repaint;
    tree_->monoImages = monoSpheres;
    tree_->useMono = true;
    // The main tree's marks and signs, so that a mistake looks here as it looked in the game.
    tree_->readableMarks = true;
    tree_->answerSigns = true;
    tree_->marks = true;

    model_ = new ReviewModel(pictures, this);
    BuildControls();
    DrawTree(-1);
    resize(1000, 660);
}

ReviewWindow::~ReviewWindow() = default;

// Needs treeView_ and model_ to be set already. The widgets get `this` or another widget as
// parent, so Qt deletes them with the window.
void ReviewWindow::BuildControls() {
    title_ = new QLabel(this);
    title_->setObjectName(QStringLiteral("title"));
    QFont titleFont = Scaled(title_->font(), 1.3);
    titleFont.setBold(true);
    title_->setFont(titleFont);
    UseCaptionColour(title_);

    history_ = new QComboBox(this);
    history_->setObjectName(QStringLiteral("history"));
    history_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    history_->setMaxVisibleItems(20);
    // `activated` comes from a choice by the user, not from setCurrentIndex, so ShowHistory and
    // ChooseGame can set the index without starting another game change.
    connect(history_, &QComboBox::activated, this, &ReviewWindow::ChooseGame);
    historyLabel_ = new QLabel(tr("&Game:"), this);
    // The ampersand and the buddy let Alt+G move the focus to the list of games.
    historyLabel_->setBuddy(history_);
    UseCaptionColour(historyLabel_);
    historyNote_ = new QLabel(this);
    historyNote_->setObjectName(QStringLiteral("historyNote"));
    historyNote_->setWordWrap(true);
    UseCaptionColour(historyNote_);
    // Hidden until ShowHistory supplies something to show; the note can appear without any games.
    history_->hide();
    historyLabel_->hide();
    historyNote_->hide();

    list_ = new QTableView(this);
    list_->setObjectName(QStringLiteral("mistakes"));
    list_->setModel(model_);
    // The view does not take ownership of a delegate, so the list is also made its parent, which
    // deletes it.
    list_->setItemDelegate(new CellPainter(list_));
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setAlternatingRowColors(true);
    list_->setShowGrid(false);
    list_->setWordWrap(true);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->verticalHeader()->hide();
    // With fixed sections each row follows the default section size, so SetRowHeight can change
    // them together without measuring rows one by one.
    list_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    QPalette colours = list_->palette();
    colours.setColor(QPalette::Base, kListBase);
    colours.setColor(QPalette::AlternateBase, kListAlternate);
    colours.setColor(QPalette::Text, kText);
    colours.setColor(QPalette::Highlight, kListSelected);
    colours.setColor(QPalette::HighlightedText, kText);
    list_->setPalette(colours);

    QHeaderView* header = list_->horizontalHeader();
    header->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(24, 34, 76); color: yellow;"
                                         " border: none; border-right: 1px solid rgb(12, 18, 46);"
                                         " padding: 3px 4px; }"));
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setHighlightSections(false);
    const QFontMetrics metrics(list_->font());
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The two item columns share the width left over by the others, whose starting widths come
    // from sample texts measured in the list's font.
    header->setSectionResizeMode(AskedColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ChosenColumn, QHeaderView::Stretch);
    header->resizeSection(NumberColumn, metrics.horizontalAdvance(QStringLiteral("0000")) + 3 * kCellPadding);
    header->resizeSection(RightColumn,
                          metrics.horizontalAdvance(QStringLiteral("Path 00 (Daleth), Chokmah")) +
                              3 * kCellPadding);
    header->resizeSection(SecondsColumn, metrics.horizontalAdvance(tr("Seconds")) + 4 * kCellPadding);
    SetRowHeight();

    // setModel created this selection model, so the connection has to come after it. Both the
    // user's selection and SelectRow's reach the tree this way.
    connect(list_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { DrawTree(SelectedRow()); });

    noMistakes_ = new QLabel(tr("No mistakes"), this);
    noMistakes_->setObjectName(QStringLiteral("noMistakes"));
    noMistakes_->setAlignment(Qt::AlignCenter);
    noMistakes_->setFont(Scaled(titleFont, 1.4));
    UseCaptionColour(noMistakes_);
    noMistakes_->hide();

    retry_ = new QPushButton(tr("Retry These"), this);
    retry_->setObjectName(QStringLiteral("retry"));
    close_ = new QPushButton(tr("Close"), this);
    close_->setObjectName(QStringLiteral("close"));
    // The window closes before the callback runs, and an unset callback leaves it at that.
    connect(retry_, &QPushButton::clicked, this, [this] {
        close();
        if (onRetry)
            onRetry();
    });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);

    auto* treeAndLegend = new QVBoxLayout;
    // Aligned, so that the tree's width follows its height, not the legend's width.
    treeAndLegend->addWidget(treeView_, 0, Qt::AlignHCenter);
    treeAndLegend->addWidget(BuildLegend());
    treeAndLegend->addStretch(1);

    auto* listAndTree = new QHBoxLayout;
    // The list and the "No mistakes" label have equal stretch, and ShowGame shows one of them at a
    // time. A hidden widget takes no room in the layout, so each fills the same place.
    listAndTree->addWidget(list_, 1);
    listAndTree->addWidget(noMistakes_, 1);
    listAndTree->addLayout(treeAndLegend, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(retry_);
    buttons->addWidget(close_);

    auto* games = new QHBoxLayout;
    games->addWidget(historyLabel_);
    games->addWidget(history_);
    games->addStretch(1);

    auto* window = new QVBoxLayout(this);
    window->addLayout(games);
    window->addWidget(historyNote_);
    window->addWidget(title_);
    window->addLayout(listAndTree, 1);
    window->addLayout(buttons);
}

QWidget* ReviewWindow::BuildLegend() {
    auto* legend = new QWidget(this);
    legend->setObjectName(QStringLiteral("legend"));
    auto* rows = new QGridLayout(legend);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setVerticalSpacing(2);
    // QT_TR_NOOP merely marks the texts for the translation tools; the translation itself happens
    // at tr(mark.text) below. The states, rings and cross correspond to what DrawTree sets for the
    // asked and the chosen element.
    const struct {
        int state;
        SimpleTree::Ring ring;
        SimpleTree::Sign sign;
        const char* text;
        const char* name;
    } marks[] = {
        {StateHigh, SimpleTree::Ring::Right, SimpleTree::Sign::None,
         QT_TR_NOOP("The right answer: the element asked for"), "legendRight"},
        {StateFalse, SimpleTree::Ring::Chosen, SimpleTree::Sign::Cross, QT_TR_NOOP("Your answer"),
         "legendChosen"},
    };
    int row = 0;
    for (const auto& mark : marks) {
        auto* sample = new QLabel(legend);
        sample->setObjectName(QString::fromLatin1(mark.name));
        sample->setPixmap(MarkSample(mark.state, mark.ring, mark.sign, devicePixelRatioF()));
        auto* text = new QLabel(tr(mark.text), legend);
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, kText);
        text->setPalette(palette);
        rows->addWidget(sample, row, 0);
        rows->addWidget(text, row, 1);
        ++row;
    }
    rows->setColumnStretch(1, 1);
    return legend;
}

// Depends on the model's present rows, so it must run after SetRows.
void ReviewWindow::SetRowHeight() {
    // A caption line over the taller of the pictures and two lines of text.
    const QFontMetrics text(list_->font());
    const QFontMetrics caption(CellPainter::CaptionFont(list_->font()));
    const int content = std::max(model_->TallestPicture(), 2 * text.lineSpacing());
    // With a caption of 14, pictures 50 high and lines of 18, the content is max(50, 36) = 50 and
    // the row 14 + 50 + 8 = 72. The delegate insets 2 at top and bottom, so 4 remain spare.
    list_->verticalHeader()->setDefaultSectionSize(caption.height() + content + 2 * kCellPadding);
}

const QAbstractItemModel& ReviewWindow::Model() const {
    return *model_;
}

int ReviewWindow::RowCount() const {
    return model_->rowCount();
}

// The rows go in first, since the row height, the visibility, the retry button and the selection
// are all worked out from them.
void ReviewWindow::ShowGame(const QString& title, std::vector<ReviewRow> rows) {
    title_->setText(title);
    model_->SetRows(std::move(rows));
    SetRowHeight();
    const bool empty = RowCount() == 0;
    list_->setVisible(!empty);
    noMistakes_->setVisible(empty);
    // An empty game disables the button without forgetting the permission, so the next game with
    // rows gets it back.
    retry_->setEnabled(!empty && retryAllowed_);
    // For an empty game row 0 is out of range, and SelectRow then clears the tree.
    SelectRow(0);
    list_->scrollToTop();

    show();
    raise();
    activateWindow();
    // A game chosen from the list by the keyboard leaves the focus there, for the next one.
    if (history_->hasFocus())
        return;
    // The list is hidden when there are no rows and cannot usefully hold the focus, so Close takes
    // it.
    if (!empty)
        list_->setFocus();
    else
        close_->setFocus();
}

void ReviewWindow::ShowHistory(std::vector<GameEntry> games, int shown, const QString& note) {
    games_ = std::move(games);
    // -1 stands for "none of these": with three games, 0 to 2 are kept and 3 becomes -1. The check
    // needs the new games_, hence the assignment before it.
    shownGame_ = shown >= 0 && shown < static_cast<int>(games_.size()) ? shown : -1;
    history_->clear();
    for (const GameEntry& game : games_)
        history_->addItem(game.text);
    // Adding the first item to an empty combo box makes it current by itself, so the index is set
    // after the loop, also when it is -1.
    history_->setCurrentIndex(shownGame_);
    history_->setVisible(!games_.empty());
    historyLabel_->setVisible(!games_.empty());
    historyNote_->setText(note);
    historyNote_->setVisible(!note.isEmpty());
}

void ReviewWindow::AllowChoosing(bool allowed) {
    history_->setEnabled(allowed);
}

// Choosing the shown game again does nothing. Otherwise onChooseGame decides: on true the new
// index is remembered, and on false, or without a callback, the combo box goes back to the game
// still shown.
void ReviewWindow::ChooseGame(int index) {
    if (index == shownGame_ || index < 0 || index >= static_cast<int>(games_.size()))
        return;
    if (onChooseGame && onChooseGame(games_[static_cast<size_t>(index)].id))
        shownGame_ = index;
    else
        history_->setCurrentIndex(shownGame_);
}

// The permission is stored because ShowGame needs it again when other rows arrive.
void ReviewWindow::AllowRetry(bool allowed) {
    retryAllowed_ = allowed;
    retry_->setEnabled(allowed && RowCount() > 0);
}

void ReviewWindow::SelectRow(int row) {
    QItemSelectionModel* selection = list_->selectionModel();
    if (row < 0 || row >= RowCount()) {
        selection->clear();
        // Drawn directly, not left to the signal: a model reset empties the selection without
        // selectionChanged, and clearing an empty selection reports nothing, so the previous
        // game's marks would stay.
        DrawTree(-1);
        return;
    }
    const QModelIndex first = model_->index(row, 0);
    // The tree is redrawn through selectionChanged. Selecting the row already selected sends no
    // signal, and the tree then already shows it.
    selection->setCurrentIndex(first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    list_->scrollTo(first);
}

int ReviewWindow::SelectedRow() const {
    const QModelIndexList selected = list_->selectionModel()->selectedRows();
    return selected.isEmpty() ? -1 : selected.first().row();
}

// Paints the tree itself at its design size, so the result does not depend on how large the view
// is on screen.
QImage ReviewWindow::TreeImage() const {
    QImage image = gui::MakeSurface(kTreeWidth, kTreeHeight, kNightBlueQ.rgba());
    QPainter painter(&image);
    tree_->Paint(painter);
    painter.end();
    return image;
}

// Any row outside the game, such as -1, leaves a tree without marks.
void ReviewWindow::DrawTree(int row) {
    // The states are stored first; DrawAll then draws the tree afresh in them.
    tree_->ClearStates();
    int asked = NoElement;
    int chosen = NoElement;
    if (row >= 0 && row < RowCount()) {
        asked = model_->Row(row).asked;
        chosen = model_->Row(row).chosen;
        // The right element wins should both be one.
        if (chosen != asked)
            tree_->SetState(chosen, StateFalse);
        tree_->SetState(asked, StateHigh);
    }
    tree_->SetCorrection(asked, chosen);
    tree_->DrawAll();

    // Marked paths again on top of the others, so that no crossing cuts them.
    for (int element : {chosen, asked}) {
        // Numbers up to 10 are left out, which also drops the 0 of an unanswered row. The asked
        // path comes last and so lies on top: with 15 chosen and 27 asked, 15 is redrawn first,
        // then 27 over it.
        if (element > 10 && SimpleTree::Valid(element))
            tree_->DrawElement(element, StateStored);
    }
}

// A plain QWidget, unlike a QDialog, does not close on Escape by itself. Escape with a modifier
// and the other keys go on to QWidget.
void ReviewWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
