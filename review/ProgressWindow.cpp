#include "review/ProgressWindow.h"

#include "review/Look.h"

#include "data/ElementNames.h"
#include "learning/Progress.h"
#include "learning/Schedule.h"
#include "gui/Pictures.h"
#include "review/FittedPicture.h"
#include "gui/QtText.h"

#include <QAbstractTableModel>
#include <QBoxLayout>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSplitter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace review_look;

// The grid's and the list's headers.
const QColor kHeader(24, 34, 76);
// A coloured path is this wide, inside a light casing that lets the dark end of the scale show on
// night blue; a coloured sphere is a disc of this radius in the same casing, the sphere's rim
// still showing round it, and carries the sphere's number in the ink of its fill.
constexpr double kPathWidth = 6;
constexpr double kCasingWidth = 1.5;
constexpr double kDiscRadius = 15;
constexpr int kNumberPixels = 13;
const QColor kCasing(225, 228, 240);

// The grid's cells.
constexpr int kCellWidth = 26;
constexpr int kCellHeight = 20;

// The history's picture: the share right in a band on top, the answers per day as bars below, the
// dates under them. Each day takes kDayWidth pixels, its bar one less.
constexpr int kDayWidth = 5;
constexpr int kHistoryLeft = 44;
constexpr int kHistoryWidth = kHistoryLeft + ProgressWindow::HistoryDays * kDayWidth + 14;
constexpr int kShareTop = 22;
constexpr int kShareHeight = 70;
constexpr int kBarsTop = kShareTop + kShareHeight + 26;
constexpr int kBarsHeight = 110;
constexpr int kHistoryHeight = kBarsTop + kBarsHeight + 24;
const QColor kPanel(18, 26, 62);
const QColor kGridLine(44, 56, 104);
const QColor kBar(110, 150, 230);
const QColor kShareLine(255, 200, 40);

const char* const kHoverHint = QT_TRANSLATE_NOOP(
    "ProgressWindow", "Point at an element of the tree or a cell of the grid for its record.");
const char* const kColourKey = QT_TRANSLATE_NOOP(
    "ProgressWindow",
    "Colour: how likely you are to recall the item a week from now; yellow = known (90 % or more),"
    " grey = never answered; a ring = due now.");

// "50 %": a share in percent.
QString Percent(int percent) {
    return ProgressWindow::tr("%1 %").arg(percent);
}

// The mark of an item due now is a ring in the ink of its fill, so that it reads without colour:
// in the grid round the percent, on a sphere inside its disc round its number, on a path inside a
// bead.
constexpr double kSphereRingRadius = 11.5;
constexpr double kPathRingRadius = 3.5;
constexpr double kRingWidth = 1.6;
// A due path gets a bead to carry the ring, wider than the path.
constexpr double kBeadRadius = 6.5;

QColor ToQColor(Rgb colour) {
    return QColor(colour.r, colour.g, colour.b);
}

// An item's text on one line: the "||" that splits it in two on the panels becomes a blank, and
// the blanks that keep the text right of the pictures there go.
std::string OneLine(const std::string& text) {
    std::string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '|' && i + 1 < text.size() && text[i + 1] == '|') {
            c = ' ';
            ++i;
        }
        if (c == ' ' && (line.empty() || line.back() == ' '))
            continue;
        line += c;
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

// Black or white, whichever stands out more from the fill: at least 4.5:1 on any colour.
QColor InkOn(const QColor& fill) {
    auto channel = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    const double luminance =
        0.2126 * channel(fill.redF()) + 0.7152 * channel(fill.greenF()) + 0.0722 * channel(fill.blueF());
    // Where (L + 0.05) / 0.05 equals 1.05 / (L + 0.05).
    return luminance > 0.179 ? QColor(Qt::black) : kText;
}

/// The ring of a due item on `fill`, the ellipse that fits in `bounds`.
void DrawDueRing(QPainter& painter, const QRectF& bounds, const QColor& fill) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(InkOn(fill), kRingWidth));
    painter.drawEllipse(bounds);
    painter.restore();
}

/// The square round a circle.
QRectF Around(const QPointF& centre, double radius) {
    return {centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius};
}

