#pragma once
// The high-score table behind the high-score window: the file "daten\hiScore.txt" of lines
// "L<level>G<gameType>C<column>T<timeMode>R<rank>=<points>=<escaped name>", grouped by everything
// before "R"; each group keeps nine places, best first. The window shows the three groups that
// differ only in time mode and lets the player name a new entry; everything else happens here.

#include "data/Strlistlib.h"

#include <array>
#include <string>

/// The high-score file and the side copy of the current group, as the game names them.
inline constexpr const char* ScoreFileName = "daten\\hiScore.txt";
inline constexpr const char* CurrentScoreFileName = "curScore";

/// The store of the high-score window: loaded when created, prepared per game, saved at program end.
class HighScoreStore {
public:
    /// Loads `fileName` when it exists. An absent file gives an empty table; a file that exists
    /// but cannot be read also gives an empty table and sets loadError, and is then never saved
    /// over (see Save).
    explicit HighScoreStore(std::string fileName = ScoreFileName);
    HighScoreStore(const HighScoreStore&) = delete;
    HighScoreStore& operator=(const HighScoreStore&) = delete;

    /// Prepares the three groups (time modes 0, 1, 2) of the given conditions and makes the one of
    /// `timeMode` current. The start column is part of the group only at level 0 (Easy) with
    /// `separateScores` (the main window's "diffScore" option); otherwise it counts as 0.
    void PrepareTable(int gameType, int level, int timeMode, int column, bool separateScores);

    /// Fills `list` with "points=escaped name" of ranks 00, 01, ... of group `prefix`, up to the
    /// first missing rank (at most nine).
    void LoadTimeList(TExtStrList& list, const std::string& prefix) const;

    /// Ranks a finished game in the current group: `points` plus, at 90 % right answers or more,
    /// the time bonus (all of `timeBonus` in time mode 2, half in mode 1, none in mode 0). When the
    /// score beats the ninth place it is inserted under a placeholder name and true is returned:
    /// the window then asks for the name. Raises EFCreateError when "curScore" cannot be written.
    bool SubmitScore(int points, int timeBonus, int questionCount);

    /// Inserts `entry` ("points=name") below every entry of the current group with at least
    /// `score` points, sets newRank and writes the group to "curScore" in the working folder
    /// (raises EFCreateError when that fails).
    void InsertRanked(const std::string& entry);

    /// Puts the typed `name` on the entry that SubmitScore inserted and writes the whole current
    /// group into allScores, rank by rank, each rank line replaced whole by key=points=name (or
    /// appended). Line breaks and 0 bytes in the name are stored as blanks. Only after SubmitScore
    /// returned true.
    void ConfirmName(const std::string& name);

    /// Sorts allScores and writes it atomically to the file. Raises EFCreateError (the old file
    /// stays as it was). Does nothing when the file existed but could not be read, so that a
    /// table that could not be loaded never replaces the player's scores.
    void Save();

    /// The points of place `place` (1 to 9) of time mode `timeMode`'s group, "0" when the group
    /// has fewer entries.
    std::string PlacePoints(int timeMode, int place) const;
    /// The name of that place as typed, "  ---    " when the group has fewer entries.
    std::string PlaceName(int timeMode, int place) const;

    /// Every line of the file, entries and anything else it holds.
    TExtStrList allScores;
    /// The prepared groups of time modes 0, 1 and 2: "points=escaped name", best first.
    std::array<TExtStrList, 3> timeLists;
    /// The group of the current game's time mode, one of timeLists.
    TExtStrList* currentList = &timeLists[0];
    int gameType = 0;
    int level = 0;
    int timeMode = 0;
    int column = 1;
    /// "L" level "G" gameType "C" column (three digits): the groups without time mode.
    std::string keyPrefix;
    /// keyPrefix "T" timeMode: the current group.
    std::string timeKeyPrefix;
    /// The score being entered: points plus time bonus.
    int score = 0;
    /// The points of the ninth place of a full current group, else 0: a score must beat it.
    int entryThreshold = 0;
    /// The 0-based place of the inserted entry in currentList.
    int newRank = 0;
    /// The score as text while a name is awaited; empty when the score did not enter.
    std::string scoreText;
    /// Why the existing file could not be read; empty when it was read or did not exist.
    std::string loadError;

    /// Save leaves the file as it is: the player has been told that it cannot be written.
    void KeepFileAsItIs() { keepFile_ = true; }
    /// InsertRanked no longer writes "curScore": the player has been told that it cannot be
    /// written.
    void KeepCurrentScoreFileAsItIs() { keepCurrentScoreFile_ = true; }

private:
    /// The points and the name of `place` (1-based) of a time mode's list; false when the list
    /// has no such place.
    bool SplitPlace(int timeMode, int place, std::string& points, std::string& name) const;
    std::string fileName_;
    bool keepFile_ = false;
    bool keepCurrentScoreFile_ = false;
};
