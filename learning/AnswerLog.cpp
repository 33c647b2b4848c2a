// The record of answers on SQLite: opening with the checks that decide whether a file is kept,
// moved aside or cannot be used, and the prepared statements the game's calls run.

#include "learning/AnswerLog.h"

#include "platform/Texts.h"
#include "learning/Schedule.h"

#include "platform/FolderAccess.h"
#include "platform/Paths.h"

#include <sqlite3.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <optional>
#include <utility>
#include <filesystem>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// The version of the tables this code writes, kept in PRAGMA user_version. Version 3 counts the
// answers of each of the player's local days; version 2 counted UTC days.
constexpr int SchemaVersion = 3;

// The tables of the record, version 3. Times are seconds since 1970-01-01 UTC.
std::string GameTable(const std::string& name) {
    // The name is a parameter because a new record makes "game" directly, while the migration
    // fills "gameNext" beside the old table and renames it. A running game has NULL in points,
    // questionCount and ending; the check on ending lets NULL through.
    return "CREATE TABLE " + name + R"sql( (
    id INTEGER PRIMARY KEY,
    startedAt INTEGER NOT NULL,
    level INTEGER NOT NULL,
    gameType INTEGER NOT NULL,
    timeMode INTEGER NOT NULL,
    startColumn TEXT NOT NULL,
    points INTEGER,
    questionCount INTEGER,
    ending TEXT CHECK (ending IN ('last answer', 'time-out', 'abandoned')),
    kind TEXT NOT NULL DEFAULT 'game' CHECK (kind IN ('game', 'retry', 'review'))
);
)sql";
}

// Both indexes lead with the game and then the id, which is how SelectAnswers and SelectNotReached
// filter and sort. The checks here make the insert itself fail for an element outside 1 to 32 or a
// negative time, and Fail then marks the error as lasting.
constexpr const char* AnswerTables = R"sql(
CREATE TABLE answer (
    id INTEGER PRIMARY KEY,
    answeredAt INTEGER NOT NULL,
    game INTEGER NOT NULL REFERENCES game(id),
    columnName TEXT NOT NULL,
    asked INTEGER NOT NULL CHECK (asked BETWEEN 1 AND 32),
    chosen INTEGER NOT NULL CHECK (chosen BETWEEN 1 AND 32),
    correct INTEGER NOT NULL CHECK (correct IN (0, 1)),
    milliseconds INTEGER NOT NULL CHECK (milliseconds >= 0),
    level INTEGER NOT NULL,
    gameType INTEGER NOT NULL
);
CREATE INDEX answerByGame ON answer(game, id);
CREATE TABLE notReached (
    id INTEGER PRIMARY KEY,
    game INTEGER NOT NULL REFERENCES game(id),
    columnName TEXT NOT NULL,
    asked INTEGER NOT NULL CHECK (asked BETWEEN 1 AND 32)
);
CREATE INDEX notReachedByGame ON notReached(game, id);
)sql";

// What version 2 added: the schedule of every card (an item: a column by its name and an
// element) and the answers of every day, both kept up to date with every answer.
constexpr const char* CardTables = R"sql(
CREATE TABLE card (
    columnName TEXT NOT NULL,
    element INTEGER NOT NULL CHECK (element BETWEEN 1 AND 32),
    stability REAL NOT NULL,
    difficulty REAL NOT NULL,
    firstAnswer INTEGER NOT NULL,
    lastAnswer INTEGER NOT NULL,
    due INTEGER NOT NULL,
    answers INTEGER NOT NULL,
    rights INTEGER NOT NULL,
    lapses INTEGER NOT NULL,
    PRIMARY KEY (columnName, element)
) WITHOUT ROWID;
CREATE TABLE daily (
    day INTEGER PRIMARY KEY,
    answers INTEGER NOT NULL,
    rights INTEGER NOT NULL
);
)sql";

// A new record.
std::string CreateSchema() {
    // The number in this text and the one OpenFile writes after a migration are literals, so both
    // must change together with SchemaVersion.
    return GameTable("game") + AnswerTables + CardTables + "PRAGMA user_version = 3;\n";
}

// From version 1: the game table takes review rounds (its check is remade with the table); the
// caller replays the cards and counts the days in the same transaction.
std::string MigrateFrom1() {
    // The new table is filled before the old one is dropped and takes the name last, so the
    // references to game(id) in answer and notReached fit the new table. The ids are copied
    // unchanged, which keeps those rows attached to their games.
    return GameTable("gameNext") + R"sql(
INSERT INTO gameNext SELECT id, startedAt, level, gameType, timeMode, startColumn, points, questionCount,
    ending, kind FROM game;
DROP TABLE game;
ALTER TABLE gameNext RENAME TO game;
)sql" + CardTables;
}

// points, questionCount and ending are left out and stay NULL, which is how the other statements
// recognise a running game.
constexpr const char* InsertGame =
    "INSERT INTO game (startedAt, level, gameType, timeMode, startColumn, kind) VALUES (?, ?, ?, ?, ?, ?)";
// The test on ending lets a game be ended once: a second call matches no row, and EndGame notices
// that by the count of changed rows.
constexpr const char* EndGameSql =
    "UPDATE game SET points = ?, questionCount = ?, ending = ? WHERE id = ? AND ending IS NULL";
constexpr const char* InsertAnswer =
    "INSERT INTO answer (answeredAt, game, columnName, asked, chosen, correct, "
    "milliseconds, level, gameType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
// AnswersOf reads these columns by position, so a change of order here needs the same change
// there.
constexpr const char* SelectAnswers =
    "SELECT id, answeredAt, columnName, asked, chosen, correct, milliseconds, "
    "level, gameType FROM answer WHERE game = ? ORDER BY id";
