#pragma once
// The player's record of answers: every judged answer and every game, kept in the SQLite file
// "daten\progress.db" so that later reviews can look back over what was asked and chosen.
//
// Times are whole seconds since 1970-01-01 UTC, stored as integers. Columns are stored by their
// name ("Planets"), never by an index, and elements by their number 1..32.
//
// The log never throws to the game: a call that cannot keep its data returns false (or 0) and
// LastError() says why. A log that could not open is unavailable, and then every call is a cheap
// no-op that returns false.

#include "platform/Texts.h"
#include "learning/Cards.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

/// The record file, as the game names it.
inline constexpr const char* AnswerLogFileName = "daten\\progress.db";

/// Where a game's questions came from; stored as 'game', 'retry' or 'review'.
enum class GameKind {
    Game,  ///< built by the game from its level and start column
    Retry, ///< the missed questions of an earlier game
    Review ///< the cards due, by their schedule
};

/// The kind of game the record names "game", "retry" or "review"; any other name is a game.
GameKind GameKindFromName(std::string_view name);

/// A level as the player reads it: "Easy", "Medium", "Hard"; nullptr for any other number.
const char* LevelName(int level);
/// A game type as the player reads it: "Select Path", "Select Item"; nullptr for any other number.
const char* GameTypeName(int gameType);

/// What the log keeps about a game as it starts.
struct GameStart {
    int level = 0;
    int gameType = 0;
    int timeMode = 0;
    std::string startColumn; ///< the name of the column the game starts with
    GameKind kind = GameKind::Game;

    bool operator==(const GameStart&) const = default;
};

/// A question the game did not reach before its clock ran out: not an answer, neither right nor wrong.
struct Unanswered {
    std::string column; ///< the name of the column the question was taken from
    int asked = 0;      ///< the element it asks for, 1..32

    bool operator==(const Unanswered&) const = default;
};

/// How a game ended; stored as 'last answer', 'time-out' or 'abandoned'.
enum class GameEnd { LastAnswer, TimeUp, Abandoned };

/// How a game ended, from the name the record stores; any other name (none: the game still runs)
/// counts as abandoned.
GameEnd GameEndFromName(std::string_view name);

/// One judged answer.
struct Answer {
    std::string column; ///< the name of the column the question was taken from
    int asked = 0;      ///< the element asked for, 1..32
    int chosen = 0;     ///< the element the player clicked, 1..32
    bool right = false;
    int milliseconds = 0; ///< from the question being posed to the click
    int level = 0;
    int gameType = 0;

    bool operator==(const Answer&) const = default;
};

/// An answer as read back from the record.
struct RecordedAnswer {
    std::int64_t id = 0;   ///< increases in the order the answers were recorded
    std::int64_t time = 0; ///< when it was recorded, seconds since 1970-01-01 UTC
    Answer answer;
};

/// A game as read back from the record.
struct RecordedGame {
    std::int64_t id = 0;
    std::int64_t startedAt = 0; ///< seconds since 1970-01-01 UTC
    GameStart start;
    int points = 0;
    int questionCount = 0;
    GameEnd ending = GameEnd::Abandoned;
    std::vector<RecordedAnswer> answers; ///< in the order they were given
    std::vector<Unanswered> notReached;  ///< after a time-out, in the order they would have been asked
};

/// An answer as the export writes it.
struct ExportedAnswer {
    std::int64_t id = 0;
    std::int64_t time = 0; ///< seconds since 1970-01-01 UTC
    std::int64_t game = 0;
    std::string kind; ///< of the game: "game", "retry" or "review"
    Answer answer;
};

class AnswerLog {
public:
    /// Returns the current time in seconds since 1970-01-01 UTC.
    using Clock = std::function<std::int64_t()>;

    /// How Open() found the record.
    enum class Opened {
        Created,    ///< there was none; a new, empty record was made
        Existing,   ///< the record was there and is kept going
        MovedAside, ///< the file was not a usable record: it was renamed (see MovedTo()) and a new one made
        Unavailable ///< nothing can be kept (see LastError()); every later call does nothing
    };

    /// Names the record file by a system path; an empty clock means the system clock. Calls that
    /// find the file locked by another program wait up to `busyTimeout` before they give up.
    /// Nothing is opened until Open().
    explicit AnswerLog(std::string systemPath = AnswerLogFileName, Clock clock = {},
                       std::chrono::milliseconds busyTimeout = std::chrono::milliseconds(2000));
    /// Closes the database.
    ~AnswerLog();
    AnswerLog(const AnswerLog&) = delete;
    AnswerLog& operator=(const AnswerLog&) = delete;