// Yellow text on the window's own background; only the labels take it, so that the scroll bars
// and buttons keep Qt's own colours.
void UseColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

} // namespace

/// The window's data, one cell per column and element, ready for the grid, the tree and the hovers.
class ProgressModel : public QAbstractTableModel {
public:
    struct Cell {
        bool hasItem = false;
        const CardState* card = nullptr; ///< the card shown, or none: never answered
        double recall = 0;               ///< ProgressRecall
        bool due = false;
        QColor colour;
        QString percent;
    };

    explicit ProgressModel(QObject* parent) : QAbstractTableModel(parent) {}

    void SetData(ProgressData data) {
        beginResetModel();
        data_ = std::move(data);
        shown_ = -1;
        names_.clear();
        items_.assign(data_.columns.size(), {});
        cells_.assign(data_.columns.size(), {});
        std::unordered_map<std::string, std::vector<size_t>> rowsOf;
        for (size_t r = 0; r < data_.columns.size(); ++r) {
            const ProgressColumn& column = data_.columns[r];
            names_.push_back(gui::ToQString(column.name));
            rowsOf[column.name].push_back(r);
            for (int e = 1; e <= SimpleTree::ElementCount; ++e) {
                items_[r][e] = OneLine(column.items[e]);
                cells_[r][e].hasItem = !column.items[e].empty();
            }
        }
        // The card answered last stands for its item, should the record hold two.
        for (const CardState& card : data_.cards) {
            const auto rows = rowsOf.find(card.column);
            if (rows == rowsOf.end() || !SimpleTree::Valid(card.element))
                continue;
            for (size_t r : rows->second) {
                Cell& cell = cells_[r][card.element];
                if (cell.hasItem && (!cell.card || card.lastAnswer > cell.card->lastAnswer))
                    cell.card = &card;
            }
        }
        for (auto& row : cells_) {
            for (Cell& cell : row) {
                if (!cell.hasItem)
                    continue;
                if (cell.card) {
                    cell.recall = ProgressRecall(*cell.card, data_.now);
                    cell.due = DueNow(*cell.card, data_.now);
                    cell.colour = ToQColor(RecallColour(cell.recall));
                    cell.percent = QString::number(WholePercent(cell.recall));
                } else {
                    cell.colour = ToQColor(NeverAnsweredColour);
                }
            }
        }
        endResetModel();
    }

    const ProgressData& Data() const { return data_; }
    int ColumnCount() const { return static_cast<int>(data_.columns.size()); }
    const QString& Name(int row) const { return names_[static_cast<size_t>(row)]; }

    /// Column `row`'s cell of `element`; both must be valid.
    const Cell& At(int row, int element) const {
        return cells_[static_cast<size_t>(row)][static_cast<size_t>(element)];
    }

    void SetShownRow(int row) {
        const int before = shown_;
        shown_ = row;
        for (int changed : {before, row}) {
            if (changed >= 0 && changed < rowCount())
                emit headerDataChanged(Qt::Vertical, changed, changed);
        }
    }

    /// The hover text of an element in column `row`; "" when either is not valid.
    QString Hover(int row, int element) const {
        if (row < 0 || row >= ColumnCount() || !SimpleTree::Valid(element))
            return {};
        const Cell& cell = At(row, element);
        const std::string name = ElementName(element);
        if (!cell.hasItem)
            return ProgressWindow::tr("%1\nNo item in %2").arg(gui::ToQString(name), Name(row));
        const std::string& item = items_[static_cast<size_t>(row)][static_cast<size_t>(element)];
        return gui::ToQString(HoverText(name, item, cell.card, data_.now));
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : ColumnCount();
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : SimpleTree::ElementCount;
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= rowCount() || index.column() >= columnCount())
            return {};
        const Cell& cell = At(index.row(), index.column() + 1);
        // An empty cell still tells whose it is.
        if (role == Qt::ToolTipRole)
            return Hover(index.row(), index.column() + 1);
        if (!cell.hasItem)
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return cell.percent;
        case Qt::BackgroundRole:
            return cell.colour;
        case Qt::ForegroundRole:
            return InkOn(cell.colour);
        case Qt::TextAlignmentRole:
            return QVariant::fromValue(Qt::AlignCenter);
        case ProgressWindow::DueRole:
            return cell.due;
        default:
            return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation == Qt::Horizontal) {
            if (role == Qt::DisplayRole)
                return QString::number(section + 1);
            if (role == Qt::ToolTipRole)
                return gui::ToQString(ElementName(section + 1));
            return {};
        }
        if (section < 0 || section >= rowCount())
            return {};
        switch (role) {
        case Qt::DisplayRole:
            return Name(section);
        case Qt::ForegroundRole:
            return section == shown_ ? kCaption : kText;
        case Qt::FontRole:
            if (section == shown_) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        default:
            return {};
        }
    }