constexpr const char* InsertNotReached = "INSERT INTO notReached (game, columnName, asked) VALUES (?, ?, ?)";
// Takes the ended game with the highest id that has at least one answer or one question not
// reached. A game abandoned before its first question left either kind of row is passed over in
// favour of an earlier one.
constexpr const char* SelectLastGame =
    "SELECT id, startedAt, level, gameType, timeMode, startColumn, kind, points, questionCount, ending "
    "FROM game WHERE ending IS NOT NULL AND (EXISTS (SELECT 1 FROM answer WHERE answer.game = game.id) OR "
    "EXISTS (SELECT 1 FROM notReached WHERE notReached.game = game.id)) ORDER BY id DESC LIMIT 1";
constexpr const char* SelectNotReached =
    "SELECT columnName, asked FROM notReached WHERE game = ? ORDER BY id";
// The column order is shared with SelectCards, because ReadCard reads rows of both by position.
constexpr const char* SelectCard =
    "SELECT columnName, element, stability, difficulty, firstAnswer, lastAnswer, "
    "due, answers, rights, lapses FROM card WHERE columnName = ? AND element = ?";
// A card with the same column and element is replaced as a whole, so the caller must supply each
// of the ten values, not just the changed ones.
constexpr const char* UpsertCard = "INSERT OR REPLACE INTO card (columnName, element, stability, difficulty, "
                                   "firstAnswer, lastAnswer, due, answers, rights, lapses) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
// The first answer of a day makes the row and later ones add to it. With 4 answers and 3 rights
// stored, a wrong answer binds 0 and gives 5 and 3.
constexpr const char* CountDay =
    "INSERT INTO daily (day, answers, rights) VALUES (?, 1, ?) ON CONFLICT (day) "
    "DO UPDATE SET answers = answers + 1, rights = rights + excluded.rights";
constexpr const char* SelectCards =
    "SELECT columnName, element, stability, difficulty, firstAnswer, lastAnswer, "
    "due, answers, rights, lapses FROM card ORDER BY columnName, element";
// Both ends of the range are included. Days without answers have no row, so the result can have
// gaps.
constexpr const char* SelectDays =
    "SELECT day, answers, rights FROM daily WHERE day BETWEEN ? AND ? ORDER BY day";

