#pragma once
// The review of a finished game: every mistake in a list (what was asked, what the player chose,
// the right answer and the time taken) beside a tree that marks the selected row as the main tree
// marks a wrong answer: the element asked for blue in the green ring of the right answer, the one
// chosen dark with a cross in a red ring; a small legend under the tree says so. Retry These hands
// the mistakes back for another round. Above the mistakes a list of the player's last games picks
// the game reviewed.

#include "display/PanelDisplay.h"
#include "tree/SimpleTree.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FittedPicture;
class QAbstractItemModel;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QTableView;
class ReviewModel;

/// One mistake of a game.
struct ReviewRow {
    int asked = 0;        ///< the element asked for, 1 .. 32
    int chosen = 0;       ///< the element the player chose; 0: the clock ran out before the question
    int milliseconds = 0; ///< from the question being posed to the click
    std::string column;   ///< the column's name, Windows-1252 like all game text
    /// The asked item as the panels show it: "||" splits two lines; pictures a reference like
    /// "heb:3+4", or empty.
    std::string askedText, askedPictures;
    /// The chosen element's item in that column (empty when not reached).
    std::string chosenText, chosenPictures;
};

/// A game of the review's list of games.
struct GameEntry {
    std::int64_t id = 0; ///< how the app knows the game; handed back by onChooseGame
    QString text;        ///< e.g. "2026-12-15 14:02 · Easy · Select Path · Hebrew Letters · 3 mistakes"
};

/// The review window "Review": a top-level window of its own, not modal, created once and
/// filled anew for every game by ShowGame.
class ReviewWindow : public QWidget {
    Q_OBJECT

public:
    /// The list's columns, in order.
    enum Column { NumberColumn, AskedColumn, ChosenColumn, RightColumn, SecondsColumn, ColumnCount };
    /// The small line a cell shows above its text (the column's name in "Asked", the chosen
    /// element's name in "Your answer"); absent elsewhere.
    static constexpr int CaptionRole = Qt::UserRole + 1;

    /// `pictures`: the lists item pictures come from; `spheres`: the coloured sphere pictures of
    /// the main tree, `monoSpheres`: the one-colour sphere pictures (1 .. 3 by state); none owned,
    /// all outlive the window. With a parent the window stays a window of its own.
    ReviewWindow(const EntryPictures& pictures, const PictureList* spheres, const PictureList* monoSpheres,
                 QWidget* parent = nullptr);
    ~ReviewWindow() override;

    /// Shows one game: `title` above the list (e.g. "Select Path, Level Easy: 3 mistakes"), one row
    /// per entry in the given order, the first row selected; then shows and raises the window. An
    /// empty list shows "No mistakes" and disables "Retry These".
    void ShowGame(const QString& title, std::vector<ReviewRow> rows);
    /// "Retry These" was pressed (the window has closed itself first).
    std::function<void()> onRetry;
    /// Whether "Retry These" may be pressed (not while a game with a clock runs); it is pressable
    /// only when the game shown has something to retry as well.
    void AllowRetry(bool allowed);

    /// Fills the list of games above the mistakes, newest first, with the game at `shown` (-1:
    /// none) as the one shown; `note` says below it why games may be missing (empty: nothing to
    /// say). The list stays hidden while it has no games.
    void ShowHistory(std::vector<GameEntry> games, int shown, const QString& note = {});
    /// The player chose another game of the list: its id. Returns whether that game is shown now
    /// (through ShowGame); when it is not, the list goes back to the game shown.
    std::function<bool(std::int64_t id)> onChooseGame;
    /// Whether another game may be chosen from the list (not while a game with a clock runs).
    void AllowChoosing(bool allowed);

    /// Selects row `row` (0-based) and marks its elements on the tree; a row outside the list
    /// clears the selection and the marks.
    void SelectRow(int row);
    /// The selected row, or -1.
    int SelectedRow() const;
    int RowCount() const;

    /// The review's tree as shown now, its rings and signs above the marks (for tests and
    /// screenshots).
    QImage TreeImage() const;
    /// The list's contents, by the columns above (for tests and the accessibility tools).
    const QAbstractItemModel& Model() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    /// The game of the list at `index` was chosen.
    void ChooseGame(int index);
    /// What the tree's marks mean: a sample of each beside its words.
    QWidget* BuildLegend();
    void SetRowHeight();
    /// Draws the tree with the elements of `row` marked (none for -1).
    void DrawTree(int row);

    std::unique_ptr<SimpleTree> tree_;
    FittedPicture* treeView_ = nullptr;

    ReviewModel* model_ = nullptr;
    QTableView* list_ = nullptr;
    QComboBox* history_ = nullptr;
    QLabel* historyLabel_ = nullptr;
    QLabel* historyNote_ = nullptr;
    std::vector<GameEntry> games_;
    int shownGame_ = -1;
    QLabel* title_ = nullptr;
    QLabel* noMistakes_ = nullptr;
    QPushButton* retry_ = nullptr;
    bool retryAllowed_ = true;
    QPushButton* close_ = nullptr;
};