private:
    ProgressData data_;
    std::vector<QString> names_;
    std::vector<std::array<std::string, SimpleTree::ElementCount + 1>> items_;
    std::vector<std::array<Cell, SimpleTree::ElementCount + 1>> cells_;
    int shown_ = -1;
};

namespace {

/// Paints a grid cell as a block of its colour with a gap round it, its percent in it and, when
/// due, a ring round the percent.
class CellPainter : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const QVariant background = index.data(Qt::BackgroundRole);
        if (!background.isValid())
            return;
        const QRect block = option.rect.adjusted(1, 1, -1, -1);
        painter->fillRect(block, background.value<QColor>());
        if (option.state & QStyle::State_MouseOver) {
            painter->setPen(kCaption);
            painter->drawRect(block.adjusted(0, 0, -1, -1));
        }
        painter->setFont(option.font);
        painter->setPen(index.data(Qt::ForegroundRole).value<QColor>());
        painter->drawText(block, Qt::AlignCenter, index.data().toString());
        if (index.data(ProgressWindow::DueRole).toBool())
            DrawDueRing(*painter, QRectF(block).adjusted(1.5, 1.5, -1.5, -1.5), background.value<QColor>());
    }
};

/// A label that wraps its text within the height it is given: its height does not depend on its
/// width, so that the part above the grid keeps the height it is given and does not scroll for it.
class WrappedLine : public QLabel {
public:
    explicit WrappedLine(QWidget* parent) : QLabel(parent) {}
    bool hasHeightForWidth() const override { return false; }
};

/// Scrolls its widget where it has less room than the widget needs, and asks for the whole
/// widget's size where it can have it (a plain scroll area asks for a fixed share of the screen).
class WholeScrollArea : public QScrollArea {
public:
    explicit WholeScrollArea(QWidget* parent) : QScrollArea(parent) {
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        // The window's night blue behind the widget, as without the scroll area.
        viewport()->setAutoFillBackground(false);
    }

    QSize sizeHint() const override { return widget() ? widget()->sizeHint() : QScrollArea::sizeHint(); }
};