// Resets a statement when the call that ran it returns, so that it holds no lock afterwards.
class ResetOnExit {
public:
    // Borrows the statement: it is finalized by Close, not here. Declare it before binding, so
    // that each way out of the scope, an exception included, resets it.
    explicit ResetOnExit(sqlite3_stmt* statement) : statement_(statement) {}
    // A reset leaves the bound values in place, so each call has to bind all its parameters again.
    // The returned code only repeats the failure of the last step, which the caller has already
    // looked at.
    ~ResetOnExit() { sqlite3_reset(statement_); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    sqlite3_stmt* statement_;
};

// Whether an error code says the file's content is unusable, as opposed to the file being out of reach.
bool IsBrokenFile(int code) {
    // Extended result codes carry the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267,
    // and 267 & 0xff is 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Runs a statement that yields at most one row of interest and returns its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& text) {
    // Returns SQLITE_OK both for a row and for no row, which gives an empty text; a NULL column
    // gives an empty text as well. When the statement cannot be prepared or fails, the text keeps
    // its earlier value, so callers must test the code first.
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) {
        const unsigned char* value = sqlite3_column_text(statement, 0);
        // Copied before the statement is finalized, because SQLite owns the characters and frees
        // them with it.
        text = value ? reinterpret_cast<const char*>(value) : "";
        rc = SQLITE_OK;
    } else if (rc == SQLITE_DONE) {
        text.clear();
        rc = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return rc;
}

// The words must match the check on game.ending letter for letter, or the update in EndGame is
// refused. GameEndFromName reads them back through this same function.
const char* EndingName(GameEnd how) {
    switch (how) {
    case GameEnd::LastAnswer:
        return "last answer";
    case GameEnd::TimeUp:
        return "time-out";
    case GameEnd::Abandoned:
        return "abandoned";
    }
    return nullptr;
}

// The words must match the check on game.kind. A value without a case of its own is stored as an
// ordinary game.
const char* KindName(GameKind kind) {
    switch (kind) {
    case GameKind::Retry:
        return "retry";
    case GameKind::Review:
        return "review";
    default:
        return "game";
    }
}

// Makes a copy, since SQLite's pointer is good only until the statement is stepped or reset. NULL
// reads as an empty string.
std::string Text(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Rolls back an open transaction unless it was committed.
class Transaction {
public:
    explicit Transaction(sqlite3* db) : db_(db) {}
    // Early returns and exceptions between Begin and Commit end up here, so the callers need no
    // rollback of their own.
    ~Transaction() {
        if (open_)
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    // IMMEDIATE asks for the write lock at once. Another writer is then waited for here, up to the
    // busy timeout, and not met halfway through the work after something has been read.
    bool Begin() {
        return open_ = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    bool Commit() {
        // A COMMIT that fails, for instance on a lock, can leave the transaction open. open_
        // therefore stays true and the destructor rolls back.
        if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        open_ = false;
        return true;
    }

private:
    sqlite3* db_;
    // True from a successful BEGIN until a successful COMMIT.
    bool open_ = false;
};

// Expects the statement to stand on a row of SelectCard or SelectCards, whose ten columns come in
// this order.
CardState ReadCard(sqlite3_stmt* statement) {
    CardState card;
    card.column = Text(statement, 0);
    card.element = sqlite3_column_int(statement, 1);
    card.stability = sqlite3_column_double(statement, 2);
    card.difficulty = sqlite3_column_double(statement, 3);
    card.firstAnswer = sqlite3_column_int64(statement, 4);
    card.lastAnswer = sqlite3_column_int64(statement, 5);
    card.due = sqlite3_column_int64(statement, 6);
    card.answers = sqlite3_column_int(statement, 7);
    card.rights = sqlite3_column_int(statement, 8);
    card.lapses = sqlite3_column_int(statement, 9);
    return card;
}

// Runs UpsertCard once for one card. It resets the statement before binding and after stepping, so
// ReplayCards can call it in a loop and RecordAnswer needs no ResetOnExit for it. SQLITE_DONE is
// turned into SQLITE_OK, so callers compare with one value.
int WriteCard(sqlite3_stmt* upsert, const CardState& card) {
    sqlite3_reset(upsert);
    sqlite3_bind_text(upsert, 1, card.column.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_bind_int(upsert, 2, card.element);
    sqlite3_bind_double(upsert, 3, card.stability);
    sqlite3_bind_double(upsert, 4, card.difficulty);
    sqlite3_bind_int64(upsert, 5, card.firstAnswer);
    sqlite3_bind_int64(upsert, 6, card.lastAnswer);
    sqlite3_bind_int64(upsert, 7, card.due);
    sqlite3_bind_int(upsert, 8, card.answers);
    sqlite3_bind_int(upsert, 9, card.rights);
    sqlite3_bind_int(upsert, 10, card.lapses);
    const int rc = sqlite3_step(upsert);
    sqlite3_reset(upsert);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

// The time is written in UTC, so 0 gives "19700101-000000". If the time cannot be converted, the
// row of zeros stays and the file name built from it is still usable.
std::string TimeStamp(std::int64_t seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm utc{};
    char text[32] = "00000000-000000";
    if (::gmtime_r(&time, &utc))
        std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// The answers of every local day, counted anew from the answers (records before version 3
// counted UTC days).
int CountDays(sqlite3* db) {
    // The old counts go first, so that a record of version 2 does not keep its UTC days beside the
    // local ones. The caller holds the transaction that joins this delete to the inserts below.
    int rc = sqlite3_exec(db, "DELETE FROM daily", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK)
        return rc;
    sqlite3_stmt* answers = nullptr;
    sqlite3_stmt* insert = nullptr;
    rc = sqlite3_prepare_v2(db, "SELECT answeredAt, correct FROM answer", -1, &answers, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, "INSERT INTO daily (day, answers, rights) VALUES (?, ?, ?)", -1, &insert,
                                nullptr);
    std::map<std::int64_t, std::pair<int, int>> days;
    // rc does double duty: a row sets it back to SQLITE_OK so that the loop goes on, and any other
    // code ends the loop. SQLITE_DONE is then turned into success, while a real error skips the
    // inserts.
    while (rc == SQLITE_OK && (rc = sqlite3_step(answers)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        // The first answer of a day creates its entry with both counts at zero.
        auto& [count, rights] = days[DayOf(sqlite3_column_int64(answers, 0))];
        ++count;
        rights += sqlite3_column_int(answers, 1) != 0 ? 1 : 0;
    }
    if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    for (auto it = days.begin(); rc == SQLITE_OK && it != days.end(); ++it) {
        sqlite3_reset(insert);
        sqlite3_bind_int64(insert, 1, it->first);
        sqlite3_bind_int(insert, 2, it->second.first);
        sqlite3_bind_int(insert, 3, it->second.second);
        rc = sqlite3_step(insert) == SQLITE_DONE ? SQLITE_OK : sqlite3_errcode(db);
    }
    // Finalizing a null statement does nothing, so this also serves when one of the two could not
    // be prepared.
    sqlite3_finalize(answers);
    sqlite3_finalize(insert);
    return rc;
}

// The cards of a record of version 1, made by playing its answers through the scheduler in
// the order they were given.
int ReplayCards(sqlite3* db) {
    // Needs the card table to exist, so it runs after MigrateFrom1. The states are built up in
    // memory and written at the end: a card answered 100 times costs one write, not 100.
    sqlite3_stmt* answers = nullptr;
    sqlite3_stmt* upsert = nullptr;
    // The order matters, because each new state is worked out from the one the previous answer to
    // that card left.
    int rc = sqlite3_prepare_v2(db, "SELECT answeredAt, columnName, asked, correct FROM answer ORDER BY id",
                                -1, &answers, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_prepare_v2(db, UpsertCard, -1, &upsert, nullptr);
    std::map<std::pair<std::string, int>, CardState> cards;
    while (rc == SQLITE_OK && (rc = sqlite3_step(answers)) == SQLITE_ROW) {
        rc = SQLITE_OK;
        const std::string column = Text(answers, 1);
        const int element = sqlite3_column_int(answers, 2);
        const auto found = cards.find({column, element});
        // A null pointer tells the scheduler that this is the card's first answer.
        const CardState next =
            Answered(found == cards.end() ? nullptr : &found->second, column, element,
                     sqlite3_column_int(answers, 3) != 0, sqlite3_column_int64(answers, 0));
        cards[{column, element}] = next;
    }
    if (rc == SQLITE_DONE)
        rc = SQLITE_OK;
    for (auto it = cards.begin(); rc == SQLITE_OK && it != cards.end(); ++it)
        rc = WriteCard(upsert, it->second);
    sqlite3_finalize(answers);
    sqlite3_finalize(upsert);
    return rc;
}

} // namespace

// The reverse of KindName. Any other word, an empty one included, counts as an ordinary game.
GameKind GameKindFromName(std::string_view name) {
    for (GameKind kind : {GameKind::Retry, GameKind::Review}) {
        if (name == KindName(kind))
            return kind;
    }
    return GameKind::Game;
}

// The reverse of EndingName. Only the two other endings are compared, so "abandoned", an empty
// text and unknown words all come out as Abandoned.
GameEnd GameEndFromName(std::string_view name) {
    for (GameEnd how : {GameEnd::LastAnswer, GameEnd::TimeUp}) {
        if (name == EndingName(how))
            return how;
    }
    return GameEnd::Abandoned;
}

// Null for a level outside 0 to 2, so a caller with a stored number must test the result before
// using it.
const char* LevelName(int level) {
    switch (level) {
    case 0:
        return texts::TrNoop("AnswerLog", "Easy");
    case 1:
        return texts::TrNoop("AnswerLog", "Medium");
    case 2:
        return texts::TrNoop("AnswerLog", "Hard");
    default:
        return nullptr;
    }
}

// Null for a type other than 0 and 1, as with LevelName.
const char* GameTypeName(int gameType) {
    switch (gameType) {
    case 0:
        return texts::TrNoop("AnswerLog", "Select Path");
    case 1:
        return texts::TrNoop("AnswerLog", "Select Item");
    default:
        return nullptr;
    }
}

// Touches no file. Until Open succeeds db_ is null and the calls below return their failure
// values.
AnswerLog::AnswerLog(std::string systemPath, Clock clock, std::chrono::milliseconds busyTimeout)
    : systemPath_(std::move(systemPath)), clock_(std::move(clock)), busyTimeout_(busyTimeout) {}

AnswerLog::~AnswerLog() {
    Close();
}

// Tries the file once as it stands. If OpenFile finds its content unusable, the file is renamed
// and a new record is made under the old path; if the file is merely out of reach, it is left
// where it is. May be called again at any time, since it closes the earlier connection first.
AnswerLog::Opened AnswerLog::Open() {
    Close();
    movedTo_.clear();
    lastError_.clear();
    try {
        // Absolute, so that every message names the file where the player finds it.
        const fs::path file = RealPathOf(systemPath_);
        std::error_code ec;
        const fs::file_status status = fs::status(file, ec);
        const bool exists = fs::exists(status);
        if (exists && !fs::is_regular_file(status)) {
            lastError_ = texts::Fill(texts::Tr("AnswerLog", "%1 is not a file"), {file.string()});
            return Opened::Unavailable;
        }
        // SQLite creates a missing file but not a missing folder.
        if (!exists && file.has_parent_path()) {
            fs::create_directories(file.parent_path(), ec);
            if (ec) {
                lastError_ = texts::Fill(texts::Tr("AnswerLog", "cannot make the folder %1: %2"),
                                         {file.parent_path().string(), ec.message()});
                return Opened::Unavailable;
            }
        }
        // OpenFile sets this when it made the tables, not when it made the file. An existing file
        // of 0 bytes passes the checks as an empty database, gets its tables and is reported as
        // Created.
        bool made = false;
        OpenFault fault = OpenFile(file.string(), !exists, made);
        if (fault == OpenFault::None)
            return made ? Opened::Created : Opened::Existing;
        // A file this call has just made can only fail for reasons beyond the file itself.
        if (fault == OpenFault::Unavailable || !exists)
            return Opened::Unavailable;

        // Kept because lastError_ is also written by the steps that follow. After a successful
        // move it tells the caller why the old file was refused.
        const std::string reason = lastError_;
        if (!MoveAside(file.string()))
            return Opened::Unavailable;
        fault = OpenFile(file.string(), true, made);
        // Even a Broken result ends here, so one call moves aside one file at most.
        if (fault != OpenFault::None)
            return Opened::Unavailable;
        lastError_ = reason;
        return Opened::MovedAside;
    } catch (const std::exception& e) {
        // An exception can come after the connection was opened, so it is closed before the
        // failure is reported.
        Close();
        lastError_ = texts::Fill(texts::Tr("AnswerLog", "cannot open the record: %1"), {e.what()});
        return Opened::Unavailable;
    }
}

// Opens the file, checks it, and only then changes it: first the reading checks, next the prepared
// statements, then the journal mode and the tables. On success the connection and all the
// statements are ready; `made` becomes true when the file held no tables before.
AnswerLog::OpenFault AnswerLog::OpenFile(const std::string& file, bool create, bool& made) {
    made = false;
    const int flags = SQLITE_OPEN_READWRITE | (create ? SQLITE_OPEN_CREATE : 0);
    // SQLite usually hands back a connection even when opening fails. It supplies the error text
    // and still has to be closed, which sqliteFault does by way of fault.
    int rc = sqlite3_open_v2(file.c_str(), &db_, flags, nullptr);
    // Every failure below closes the connection, so that a file to be moved aside is no longer held.
    auto fault = [&](OpenFault kind, const std::string& what) {
        lastError_ = texts::Fill(texts::Tr("AnswerLog", "%1: %2"), {file, what});
        Close();
        return kind;
    };
    // Sorts a SQLite error into Broken, which leads to the file being moved aside, or Unavailable,
    // which leaves it in place. Without a connection, as when memory ran out, the general text for
    // the code is used.
    auto sqliteFault = [&](int code, const std::string& what) {
        return fault(IsBrokenFile(code) ? OpenFault::Broken : OpenFault::Unavailable,
                     texts::Fill(texts::Tr("AnswerLog", "%1: %2"),
                                 {what, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code)}));
    };
    if (rc != SQLITE_OK)
        return sqliteFault(rc, texts::Tr("AnswerLog", "cannot open"));
    // Where writing is not permitted, SQLite may open the file for reading only and report
    // success, so it has to be asked.
    if (sqlite3_db_readonly(db_, "main") == 1)
        return fault(OpenFault::Unavailable, texts::Tr("AnswerLog", "the file is read-only"));
    // Set before the first read, so that the checks too wait for a lock held by another program.
    sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
    // From here on result codes can be extended ones, hence the masks with 0xff wherever a primary
    // code is wanted.
    sqlite3_extended_result_codes(db_, 1);
    // Until the checks have passed, closing must not fold the journal into the file.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    std::string text;
    // SQLite reads the file's header only when it is first needed, so a file that is no database
    // at all shows up here, as SQLITE_NOTADB.
    if ((rc = QueryText(db_, "PRAGMA user_version", text)) != SQLITE_OK)
        return sqliteFault(rc, texts::Tr("AnswerLog", "cannot read"));
    const int version = std::atoi(text.c_str());
    // Tables of a later version could mean something this code does not know, so the file is
    // refused before anything in it is changed.
    if (version > SchemaVersion)
        return fault(
            OpenFault::Broken,
            texts::Fill(texts::Tr("AnswerLog", "written by a newer version of the record (%1)"), {text}));
    // The check yields the single row "ok" or rows that describe damage, of which QueryText
    // returns the first.
    if ((rc = QueryText(db_, "PRAGMA quick_check", text)) != SQLITE_OK)
        return sqliteFault(rc, texts::Tr("AnswerLog", "cannot check"));
    if (text != "ok") {
        // Keeps the message on one line.
        std::replace(text.begin(), text.end(), '\n', ' ');
        return fault(OpenFault::Broken, texts::Fill(texts::Tr("AnswerLog", "damaged: %1"), {text}));
    }
    if (version == 0) {
        // Version 0 is what an empty database reports, but also one made by another program that
        // does not set a number. Only a file without any tables is taken over as a new record.
        if ((rc = QueryText(db_, "SELECT count(*) FROM sqlite_master", text)) != SQLITE_OK)
            return sqliteFault(rc, texts::Tr("AnswerLog", "cannot read"));
        if (text != "0")
            return fault(OpenFault::Broken,
                         texts::Tr("AnswerLog", "a database that holds no record of answers"));
    }

    // A file that is kept is not written before it has passed every check, so that one moved
    // aside keeps every byte: the statements, which need the tables, are prepared first.
    const std::pair<const char*, sqlite3_stmt**> statements[] = {
        {InsertGame, &insertGame_},
        {EndGameSql, &endGame_},
        {InsertAnswer, &insertAnswer_},
        {SelectAnswers, &selectAnswers_},
        {InsertNotReached, &insertNotReached_},
        {SelectLastGame, &selectLastGame_},
        {SelectNotReached, &selectNotReached_},
        {SelectCard, &selectCard_},
        {UpsertCard, &upsertCard_},
        {CountDay, &countDay_},
        {SelectCards, &selectCards_},
        {SelectDays, &selectDays_},
    };
    // Compiles the statements into the members. If one fails, fault calls Close, which finalizes
    // those already made. A statement added to the list must also be added to the list in Close.
    auto prepare = [&]() {
        for (const auto& [sql, statement] : statements) {
            // The persistent flag tells SQLite that the statement will be kept and used many
            // times.
            rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
            // A plain SQL error means tables of another shape under our version number.
            if (rc == SQLITE_ERROR)
                return fault(
                    OpenFault::Broken,
                    texts::Fill(texts::Tr("AnswerLog", "its tables do not fit: %1"), {sqlite3_errmsg(db_)}));
            if (rc != SQLITE_OK)
                return sqliteFault(rc, texts::Tr("AnswerLog", "cannot read"));
        }
        return OpenFault::None;
    };
    // Version 2 has the tables of this version: only its days are counted anew.
    if (version == SchemaVersion || version == 2) {
        // Statements of versions 2 and 3 can be compiled now, so a table or column that is absent
        // is found before the first write. Version 1 has no card or daily table yet and an empty
        // file has none at all; both wait until the tables are made.
        if (const OpenFault prepared = prepare(); prepared != OpenFault::None)
            return prepared;
    }
    if (version == 1) {
        // The first version's tables are read to bring them up to date: they must fit before
        // anything is written.
        for (const char* sql :
             {"SELECT id, startedAt, level, gameType, timeMode, startColumn, points, "
              "questionCount, ending, kind FROM game",
              "SELECT id, answeredAt, game, columnName, asked, chosen, correct, milliseconds, "
              "level, gameType FROM answer",
              "SELECT id, game, columnName, asked FROM notReached"}) {
            sqlite3_stmt* statement = nullptr;
            rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
            // The statement is compiled but not run, which is enough to show whether the tables
            // and columns exist. Finalizing the null statement of a failed prepare does nothing.
            sqlite3_finalize(statement);
            if (rc == SQLITE_ERROR)
                return fault(
                    OpenFault::Broken,
                    texts::Fill(texts::Tr("AnswerLog", "its tables do not fit: %1"), {sqlite3_errmsg(db_)}));
            if (rc != SQLITE_OK)
                return sqliteFault(rc, texts::Tr("AnswerLog", "cannot read"));
        }
    }

    // The file has passed, so closing may fold the journal into it again.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    if ((rc = QueryText(db_, "PRAGMA journal_mode = WAL", text)) != SQLITE_OK)
        return sqliteFault(rc, texts::Tr("AnswerLog", "cannot set up"));
    if (text != "wal")
        return fault(OpenFault::Unavailable,
                     texts::Tr("AnswerLog", "cannot write a journal beside the file"));
    // With a write-ahead log this setting syncs less often: a power cut may cost the last commits
    // but does not damage the database.
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return sqliteFault(rc, texts::Tr("AnswerLog", "cannot set up"));
    // An empty file gets the whole schema. Version 1 gets the new game table, replayed cards,
    // counted days and the number; version 2 only the counted days and the number.
    if (version < SchemaVersion) {
        // Made or brought up to date in one transaction, with the foreign keys off while the
        // game table is remade: a failure leaves the file as it was.
        Transaction transaction(db_);
        std::string what = version == 0 ? texts::Tr("AnswerLog", "cannot make the tables")
                                        : texts::Tr("AnswerLog", "cannot bring the tables up to date");
        rc = transaction.Begin() ? SQLITE_OK : sqlite3_errcode(db_);
        if (rc == SQLITE_OK && version < 2)
            rc = sqlite3_exec(db_, (version == 0 ? CreateSchema() : MigrateFrom1()).c_str(), nullptr, nullptr,
                              nullptr);
        // Needs the empty card table that MigrateFrom1 has just made.
        if (rc == SQLITE_OK && version == 1)
            rc = ReplayCards(db_);
        if (rc == SQLITE_OK && version > 0)
            rc = CountDays(db_);
        // The number is stored in the database file and belongs to the transaction, so a file
        // shows version 3 only together with its finished cards and days. A new record already has
        // it from CreateSchema.
        if (rc == SQLITE_OK && version > 0)
            rc = sqlite3_exec(db_, "PRAGMA user_version = 3", nullptr, nullptr, nullptr);
        if (rc == SQLITE_OK && !transaction.Commit())
            rc = sqlite3_errcode(db_);
        if (rc != SQLITE_OK) {
            const std::string message = sqlite3_errmsg(db_);
            // Tables of another shape under version 1 are not a record this game can use.
            const bool broken = IsBrokenFile(rc) || (version == 1 && (rc & 0xff) == SQLITE_ERROR);
            return fault(broken ? OpenFault::Broken : OpenFault::Unavailable, what + ": " + message);
        }
        made = version == 0;
        // The tables now exist, so the statements that could not be compiled before can be.
        if (version < 2) {
            if (const OpenFault prepared = prepare(); prepared != OpenFault::None)
                return prepared;
        }
    }
    if ((rc = sqlite3_exec(db_, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return sqliteFault(rc, texts::Tr("AnswerLog", "cannot set up"));
    return OpenFault::None;
}

// The value is kept for the next Open and also applied to a connection that is already open.
void AnswerLog::SetBusyTimeout(std::chrono::milliseconds busyTimeout) {
    busyTimeout_ = busyTimeout;
    if (db_)
        sqlite3_busy_timeout(db_, static_cast<int>(busyTimeout_.count()));
}

// Tells only that something stands at the path, not that it can be used as a record. A path that
// cannot be resolved or looked up counts as absent.
bool AnswerLog::FileExists() const {
    try {
        std::error_code ec;
        return fs::exists(ResolvePath(systemPath_), ec);
    } catch (const std::exception&) {
        return false;
    }
}

// The connection must be closed by now, which each failure in OpenFile sees to. On success
// movedTo_ holds the new place; on failure lastError_ says which file could not be renamed.
bool AnswerLog::MoveAside(const std::string& file) {
    const std::string base = file + ".broken-" + TimeStamp(Now());
    std::string target = base;
    std::error_code ec;
    // If the name with the time stamp is taken, "-2", "-3" and so on are tried. A leftover "-wal"
    // file blocks a name too, because it would otherwise be overwritten or joined to the wrong
    // database.
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    // The journal files go along: a journal left behind would be played into the new record.
    for (const char* suffix : {"", "-wal", "-shm"}) {
        // The empty suffix stands for the record itself, which must be moved; the journal files
        // may be absent.
        if (*suffix && !fs::exists(file + suffix, ec))
            continue;
        fs::rename(file + suffix, target + suffix, ec);
        if (ec) {
            lastError_ = texts::Fill(texts::Tr("AnswerLog", "cannot move the unusable record %1 aside: %2"),
                                     {file + suffix, ec.message()});
            return false;
        }
    }
    // The full path is for telling the player; if it cannot be worked out, the name used for the
    // move serves.
    movedTo_ = fs::absolute(target, ec).string();
    if (ec)
        movedTo_ = target;
    return true;
}

// Returns the id that RecordAnswer and EndGame expect, or 0 on failure; SQLite numbers the rows of
// this table from 1, so 0 does not clash with a game. Without an open record lastError_ is left as
// it was.
std::int64_t AnswerLog::BeginGame(const GameStart& start, std::optional<std::int64_t> at) {
    if (!db_)
        return 0;
    try {
        const ResetOnExit reset(insertGame_);
        sqlite3_bind_int64(insertGame_, 1, at ? *at : Now());
        sqlite3_bind_int(insertGame_, 2, start.level);
        sqlite3_bind_int(insertGame_, 3, start.gameType);
        sqlite3_bind_int(insertGame_, 4, start.timeMode);
        // SQLITE_TRANSIENT makes SQLite take its own copy, while the literal from KindName below
        // lives for the whole run and needs none.
        sqlite3_bind_text(insertGame_, 5, start.startColumn.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insertGame_, 6, KindName(start.kind), -1, SQLITE_STATIC);
        // Fail returns false, so the comma expression supplies the 0 that means failure here.
        if (sqlite3_step(insertGame_) != SQLITE_DONE)
            return Fail(texts::Tr("AnswerLog", "cannot begin the game")), 0;
        return sqlite3_last_insert_rowid(db_);
    } catch (const std::exception& e) {
        return Fail(texts::Fill(texts::Tr("AnswerLog", "cannot begin the game: %1"), {e.what()})), 0;
    }
}

// Returns false if any step fails, and nothing of the answer is then kept. A game id of 0, as a
// failed BeginGame returns it, is refused by the foreign key.
bool AnswerLog::RecordAnswer(std::int64_t game, const Answer& answer, std::optional<std::int64_t> at) {
    if (!db_)
        return false;
    try {
        // The answer, its card's schedule and its day's count change together or not at all.
        Transaction transaction(db_);
        if (!transaction.Begin())
            return Fail(texts::Tr("AnswerLog", "cannot record the answer"));
        // One reading of the time serves the answer, the card and the day, so an answer given at
        // midnight cannot be split between two days.
        const std::int64_t now = at ? *at : Now();
        {
            const ResetOnExit reset(insertAnswer_);
            sqlite3_bind_int64(insertAnswer_, 1, now);
            sqlite3_bind_int64(insertAnswer_, 2, game);
            sqlite3_bind_text(insertAnswer_, 3, answer.column.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insertAnswer_, 4, answer.asked);
            sqlite3_bind_int(insertAnswer_, 5, answer.chosen);
            sqlite3_bind_int(insertAnswer_, 6, answer.right ? 1 : 0);
            sqlite3_bind_int(insertAnswer_, 7, answer.milliseconds);
            sqlite3_bind_int(insertAnswer_, 8, answer.level);
            sqlite3_bind_int(insertAnswer_, 9, answer.gameType);
            // Also fails for values outside the table's checks, such as a chosen element of 33.
            // The message is built before the guards reset the statement and roll back, while
            // SQLite still holds the error of this step.
            if (sqlite3_step(insertAnswer_) != SQLITE_DONE)
                return Fail(texts::Tr("AnswerLog", "cannot record the answer"));
        }
        // Stays empty for a card that has not been answered before, and Answered then gets a null
        // pointer. The row is copied out so that the read is over before the card is written back.
        std::optional<CardState> card;
        {
            const ResetOnExit reset(selectCard_);
            sqlite3_bind_text(selectCard_, 1, answer.column.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(selectCard_, 2, answer.asked);
            const int rc = sqlite3_step(selectCard_);
            // An answer recorded while the clock was ahead counts as given now.
            if (rc == SQLITE_ROW)
                card = Settled(ReadCard(selectCard_), now);
            else if (rc != SQLITE_DONE)
                return Fail(texts::Tr("AnswerLog", "cannot read the card of the answer"));
        }
        // The new state is worked out from the stored card and not from the list of answers, so
        // the cost does not grow with the length of the record.
        const CardState next =
            Answered(card ? &*card : nullptr, answer.column, answer.asked, answer.right, now);
        if (WriteCard(upsertCard_, next) != SQLITE_OK)
            return Fail(texts::Tr("AnswerLog", "cannot schedule the card of the answer"));
        {
            const ResetOnExit reset(countDay_);
            sqlite3_bind_int64(countDay_, 1, DayOf(now));
            sqlite3_bind_int(countDay_, 2, answer.right ? 1 : 0);
            if (sqlite3_step(countDay_) != SQLITE_DONE)
                return Fail(texts::Tr("AnswerLog", "cannot count the answer"));
        }
        // If this fails, the three writes are undone when the transaction goes out of scope.
        if (!transaction.Commit())
            return Fail(texts::Tr("AnswerLog", "cannot record the answer"));
        return true;
    } catch (const std::exception& e) {
        return Fail(texts::Fill(texts::Tr("AnswerLog", "cannot record the answer: %1"), {e.what()}));
    }
}

// An empty list can mean no cards, no open record or a failed read; only the last writes
// lastError_. Cards read before an error are dropped, so that a part is not taken for the whole.
std::vector<CardState> AnswerLog::Cards() const {
    std::vector<CardState> cards;
    if (!db_)
        return cards;
    const ResetOnExit reset(selectCards_);
    int rc;
    while ((rc = sqlite3_step(selectCards_)) == SQLITE_ROW)
        cards.push_back(ReadCard(selectCards_));
    if (rc != SQLITE_DONE) {
        Fail(texts::Tr("AnswerLog", "cannot read the cards"));
        cards.clear();
    }
    return cards;
}

// Returns the days in rising order, both limits included; a first day after the last one gives an
// empty list. A failed read gives an empty list too, with lastError_ set.
std::vector<DayTotals> AnswerLog::Days(std::int64_t firstDay, std::int64_t lastDay) const {
    std::vector<DayTotals> days;
    if (!db_)
        return days;
    const ResetOnExit reset(selectDays_);
    sqlite3_bind_int64(selectDays_, 1, firstDay);
    sqlite3_bind_int64(selectDays_, 2, lastDay);
    int rc;
    while ((rc = sqlite3_step(selectDays_)) == SQLITE_ROW)
        days.push_back({sqlite3_column_int64(selectDays_, 0), sqlite3_column_int(selectDays_, 1),
                        sqlite3_column_int(selectDays_, 2)});
    if (rc != SQLITE_DONE) {
        Fail(texts::Tr("AnswerLog", "cannot read the days"));
        days.clear();
    }
    return days;
}

// Stores the result and the questions not reached in one transaction, so an ended game is not seen
// without its list. The game must still be running.
bool AnswerLog::EndGame(std::int64_t game, int points, int questionCount, GameEnd how,
                        const std::vector<Unanswered>& notReached) {
    if (!db_)
        return false;
    try {
        Transaction transaction(db_);
        if (!transaction.Begin())
            return Fail(texts::Tr("AnswerLog", "cannot end the game"));
        {
            const ResetOnExit reset(endGame_);
            sqlite3_bind_int(endGame_, 1, points);
            sqlite3_bind_int(endGame_, 2, questionCount);
            sqlite3_bind_text(endGame_, 3, EndingName(how), -1, SQLITE_STATIC);
            sqlite3_bind_int64(endGame_, 4, game);
            if (sqlite3_step(endGame_) != SQLITE_DONE)
                return Fail(texts::Tr("AnswerLog", "cannot end the game"));
            // The update itself succeeded but matched no row: the id is unknown or the game has
            // ended already. SQLite has no error to report, so the message is written here instead
            // of through Fail, and it is marked as one that trying again will not cure.
            if (sqlite3_changes(db_) == 0) {
                lastError_ = texts::Fill(texts::Tr("AnswerLog", "game %1 is not running in this record"),
                                         {std::to_string(game)});
                lastErrorPasses_ = false;
                return false;
            }
        }
        for (const Unanswered& question : notReached) {
            // Made anew in each round, so the statement is reset before the next question is
            // bound.
            const ResetOnExit reset(insertNotReached_);
            sqlite3_bind_int64(insertNotReached_, 1, game);
            sqlite3_bind_text(insertNotReached_, 2, question.column.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insertNotReached_, 3, question.asked);
            if (sqlite3_step(insertNotReached_) != SQLITE_DONE)
                return Fail(texts::Tr("AnswerLog", "cannot keep the questions not reached"));
        }
        if (!transaction.Commit())
            return Fail(texts::Tr("AnswerLog", "cannot end the game"));
        return true;
    } catch (const std::exception& e) {
        return Fail(texts::Fill(texts::Tr("AnswerLog", "cannot end the game: %1"), {e.what()}));
    }
}

// Empty both when there is no such game and when reading fails; only the failure sets lastError_.
std::optional<RecordedGame> AnswerLog::LastEndedGame() const {
    if (!db_)
        return std::nullopt;
    try {
        RecordedGame game;
        {
            const ResetOnExit reset(selectLastGame_);
            const int rc = sqlite3_step(selectLastGame_);
            // SQLITE_DONE here means that no ended game has an answer or a question not reached,
            // which is normal for a new record.
            if (rc != SQLITE_ROW) {
                if (rc != SQLITE_DONE)
                    Fail(texts::Tr("AnswerLog", "cannot read the last game"));
                return std::nullopt;
            }
            // The positions follow the column list of SelectLastGame.
            game.id = sqlite3_column_int64(selectLastGame_, 0);
            game.startedAt = sqlite3_column_int64(selectLastGame_, 1);
            game.start.level = sqlite3_column_int(selectLastGame_, 2);
            game.start.gameType = sqlite3_column_int(selectLastGame_, 3);
            game.start.timeMode = sqlite3_column_int(selectLastGame_, 4);
            game.start.startColumn = Text(selectLastGame_, 5);
            game.start.kind = GameKindFromName(Text(selectLastGame_, 6));
            game.points = sqlite3_column_int(selectLastGame_, 7);
            game.questionCount = sqlite3_column_int(selectLastGame_, 8);
            game.ending = GameEndFromName(Text(selectLastGame_, 9));
        }
        game.answers = AnswersOf(game.id);
        const ResetOnExit reset(selectNotReached_);
        sqlite3_bind_int64(selectNotReached_, 1, game.id);
        int rc;
        while ((rc = sqlite3_step(selectNotReached_)) == SQLITE_ROW)
            game.notReached.push_back({Text(selectNotReached_, 0), sqlite3_column_int(selectNotReached_, 1)});
        // The whole game is given up, since a shortened list would look like a complete one.
        if (rc != SQLITE_DONE) {
            Fail(texts::Tr("AnswerLog", "cannot read the questions not reached"));
            return std::nullopt;
        }
        return game;
    } catch (const std::exception& e) {
        Fail(texts::Fill(texts::Tr("AnswerLog", "cannot read the last game: %1"), {e.what()}));
        return std::nullopt;
    }
}

// Returns the answers of a game in the order they were stored. An unknown game gives an empty list
// without an error; a failed read gives one with lastError_ set.
std::vector<RecordedAnswer> AnswerLog::AnswersOf(std::int64_t game) const {
    std::vector<RecordedAnswer> answers;
    if (!db_)
        return answers;
    try {
        const ResetOnExit reset(selectAnswers_);
        sqlite3_bind_int64(selectAnswers_, 1, game);
        int rc;
        while ((rc = sqlite3_step(selectAnswers_)) == SQLITE_ROW) {
            RecordedAnswer& row = answers.emplace_back();
            row.id = sqlite3_column_int64(selectAnswers_, 0);
            row.time = sqlite3_column_int64(selectAnswers_, 1);
            row.answer.column = Text(selectAnswers_, 2);
            row.answer.asked = sqlite3_column_int(selectAnswers_, 3);
            row.answer.chosen = sqlite3_column_int(selectAnswers_, 4);
            row.answer.right = sqlite3_column_int(selectAnswers_, 5) != 0;
            row.answer.milliseconds = sqlite3_column_int(selectAnswers_, 6);
            row.answer.level = sqlite3_column_int(selectAnswers_, 7);
            row.answer.gameType = sqlite3_column_int(selectAnswers_, 8);
        }
        if (rc != SQLITE_DONE) {
            Fail(texts::Tr("AnswerLog", "cannot read the answers"));
            answers.clear();
        }
    } catch (const std::exception& e) {
        Fail(texts::Fill(texts::Tr("AnswerLog", "cannot read the answers: %1"), {e.what()}));
        answers.clear();
    }
    return answers;
}

// Call it straight after the failing SQLite call, since message and code are those of the
// connection's latest call. It returns false so that callers can report and leave in one
// statement.
bool AnswerLog::Fail(const std::string& what) const {
    lastError_ = db_ ? texts::Fill(texts::Tr("AnswerLog", "%1: %2"), {what, sqlite3_errmsg(db_)}) : what;
    // Refused data stays refused; anything else (a lock, a full disk, an input or output error)
    // may pass later.
    const int primary = db_ ? sqlite3_errcode(db_) & 0xff : SQLITE_CANTOPEN;
    lastErrorPasses_ = primary != SQLITE_CONSTRAINT && primary != SQLITE_MISMATCH &&
                       primary != SQLITE_RANGE && primary != SQLITE_TOOBIG && primary != SQLITE_ERROR;
    return false;
}

// Pulls back cards whose last answer lies after `now`, keeping the interval up to the due time.
// With now 900, a card last answered at 1000 and due at 1500 becomes answered at 900 and due at
// 1400. SQL works out each new value from the old row, so the order of the assignments does not
// matter. Returns the number of cards changed, or -1 on failure.
int AnswerLog::SettleCards(std::int64_t now) {
    if (!db_)
        return -1;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db_,
                           "UPDATE card SET due = due - (lastAnswer - ?1), lastAnswer = ?1, "
                           "firstAnswer = min(firstAnswer, ?1) WHERE lastAnswer > ?1",
                           -1, &statement, nullptr) != SQLITE_OK)
        return Fail(texts::Tr("AnswerLog", "cannot settle the cards")), -1;
    sqlite3_bind_int64(statement, 1, now);
    const int rc = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (rc != SQLITE_DONE)
        return Fail(texts::Tr("AnswerLog", "cannot settle the cards")), -1;
    return sqlite3_changes(db_);
}

// Closes each game without an ending as abandoned, with points and question count taken from its
// stored answers: 7 answers with 5 right give 5 points of 7. It cannot tell a leftover game from
// the one being played, so it must run before BeginGame. Returns the number of games ended, or -1
// on failure.
int AnswerLog::EndRunningGames() {
    if (!db_)
        return -1;
    const char* sql = "UPDATE game SET ending = 'abandoned', "
                      "points = (SELECT count(*) FROM answer WHERE answer.game = game.id AND correct = 1), "
                      "questionCount = (SELECT count(*) FROM answer WHERE answer.game = game.id) "
                      "WHERE ending IS NULL";
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return Fail(texts::Tr("AnswerLog", "cannot end the games of an earlier run")), -1;
    return sqlite3_changes(db_);
}

// May be called repeatedly or with nothing open, since SQLite accepts null for both calls and the
// pointers are cleared.
void AnswerLog::Close() {
    for (sqlite3_stmt** statement :
         {&insertGame_, &endGame_, &insertAnswer_, &selectAnswers_, &insertNotReached_, &selectLastGame_,
          &selectNotReached_, &selectCard_, &upsertCard_, &countDay_, &selectCards_, &selectDays_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    // The statements must be gone first: with any left, sqlite3_close_v2 puts off the real closing
    // and the file stays held, which would get in the way of MoveAside.
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Seconds since 1970, from the clock given to the constructor if there is one, else from the
// system.
std::int64_t AnswerLog::Now() const {
    if (clock_)
        return clock_();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}
