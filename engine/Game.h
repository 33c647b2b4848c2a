#pragma once
// The quiz model: the four settings of a game (level, game type, time mode, start column), the
// state of the game being played (running flag, question list and position, points, clock) and
// the entry list of the item table. It reads the database to build its lists; it draws nothing.
//
// Settings values: level -1 Tutorial, 0 Easy, 1 Medium, 2 Hard; game type 0 "Select Path",
// 1 "Select Item"; time mode 0 no limit, 1 medium limit (1.75 x budget), 2 hard limit.

#include <array>
#include <string>
#include <vector>

class VeshDBase;

/// The settings codes, as the settings file and the menu store them.
struct Level {
    static constexpr int Tutorial = -1;
    static constexpr int Easy = 0;
    static constexpr int Medium = 1;
    static constexpr int Hard = 2;
};
struct GameType {
    static constexpr int SelectPath = 0;
    static constexpr int SelectItem = 1;
};
struct TimeMode {
    static constexpr int NoLimit = 0;
    static constexpr int MediumLimit = 1;
    static constexpr int HardLimit = 2;
};

/// What kind of round the game plays: one built from the level, or a prepared list of questions.
enum class RoundKind {
    Classic, ///< built by BuildQuestions from the level and start column
    Retry,   ///< the missed questions of an earlier game, without a clock or high scores
    Review   ///< the cards the schedule says are due, without a clock or high scores
};

class Game {
public:
    /// Columns the per-column tables have room for.
    static constexpr int MaxColumns = 20;
    /// Rows of every column: the elements of the tree.
    static constexpr int RowCount = 32;
    /// Questions of a Medium and of a Hard game.
    static constexpr int MediumQuestions = 93;
    static constexpr int HardQuestions = 156;
    /// A question of a Retry or Review round answered wrong is asked again until it is answered
    /// right, at most this many times in all: the first asking and at most two repeats. So a
    /// round asks at most three times its questions and always ends.
    static constexpr int MaxAskings = 3;
    /// Other questions asked between a miss and its repeat; with fewer left the repeat comes last.
    static constexpr int RepeatGap = 3;

    /// One entry of the item table: a database row and its whole value (the sort key).
    struct RandomListEntry {
        int row = 0;
        std::string text;
    };

    /// One question: a database column and row.
    struct Question {
        int column = 0;
        int row = 0;
        bool operator==(const Question&) const = default;
    };

    /// Keeps `dbase` (not owned) for the builds. Starts with level Easy, "Select Path", no time
    /// limit, start column 1, no questions.
    explicit Game(const VeshDBase* dbase);

    void SetLevel(int value) { level = value; }
    int GetLevel() const { return level; }
    void SetGameType(int value) { gameType = value; }
    int GetGameType() const { return gameType; }
    void SetTimeMode(int value) { timeMode = value; }
    /// Refreshes the clock budget unless a game runs, then returns the time mode.
    int GetTimeMode();
    /// The time mode, as it is.
    int TimeMode() const { return timeMode; }
    /// Ends a running game, then sets the start column.
    void SetStartColumn(int column);
    int GetStartColumn() const { return startColumn; }
    void SetRunning(int value) { running = value; }
    int IsRunning() const { return running; }
    void SetPoints(int value) { points = value; }
    int GetPoints() const { return points; }
    void AddPoint() { ++points; }

    /// Unless a game runs: timeTotal = 2 s ("Select Path") or 4 s per question, timeLeft the
    /// same, or 1.75 times it (truncated) with time mode 1.
    void UpdateTimeBudget();

    /// Builds the question list for the level and start column, seeding the question generator
    /// with the current second; returns questionTotal, which is less than the level asks for
    /// when the database cannot supply that many cells (0 for a start column without table).
    /// Call it while no game runs, so that the clock budget follows.
    int BuildQuestions();