/// The legend of the colours: the scale with its marks at 0, 50, 90 and 100 %, then the grey of
/// an item never answered, the plain line of an element without an item and the ring of a due one.
QImage DrawLegend(const QFont& font, qreal ratio) {
    const QFontMetrics metrics(font);
    const int barLeft = metrics.horizontalAdvance(Percent(0)) + 6;
    constexpr int barWidth = 240;
    constexpr int barHeight = 14;
    constexpr int swatch = 14;
    constexpr int gap = 20;
    const int lineHeight = metrics.height();
    const QString neverAnswered = ProgressWindow::tr("never answered");
    const QString noItem = ProgressWindow::tr("no item in the column");
    const QString due = ProgressWindow::tr("due now");
    const int noItemLeft = gap + metrics.horizontalAdvance(neverAnswered) + gap;
    const int dueLeft = noItemLeft + gap + metrics.horizontalAdvance(noItem) + gap;
    const int width = std::max(barLeft + barWidth + 6 + metrics.horizontalAdvance(Percent(100)),
                               dueLeft + gap + metrics.horizontalAdvance(due)) +
                      2;
    QImage legend =
        gui::MakeSurface(QSize(width, barHeight + 2 * lineHeight + 16), ratio, kNightBlueQ.rgba());
    QPainter painter(&legend);
    painter.setFont(font);
    for (int x = 0; x < barWidth; ++x)
        painter.fillRect(barLeft + x, 0, 1, barHeight, ToQColor(RecallColour(x / double(barWidth - 1))));
    painter.setPen(kText);
    const int middle = barHeight / 2 + metrics.ascent() / 2 - 1;
    painter.drawText(0, middle, Percent(0));
    painter.drawText(barLeft + barWidth + 6, middle, Percent(100));
    for (int percent : {50, 90}) {
        const int x = barLeft + percent * (barWidth - 1) / 100;
        painter.fillRect(x, barHeight, 1, 4, kText);
        const QString label = Percent(percent);
        painter.drawText(x - metrics.horizontalAdvance(label) / 2, barHeight + 4 + metrics.ascent(), label);
    }

    const int row = barHeight + 8 + lineHeight;
    const int text = row + metrics.ascent();
    painter.fillRect(0, row + 2, swatch, lineHeight - 4, ToQColor(NeverAnsweredColour));
    painter.drawText(gap, text, neverAnswered);
    painter.fillRect(noItemLeft, row + lineHeight / 2 - 1, swatch, 2, kText);
    painter.drawText(noItemLeft + gap, text, noItem);
    // The ring on a disc of the scale's middle, as a due sphere shows it.
    const QPointF centre(dueLeft + swatch / 2.0, row + lineHeight / 2.0);
    const QColor middleColour = ToQColor(RecallColour(0.5));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(middleColour);
    painter.drawEllipse(centre, swatch / 2.0, swatch / 2.0);
    DrawDueRing(painter, Around(centre, swatch / 2.0 - 3), middleColour);
    painter.setPen(kText);
    painter.drawText(dueLeft + gap, text, due);
    return legend;
}

} // namespace

ProgressWindow::ProgressWindow(const PictureList* spheres, const PictureList* monoSpheres, QWidget* parent)
    : QWidget(parent, Qt::Window) {
    setWindowTitle(tr("Progress"));
    setAutoFillBackground(true);
    QPalette background = palette();
    background.setColor(QPalette::Window, kNightBlueQ);
    setPalette(background);

    auto* tree = new FittedPicture(
        QSize(kTreeWidth, kTreeHeight), kNightBlueQ, [this](QPainter& painter) { PaintTree(painter); }, this);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setMouseTracking(true);
    tree->onMove = [this](QPoint point) { ShowHover(point); };
    tree->onLeave = [this] { ShowHover({-1, -1}); };
    treeView_ = tree;
    tree_ = std::make_unique<SimpleTree>(spheres, kTreeAnchorX, kTreeAnchorY);
    tree_->monoImages = monoSpheres;
    tree_->useMono = true;

    model_ = new ProgressModel(this);
    BuildControls();
    DrawTree();
    DrawHistory();
    resize(1080, 900);
}

ProgressWindow::~ProgressWindow() = default;