    /// Opens the record, making the file (and its folder) when there is none. A file that is not
    /// a database, is damaged, or was written by a newer version is renamed beside itself to
    /// "progress.db.broken-<yyyymmdd-hhmmss UTC>" (with "-2", "-3"... when that name is taken)
    /// and a new record is started. Opening again first closes the open record.
    Opened Open();
    /// Whether the record file is there (whatever it holds).
    bool FileExists() const;
    /// The absolute path the last unusable file was renamed to; empty when none was.
    const std::string& MovedTo() const { return movedTo_; }
    /// Whether the record is open and takes writes.
    bool Available() const { return db_ != nullptr; }
    /// From now on, calls that find the file locked wait up to `busyTimeout`.
    void SetBusyTimeout(std::chrono::milliseconds busyTimeout);

    /// Starts a game row, started at `at` (seconds since 1970 UTC; the clock's time when not
    /// given); returns its id, or 0 when nothing was kept.
    std::int64_t BeginGame(const GameStart& start, std::optional<std::int64_t> at = std::nullopt);
    /// Adds one answer, given at `at` (the clock's time when not given), to a game begun in this
    /// record and updates the schedule of its card and the count of its day, in one transaction.
    bool RecordAnswer(std::int64_t game, const Answer& answer, std::optional<std::int64_t> at = std::nullopt);
    /// Stores the result of a running game and the questions it did not reach, in one
    /// transaction; false when the game is unknown or already ended.
    bool EndGame(std::int64_t game, int points, int questionCount, GameEnd how,
                 const std::vector<Unanswered>& notReached = {});
    /// The answers of a game in the order they were recorded; empty on error.
    std::vector<RecordedAnswer> AnswersOf(std::int64_t game) const;

    /// Ends every game still running in the record as abandoned, with the points of its answers:
    /// the games of a run that was killed. Only for the one copy of the game that owns the
    /// record, before it begins a game of its own. Returns how many were ended, or -1 on error.
    int EndRunningGames();
    /// Cards last answered after `now` (while the clock was ahead) count as answered at `now`,
    /// their next due moved back with them (see Settled). Returns how many changed, or -1.
    int SettleCards(std::int64_t now);

    /// The game that ended last (highest id among the ended ones with an answer or a question
    /// not reached: a game left at once has nothing to review), with its answers and the questions
    /// it did not reach; nothing when no such game has ended or on error.
    std::optional<RecordedGame> LastEndedGame() const;

    /// Every card of the record, by column name and element.
    std::vector<CardState> Cards() const;
    /// The answers per local day from `firstDay` to `lastDay` (days since 1970, see DayOf), days
    /// without answers left out.
    std::vector<DayTotals> Days(std::int64_t firstDay, std::int64_t lastDay) const;

    /// Why the last call that failed could not keep or read its data; after Open() returned
    /// MovedAside, why the file was not usable.
    const std::string& LastError() const { return lastError_; }
    /// Whether the last call that failed may succeed when tried again unchanged: the file was
    /// locked by another program, the disk full, the folder out of reach for a moment. False for
    /// data the record refuses (an element outside 1..32, a game not running).
    bool LastErrorPasses() const { return lastErrorPasses_; }

private:
    // What went wrong while opening: the file itself is unusable, or nothing can be written here.
    enum class OpenFault { None, Broken, Unavailable };

    OpenFault OpenFile(const std::string& file, bool create, bool& made);
    bool MoveAside(const std::string& file);
    bool Fail(const std::string& what) const;
    void Close();
    std::int64_t Now() const;

    std::string systemPath_;
    Clock clock_;
    std::chrono::milliseconds busyTimeout_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* insertAnswer_ = nullptr;
    sqlite3_stmt* insertGame_ = nullptr;
    sqlite3_stmt* endGame_ = nullptr;
    sqlite3_stmt* selectAnswers_ = nullptr;
    sqlite3_stmt* insertNotReached_ = nullptr;
    sqlite3_stmt* selectLastGame_ = nullptr;
    sqlite3_stmt* selectNotReached_ = nullptr;
    sqlite3_stmt* selectCard_ = nullptr;
    sqlite3_stmt* upsertCard_ = nullptr;
    sqlite3_stmt* countDay_ = nullptr;
    sqlite3_stmt* selectCards_ = nullptr;
    sqlite3_stmt* selectDays_ = nullptr;
    std::string movedTo_;
    mutable std::string lastError_ = texts::Tr("AnswerLog", "the record has not been opened");
    mutable bool lastErrorPasses_ = true;
};
