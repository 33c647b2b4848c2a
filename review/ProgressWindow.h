#pragma once
// The player's progress: a mastery tree that colours every element of one column by how likely the
// player is to recall its item a week from now and rings the ones due now, a grid of every column
// against the 32 elements in the same colours and rings, the answers of the last 90 days, the
// totals over the whole database and what falls due in the days ahead.

#include "learning/Cards.h"
#include "tree/SimpleTree.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FittedPicture;
class QKeyEvent;
class QPainter;
class QLabel;
class QListWidget;
class QTableView;
class ProgressModel;

/// One column of the database as the window shows it.
struct ProgressColumn {
    std::string name;                  ///< Windows-1252, as the database spells it
    std::array<std::string, 33> items; ///< [1..32]: the element's item text, empty where the column has none
};

/// Everything the window shows; the window keeps its own copy.
struct ProgressData {
    std::vector<ProgressColumn> columns; ///< the database's columns in order
    std::vector<CardState>
        cards; ///< every card of the record (cards of columns not listed are kept, not shown)
    std::vector<DayTotals> days; ///< answers per local day (the window shows the 90 days up to today)
    std::int64_t now = 0;        ///< seconds since 1970 UTC
    int column = 0;              ///< index into columns shown first on the mastery tree
};

/// The progress window "Progress": a top-level window of its own, not modal, created once and
/// filled anew by ShowProgress.
class ProgressWindow : public QWidget {
    Q_OBJECT

public:
    /// The days the history shows, today the last of them.
    static constexpr int HistoryDays = 90;
    /// The grid's model answers this role with whether a cell's item is due now.
    static constexpr int DueRole = Qt::UserRole + 1;

    /// `spheres`: the coloured sphere pictures of the main tree, `monoSpheres`: the one-colour
    /// sphere pictures; neither owned, both outlive the window. With a parent the window stays a
    /// window of its own.
    ProgressWindow(const PictureList* spheres, const PictureList* monoSpheres, QWidget* parent = nullptr);
    ~ProgressWindow() override;

    /// Fills the window from `data`, shows the column `data.column` (the first one when it is
    /// not a column's index) and shows and raises the window.
    void ShowProgress(ProgressData data);
    /// The mastery tree shows column `column` and the list selects it; an index outside the
    /// columns changes nothing.
    void ShowColumn(int column);
    /// The column the mastery tree shows, or -1 when there are no columns.
    int ShownColumn() const { return shown_; }

    /// The hover text at a point of the tree's picture: the element's name, its item in the shown
    /// column and its record (see HoverText); "" when the point is on no element.
    QString TreeHover(QPoint pointOnTree) const;
    /// The hover text of the grid's cell for column `row` and `element` (1 .. 32); "" outside.
    QString GridHover(int row, int element) const;

    /// The mastery tree as it is shown now, painted afresh.
    QImage TreeImage() const;
    /// The history as drawn now: answers per day as bars, the share right as a line above them.
    QImage HistoryImage() const;
    /// Where the history draws the bars (and, the same width, the share right above them), in the
    /// picture's pixels; day k of the 90 (0 the oldest, 89 today) takes the k-th ninetieth of it.
    QRect HistoryBarArea() const;
    QRect HistoryShareArea() const;
    /// "Known: K of N items (recall at least 90 % a week from now) · Due now: D · Never answered: U".
    QString TotalsText() const;
    /// "Due today: T (overdue included) · Tomorrow: M · Next 7 days (today included): W".
    QString ForecastText() const;
    /// The grid: a row per column, a column per element (section e - 1 for element e).
    const QTableView& Grid() const { return *grid_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    /// The tree with every element of the shown column in its colour.
    void DrawTree();
    /// The mastery tree at its design size, on the background already filled.
    void PaintTree(QPainter& painter) const;
    void DrawHistory();
    /// The history at its design size, on the background already filled.
    void PaintHistory(QPainter& painter) const;
    void ShowHover(QPoint pointOnTree);
    /// The hover text of `element` in column `column`; "" when either is not valid.
    QString Hover(int column, int element) const;

    FittedPicture* treeView_ = nullptr;
    std::unique_ptr<SimpleTree> tree_;

    ProgressModel* model_ = nullptr;
    int shown_ = -1;
    int hovered_ = NoElement;

    QListWidget* columnList_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* forecast_ = nullptr;
    QLabel* treeCaption_ = nullptr;
    QLabel* hoverLabel_ = nullptr;
    FittedPicture* historyView_ = nullptr;
};