void ProgressWindow::BuildControls() {
    QFont captionFont = Scaled(font(), 1.15);
    captionFont.setBold(true);
    auto caption = [&](const QString& text) {
        auto* label = new QLabel(text, this);
        label->setFont(captionFont);
        UseColour(label, kCaption);
        return label;
    };

    totals_ = caption(QString());
    totals_->setObjectName(QStringLiteral("totals"));
    totals_->setFont(Scaled(captionFont, 1.1));

    forecast_ = new QLabel(this);
    forecast_->setObjectName(QStringLiteral("forecast"));
    UseColour(forecast_, kText);

    auto* colourKey = new QLabel(tr(kColourKey), this);
    colourKey->setObjectName(QStringLiteral("colourKey"));
    UseColour(colourKey, kDimText);

    columnList_ = new QListWidget(this);
    columnList_->setObjectName(QStringLiteral("columns"));
    QPalette colours = columnList_->palette();
    colours.setColor(QPalette::Base, kListBase);
    colours.setColor(QPalette::Text, kText);
    colours.setColor(QPalette::Highlight, kListSelected);
    colours.setColor(QPalette::HighlightedText, kText);
    columnList_->setPalette(colours);
    columnList_->setFixedWidth(200);
    connect(columnList_, &QListWidget::currentRowChanged, this, [this](int row) { ShowColumn(row); });

    treeCaption_ = caption(QString());
    treeCaption_->setObjectName(QStringLiteral("treeColumn"));
    // As tall empty as with its text, so that the tree below keeps its place when a column shows.
    treeCaption_->setMinimumHeight(QFontMetrics(captionFont).height());

    auto* legend = new QLabel(this);
    legend->setObjectName(QStringLiteral("legend"));
    legend->setPixmap(QPixmap::fromImage(DrawLegend(font(), devicePixelRatioF())));

    hoverLabel_ = new WrappedLine(this);
    hoverLabel_->setObjectName(QStringLiteral("hover"));
    hoverLabel_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    hoverLabel_->setTextFormat(Qt::PlainText);
    hoverLabel_->setWordWrap(true);
    hoverLabel_->setFixedHeight(QFontMetrics(font()).lineSpacing() * 6 + 8);
    hoverLabel_->setMinimumWidth(kHistoryWidth / 2);
    UseColour(hoverLabel_, kText);

    auto* history = new FittedPicture(
        QSize(kHistoryWidth, kHistoryHeight), kNightBlueQ,
        [this](QPainter& painter) { PaintHistory(painter); }, this);
    history->setObjectName(QStringLiteral("history"));
    historyView_ = history;

    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setModel(model_);
    grid_->setItemDelegate(new CellPainter(grid_));
    grid_->setSelectionMode(QAbstractItemView::NoSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setShowGrid(false);
    grid_->setMouseTracking(true);
    grid_->setFont(Scaled(font(), 0.85));
    QPalette gridColours = grid_->palette();
    gridColours.setColor(QPalette::Base, kListBase);
    gridColours.setColor(QPalette::Text, kText);
    grid_->setPalette(gridColours);
    grid_->setStyleSheet(
        QStringLiteral("QTableView QTableCornerButton::section { background: rgb(24, 34, 76);"
                       " border: none; }"));
    const QString headerStyle = QStringLiteral("QHeaderView::section { background: rgb(24, 34, 76);"
                                               " border: none; border-right: 1px solid rgb(12, 18, 46);"
                                               " padding: 2px 4px; }"
                                               " QHeaderView { background: rgb(24, 34, 76); }");
    QHeaderView* across = grid_->horizontalHeader();
    across->setStyleSheet(headerStyle + QStringLiteral(" QHeaderView::section { color: yellow; }"));
    across->setSectionResizeMode(QHeaderView::Fixed);
    across->setDefaultSectionSize(kCellWidth);
    across->setMinimumSectionSize(kCellWidth);
    across->setDefaultAlignment(Qt::AlignCenter);
    across->setHighlightSections(false);
    QHeaderView* down = grid_->verticalHeader();
    down->setStyleSheet(headerStyle);
    down->setSectionResizeMode(QHeaderView::Fixed);
    down->setDefaultSectionSize(kCellHeight);
    down->setMinimumSectionSize(kCellHeight);
    down->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    down->setHighlightSections(false);
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& index) { ShowColumn(index.row()); });
    connect(grid_, &QTableView::activated, this,
            [this](const QModelIndex& index) { ShowColumn(index.row()); });

    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    auto* columns = new QVBoxLayout;
    columns->addWidget(caption(tr("Columns")));
    columns->addWidget(columnList_, 1);

    auto* treeColumn = new QVBoxLayout;
    treeColumn->addWidget(treeCaption_);
    // Aligned, so that the pictures' own widths do not bound their columns'.
    treeColumn->addWidget(treeView_, 0, Qt::AlignLeft);
    treeColumn->addStretch(1);

    auto* side = new QVBoxLayout;
    side->addWidget(caption(tr("Recall a week from now")));
    side->addWidget(legend);
    side->addSpacing(6);
    side->addWidget(hoverLabel_);
    side->addWidget(caption(tr("The last 90 days")));
    side->addWidget(historyView_, 0, Qt::AlignLeft);
    side->addStretch(1);

    auto* top = new QWidget(this);
    auto* upper = new QHBoxLayout(top);
    upper->setContentsMargins(0, 0, 0, 0);
    upper->addLayout(columns);
    upper->addLayout(treeColumn);
    upper->addSpacing(8);
    upper->addLayout(side, 1);

    // On a screen too small for all of it, the upper part scrolls; the grid and Close stay.
    auto* upperArea = new WholeScrollArea(this);
    upperArea->setObjectName(QStringLiteral("upper"));
    upperArea->setWidget(top);

    auto* split = new QSplitter(Qt::Vertical, this);
    split->addWidget(upperArea);
    split->addWidget(grid_);
    split->setChildrenCollapsible(false);
    split->setStretchFactor(0, 0);
    split->setStretchFactor(1, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto* window = new QVBoxLayout(this);
    window->addWidget(totals_);
    window->addWidget(forecast_);
    window->addWidget(colourKey);
    window->addWidget(split, 1);
    window->addLayout(buttons);
}