    /// The next BuildQuestions plays `list` (at most HardQuestions, cells the database has no
    /// item for left out) instead of building questions from the level: a Review round in the
    /// list's order, a Retry round in a new random order. The round has no clock, enters no high
    /// score and asks its missed questions again (RepeatAsked). Any later build is classic again.
    void PrepareRound(std::vector<Question> list, RoundKind kind);
    /// Whether the next BuildQuestions plays a prepared list.
    bool RoundPrepared() const { return preparedKind != RoundKind::Classic; }
    /// The kind of the round the last BuildQuestions made.
    RoundKind GetRoundKind() const { return roundKind; }
    /// Whether the game's results go into the high scores: a classic round outside Tutorial.
    bool EntersHighScores() const { return roundKind == RoundKind::Classic && level != Level::Tutorial; }
    /// Whether the game clock counts down this round: a classic round with a time limit.
    bool HasTimeLimit() const { return roundKind == RoundKind::Classic && timeMode != TimeMode::NoLimit; }
    /// The questions from the one asked now to the last, in order, repeats to come included;
    /// empty before the first and after the last question.
    std::vector<Question> QuestionsLeft() const;

    /// In a Retry or Review round, the question asked now, just answered wrong, is asked again
    /// after the next RepeatGap questions (last when fewer are left), unless it has been asked
    /// MaxAskings times; questionTotal counts the repeat. Returns whether a repeat was queued:
    /// never in a classic game, and once at most for each asking.
    bool RepeatAsked();
    /// Repeats queued and not asked yet.
    int RepeatsToCome() const;
    /// The questions the round was built with, its repeats not counted.
    int BuiltQuestions() const { return questionTotal - repeatsQueued; }

    /// Delivers the next question in `column` and `row` and returns how many remain after it;
    /// past the last question returns a negative number and leaves both unchanged.
    int NextQuestion(int& column, int& row);

    /// Fills RandomList with the column's non-empty rows ordered by their text, byte-wise (equal
    /// texts in row order); returns the entry count. Forgets the shuffled column.
    int BuildSortedItems(int column);

    /// Fills RandomList with the column's non-empty rows in a shuffled order and returns the
    /// entry count; asked again for the same column, returns the count and keeps the order.
    int BuildShuffledItems(int column);

    /// The row of item entry `i` (1-based); 0 for an entry the last item build did not fill.
    int GetItemRow(int i) const;

    /// Seconds left on the clock; the main window counts it down.
    int timeLeft = 0;
    /// The unscaled clock budget in seconds.
    int timeTotal = 0;
    /// Questions of the current (or last) game.
    int questionTotal = 0;
    /// Right answers of the current game.
    int points = 0;

    /// Item table entries 1 .. n of the last item build (index 0 unused, entries past n empty).
    std::array<RandomListEntry, RowCount + 2> RandomList;

private:
    int BuildSingleColumn();
    int BuildColumnWalk(int lastColumn);
    int BuildRandomPairs();
    bool HasItem(int column, int row) const;
    bool IsAskable(int column, int row) const;
    int TableColumns() const;
    void ClearItemsFrom(int n);

    // Room for a prepared round of HardQuestions, each asked MaxAskings times, from index 1; the
    // classic builds need less.
    static constexpr size_t ListRoom = 1 + HardQuestions * MaxAskings;

    int startColumn = 1;
    std::array<Question, ListRoom> questions{};
    // How many times each listed question was asked before it: 0 unless it is a repeat.
    std::array<int, ListRoom> earlierAskings{};
    int repeatsQueued = 0;
    // The asking whose repeat is queued last, so that one miss queues one repeat.
    int repeatedIndex = 0;
    int timeMode = 0;
    int questionIndex = 0;
    int running = 0;
    const VeshDBase* dbase;
    int gameType = 0;
    int level = 0;

    RoundKind roundKind = RoundKind::Classic;
    std::vector<Question> prepared;
    RoundKind preparedKind = RoundKind::Classic;

    std::array<int, MaxColumns + 1> ColumnRowCounts{};
    int ShuffledColumn = -9999;
    int ShuffledCount = -9999;
};
