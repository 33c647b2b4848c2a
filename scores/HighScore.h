#pragma once
// The high-score window "HighScores": the three groups of one level, game type and (optionally)
// start column, one per time mode, side by side with nine places each; after a game whose score
// enters its group, a name field and "OK" put the player's name on the new entry. The ranking
// and the file belong to HighScoreStore; this class shows them and takes the name.

#include "platform/Gui.h"

#include <array>
#include <memory>
#include <string>

class HighScoreStore;

/// The modal high-score dialog. Created once at start-up (it loads "daten\hiScore.txt"),
/// prepared and shown by the main window, destroyed at program end (OnDestroy saves the file).
class TFHighScore : public TForm {
public:
    /// Builds the window at its design places and loads the high-score file. A missing
    /// background picture leaves the plain night-blue colour; a missing file an empty table.
    explicit TFHighScore(TComponent* owner);
    ~TFHighScore() override;

    /// Prepares the groups of the given conditions (the column counts only at level 0 with the
    /// main window's "diffScore" setting on) and shows them. The caller puts the start column's
    /// name into LColum first; it is emptied when the groups are not kept per column.
    void PrepareTable(int gameType, int level, int timeMode, int column);
    /// Ranks a finished game (points 0 and time bonus 0 only reset the window to viewing) and
    /// opens the name entry when the score enters the current group.
    void SubmitScore(int points, int timeBonus, int questionCount);
    /// Fills the nine name and points labels of time mode `timeMode` (0, 1 or 2).
    void ShowTimeColumn(int timeMode);
    /// Typing a name makes "OK" the default button, so Enter confirms it.
    void EGiveNameChange(TObject* Sender);
    /// Puts the typed name on the new entry, writes the group into the table and ends the entry.
    void Button3Click(TObject* Sender);
    /// Saves the table to "daten\hiScore.txt" once; a failure is shown, never thrown.
    void FormDestroy(TObject* Sender);

    HighScoreStore& Store() { return *store_; }

    TImage* Image1;
    TLabel* LLevel;
    TLabel* Label52;
    TLabel* LColum;
    TLabel* Label11;
    TLabel* Label12;
    TLabel* Label13;
    // Place numbers 1. to 9.
    TLabel* Label38;
    TLabel* Label39;
    TLabel* Label40;
    TLabel* Label5;
    TLabel* Label6;
    TLabel* Label7;
    TLabel* Label21;
    TLabel* Label22;
    TLabel* Label23;
    // Names and points: HS<column><place>, P<column><place>; column 1 to 3 is time mode 0 to 2.
    TLabel* HS11;
    TLabel* HS12;
    TLabel* HS13;
    TLabel* HS14;
    TLabel* HS15;
    TLabel* HS16;
    TLabel* HS17;
    TLabel* HS18;
    TLabel* HS19;
    TLabel* HS21;
    TLabel* HS22;
    TLabel* HS23;
    TLabel* HS24;
    TLabel* HS25;
    TLabel* HS26;
    TLabel* HS27;
    TLabel* HS28;
    TLabel* HS29;
    TLabel* HS31;
    TLabel* HS32;
    TLabel* HS33;
    TLabel* HS34;
    TLabel* HS35;
    TLabel* HS36;
    TLabel* HS37;
    TLabel* HS38;
    TLabel* HS39;
    TLabel* P11;
    TLabel* P12;
    TLabel* P13;
    TLabel* P14;
    TLabel* P15;
    TLabel* P16;
    TLabel* P17;
    TLabel* P18;
    TLabel* P19;
    TLabel* P21;
    TLabel* P22;
    TLabel* P23;
    TLabel* P24;
    TLabel* P25;
    TLabel* P26;
    TLabel* P27;
    TLabel* P28;
    TLabel* P29;
    TLabel* P31;
    TLabel* P32;
    TLabel* P33;
    TLabel* P34;
    TLabel* P35;
    TLabel* P36;
    TLabel* P37;
    TLabel* P38;
    TLabel* P39;
    TLabel* Label47;
    TLabel* CurScore;
    TLabel* Label50;
    TLabel* TimeLeft;
    TLabel* LGiveName;
    TEdit* EGiveName;
    TButton* Button3;
    TButton* Button2;

private:
    void BuildControls();
    static void ShowPoints(TLabel* label, int right, const std::string& text);
    void MakeDefault(TButton* button);

    std::unique_ptr<HighScoreStore> store_;
    // The name and points labels by time mode and place (index 0 is place 1).
    std::array<std::array<TLabel*, 9>, 3> names_{};
    std::array<std::array<TLabel*, 9>, 3> points_{};
    // The right edges the points labels keep as their text grows to the left.
    std::array<std::array<int, 9>, 3> pointsRight_{};
    bool saved_ = false;
};

extern TFHighScore* FHighScore;