void ProgressWindow::ShowProgress(ProgressData data) {
    const int first = data.column;
    model_->SetData(std::move(data));
    const ProgressData& shown = model_->Data();

    // The totals count every item of the database, whichever column is shown.
    std::vector<ItemKey> items;
    for (const ProgressColumn& column : shown.columns) {
        for (int e = 1; e <= SimpleTree::ElementCount; ++e) {
            if (!column.items[e].empty())
                items.emplace_back(column.name, e);
        }
    }
    const ProgressTotals totals = CountProgress(items, shown.cards, shown.now);
    totals_->setText(
        tr("Known: %1 of %2 items (recall at least 90 % a week from now) \u00B7 Due now: %3 \u00B7 "
           "Never answered: %4")
            .arg(totals.known)
            .arg(totals.items)
            .arg(totals.due)
            .arg(totals.neverAnswered));
    const DueCounts forecast = DueForecast(items, shown.cards, shown.now);
    forecast_->setText(tr("Due today: %1 (overdue included) \u00B7 Tomorrow: %2 \u00B7 "
                          "Next 7 days (today included): %3")
                           .arg(forecast.today)
                           .arg(forecast.tomorrow)
                           .arg(forecast.week));

    {
        const QSignalBlocker quiet(columnList_);
        columnList_->clear();
        for (int r = 0; r < model_->ColumnCount(); ++r)
            columnList_->addItem(model_->Name(r));
    }

    shown_ = -1;
    hovered_ = NoElement;
    hoverLabel_->setText(tr(kHoverHint));
    const int count = model_->ColumnCount();
    if (count == 0) {
        treeCaption_->clear();
        DrawTree();
    } else {
        ShowColumn(first >= 0 && first < count ? first : 0);
    }
    DrawHistory();

    show();
    raise();
    activateWindow();
}

void ProgressWindow::ShowColumn(int column) {
    if (column < 0 || column >= model_->ColumnCount())
        return;
    if (column != columnList_->currentRow()) {
        const QSignalBlocker quiet(columnList_);
        columnList_->setCurrentRow(column);
    }
    if (column == shown_)
        return;
    shown_ = column;
    model_->SetShownRow(column);
    treeCaption_->setText(model_->Name(column));
    hovered_ = NoElement;
    hoverLabel_->setText(tr(kHoverHint));
    DrawTree();
}

void ProgressWindow::DrawTree() {
    tree_->ClearStates();
    tree_->DrawAll();
    treeView_->Changed();
}

QImage ProgressWindow::TreeImage() const {
    QImage image = gui::MakeSurface(kTreeWidth, kTreeHeight, kNightBlueQ.rgba());
    QPainter painter(&image);
    PaintTree(painter);
    painter.end();
    return image;
}

