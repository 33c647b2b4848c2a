#pragma once
// The high-score window "HighScores": the three groups of one level, game type and (optionally)
// start column, one per time mode, side by side with nine places each; after a game whose score
// enters its group, a name field and "OK" put the player's name on the new entry. The ranking
// and the file belong to HighScoreStore; this class shows them and takes the name.

#include <QDialog>

#include <array>
#include <memory>

class HighScoreStore;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

/// The modal high-score dialog. Created once at start-up (it loads "daten\hiScore.txt"),
/// prepared and shown by the main window, destroyed at program end (which saves the file).
/// Its widgets carry the names of the original design: the place labels HS<column><place> and
/// P<column><place> (column 1 to 3 is time mode 0 to 2), LLevel, Label52, LColum, CurScore,
/// TimeLeft, LGiveName, EGiveName, Button3 ("OK"), Button2 ("Close"), Image1.
class TFHighScore : public QDialog {
    Q_OBJECT

public:
    /// When the window's controls are built: at once, or when first needed (EnsureControls).
    enum class Controls { Now, WhenNeeded };

    /// Builds the window at its design places and loads the high-score file. A missing
    /// background picture leaves the plain night-blue colour; a missing file an empty table.
    /// The controls may wait until first needed, so that the program's start does not wait for
    /// them; the file is loaded at once either way.
    explicit TFHighScore(QWidget* parent, Controls controls = Controls::Now);
    /// Saves the file (FormDestroy).
    ~TFHighScore() override;

    /// The start column's name, shown above the groups when they are kept per column; the main
    /// window sets it before PrepareTable.
    void SetColumnCaption(const QString& caption);
    /// Prepares the groups of the given conditions (the column counts only at level 0 with the
    /// main window's "diffScore" setting on) and shows them. The column caption is emptied when
    /// the groups are not kept per column.
    void PrepareTable(int gameType, int level, int timeMode, int column);
    /// Ranks a finished game (points 0 and time bonus 0 only reset the window to viewing) and
    /// opens the name entry when the score enters the current group.
    void SubmitScore(int points, int timeBonus, int questionCount);

    HighScoreStore& Store() { return *store_; }
    /// Builds the controls if they are not built yet (every function that shows something, and
    /// showing the window, does so first).
    void EnsureControls();
    void setVisible(bool visible) override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    /// Fills the nine name and points labels of time mode `timeMode` (0, 1 or 2).
    void ShowTimeColumn(int timeMode);
    /// Typing a name makes "OK" the default button, so Enter confirms it.
    void EGiveNameChange();
    /// Puts the typed name on the new entry, writes the group into the table and ends the entry.
    void Button3Click();
    /// Saves the table to "daten\hiScore.txt" once; a failure is shown, never thrown.
    void FormDestroy();
    void MakeDefault(QPushButton* button);

    std::unique_ptr<HighScoreStore> store_;
    QLabel* LLevel;
    QLabel* Label52;
    QLabel* LColum;
    QLabel* CurScore;
    QLabel* TimeLeft;
    QLabel* LGiveName;
    QLineEdit* EGiveName;
    QPushButton* Button3;
    QPushButton* Button2;
    // The name and points labels by time mode and place (index 0 is place 1).
    std::array<std::array<QLabel*, 9>, 3> names_{};
    std::array<std::array<QLabel*, 9>, 3> points_{};
    // The right edges the points labels keep as their text grows to the left.
    std::array<std::array<int, 9>, 3> pointsRight_{};
    bool saved_ = false;
    bool built_ = false;
};

extern TFHighScore* FHighScore;