void ProgressWindow::PaintTree(QPainter& painter) const {
    tree_->PaintElements(painter);
    if (shown_ < 0)
        return;

    // Antialiased on top of the tree's own drawing; each path in its casing in turn, so that where
    // two cross the later one keeps its casing and both stay readable.
    painter.setRenderHint(QPainter::Antialiasing);
    std::vector<std::pair<QPointF, QColor>> beads;
    for (int e = 11; e <= SimpleTree::ElementCount; ++e) {
        const ProgressModel::Cell& cell = model_->At(shown_, e);
        if (!cell.hasItem)
            continue;
        const TreeElement& path = tree_->Element(e);
        const QLineF line(path.x1 + 0.5, path.y1 + 0.5, path.x2 + 0.5, path.y2 + 0.5);
        painter.setPen(QPen(kCasing, kPathWidth + 2 * kCasingWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(line);
        painter.setPen(QPen(cell.colour, kPathWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(line);
        if (cell.due) {
            // Off any crossing, so that the bead tells which path is due.
            const QPoint anchor = tree_->Anchor(e);
            beads.emplace_back(QPointF(anchor.x() + 0.5, anchor.y() + 0.5), cell.colour);
        }
    }
    // The beads of due paths after all paths, so that no later path runs across a ring.
    painter.setPen(Qt::NoPen);
    for (const auto& [centre, colour] : beads) {
        painter.setBrush(kCasing);
        painter.drawEllipse(centre, kBeadRadius + kCasingWidth, kBeadRadius + kCasingWidth);
        painter.setBrush(colour);
        painter.drawEllipse(centre, kBeadRadius, kBeadRadius);
        DrawDueRing(painter, Around(centre, kPathRingRadius), colour);
    }
    // The disc covers the picture's number: it carries its own.
    QFont number = font();
    number.setPixelSize(kNumberPixels);
    number.setBold(true);
    for (int e = 1; e <= 10; ++e) {
        const ProgressModel::Cell& cell = model_->At(shown_, e);
        if (!cell.hasItem)
            continue;
        const TreeElement& sphere = tree_->Element(e);
        const QPointF centre((sphere.x1 + sphere.x2 + 1) / 2.0, (sphere.y1 + sphere.y2 + 1) / 2.0);
        painter.setBrush(kCasing);
        painter.drawEllipse(centre, kDiscRadius + kCasingWidth, kDiscRadius + kCasingWidth);
        painter.setBrush(cell.colour);
        painter.drawEllipse(centre, kDiscRadius, kDiscRadius);
        painter.setPen(InkOn(cell.colour));
        painter.setFont(number);
        painter.drawText(Around(centre, kDiscRadius), Qt::AlignCenter, QString::number(e));
        painter.setPen(Qt::NoPen);
        if (cell.due)
            DrawDueRing(painter, Around(centre, kSphereRingRadius), cell.colour);
    }
}

QRect ProgressWindow::HistoryShareArea() const {
    return {kHistoryLeft, kShareTop, HistoryDays * kDayWidth, kShareHeight};
}

QRect ProgressWindow::HistoryBarArea() const {
    return {kHistoryLeft, kBarsTop, HistoryDays * kDayWidth, kBarsHeight};
}

void ProgressWindow::DrawHistory() {
    historyView_->Changed();
}

QImage ProgressWindow::HistoryImage() const {
    QImage image = gui::MakeSurface(kHistoryWidth, kHistoryHeight, kNightBlueQ.rgba());
    QPainter painter(&image);
    PaintHistory(painter);
    painter.end();
    return image;
}

// The history is drawn with QPainter as a picture of its own: two small plots need no chart
// library, and the window stays on Qt Widgets alone.
void ProgressWindow::PaintHistory(QPainter& painter) const {
    const ProgressData& data = model_->Data();
    // The player's local days: the first of the 90, and today, the last.
    const std::int64_t today = DayOf(data.now);
    const std::int64_t first = today - (HistoryDays - 1);
    std::array<DayTotals, HistoryDays> days{};
    for (const DayTotals& day : data.days) {
        if (day.day >= first && day.day <= today) {
            DayTotals& into = days[static_cast<size_t>(day.day - first)];
            into.answers += std::max(0, day.answers);
            into.rights += std::max(0, day.rights);
        }
    }
    int most = 0;
    for (const DayTotals& day : days)
        most = std::max(most, day.answers);
    // The bars' scale ends at the next of 1, 2, 5, 10, 20, 50 ... at or above the busiest day.
    int top = 1;
    for (int decade = 1; top < most; decade *= 10) {
        for (int step : {1, 2, 5}) {
            top = step * decade;
            if (top >= most)
                break;
        }
    }

    QFont small = Scaled(font(), 0.85);
    painter.setFont(small);
    const QFontMetrics metrics(small);
    const QRect share = HistoryShareArea();
    const QRect bars = HistoryBarArea();

    auto leftLabel = [&](int y, const QString& text) {
        painter.setPen(kDimText);
        painter.drawText(QRect(0, y - metrics.height() / 2, kHistoryLeft - 6, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
    };
    auto gridLine = [&](int y) { painter.fillRect(share.left(), y, share.width(), 1, kGridLine); };

    painter.setPen(kCaption);
    painter.drawText(share.left(), share.top() - 6, ProgressWindow::tr("Right"));
    painter.drawText(bars.left(), bars.top() - 6, ProgressWindow::tr("Answers per day"));

    painter.fillRect(share, kPanel);
    for (int percent : {0, 50, 90, 100}) {
        const int y = share.bottom() - percent * (share.height() - 1) / 100;
        gridLine(y);
        if (percent != 90)
            leftLabel(y, Percent(percent));
    }
    painter.fillRect(bars, kPanel);
    gridLine(bars.bottom());
    gridLine(bars.top());
    gridLine(bars.top() + bars.height() / 2);
    leftLabel(bars.bottom(), QStringLiteral("0"));
    leftLabel(bars.top(), QString::number(top));

    for (int k = 0; k < HistoryDays; ++k) {
        const int answers = days[static_cast<size_t>(k)].answers;
        if (answers == 0)
            continue;
        const int height = static_cast<int>(std::lround(double(bars.height()) * answers / top));
        painter.fillRect(bars.left() + k * kDayWidth, bars.top() + bars.height() - height, kDayWidth - 1,
                         height, kBar);
    }

    // The share right of each day with answers, joined across the days without.
    QPainterPath line;
    std::vector<QPointF> points;
    for (int k = 0; k < HistoryDays; ++k) {
        const DayTotals& day = days[static_cast<size_t>(k)];
        if (day.answers == 0)
            continue;
        const double right = std::clamp(double(day.rights) / day.answers, 0.0, 1.0);
        const QPointF point(share.left() + k * kDayWidth + (kDayWidth - 1) / 2.0 + 0.5,
                            share.bottom() + 0.5 - right * (share.height() - 1));
        if (points.empty())
            line.moveTo(point);
        else
            line.lineTo(point);
        points.push_back(point);
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(share.adjusted(-2, -2, 2, 2));
    painter.setPen(QPen(kShareLine, 1.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(line);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kShareLine);
    for (const QPointF& point : points)
        painter.drawEllipse(point, 1.8, 1.8);
    painter.setClipping(false);
    painter.setRenderHint(QPainter::Antialiasing, false);

    // The dates under the bars: a mark every 30 days back from today.
    const QDate epoch(1970, 1, 1);
    const QLocale english = QLocale::c();
    painter.setPen(kDimText);
    for (int k = HistoryDays - 1; k >= 0; k -= 30) {
        const int x = bars.left() + k * kDayWidth + kDayWidth / 2;
        painter.fillRect(x, bars.bottom() + 1, 1, 4, kDimText);
        const QString date = k == HistoryDays - 1
                                 ? ProgressWindow::tr("today")
                                 : english.toString(epoch.addDays(first + k), QStringLiteral("d MMM"));
        const int width = metrics.horizontalAdvance(date);
        painter.drawText(std::min(x - width / 2, kHistoryWidth - width - 1),
                         bars.bottom() + 6 + metrics.ascent(), date);
    }
}

QString ProgressWindow::Hover(int column, int element) const {
    return model_->Hover(column, element);
}

QString ProgressWindow::TreeHover(QPoint pointOnTree) const {
    return Hover(shown_, tree_->HitTest(pointOnTree.x(), pointOnTree.y()));
}

QString ProgressWindow::GridHover(int row, int element) const {
    return Hover(row, element);
}

void ProgressWindow::ShowHover(QPoint pointOnTree) {
    const int element = tree_->HitTest(pointOnTree.x(), pointOnTree.y());
    if (element == hovered_)
        return;
    hovered_ = element;
    const QString text = Hover(shown_, element);
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    hoverLabel_->setText(text);
    QToolTip::showText(treeView_->mapToGlobal(pointOnTree * treeView_->Scale()), text, treeView_);
}

QString ProgressWindow::TotalsText() const {
    return totals_->text();
}

QString ProgressWindow::ForecastText() const {
    return forecast_->text();
}

void ProgressWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}
