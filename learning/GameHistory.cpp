#include "learning/GameHistory.h"

#include "platform/Texts.h"
#include "learning/Progress.h"
#include "learning/SqliteHandles.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <memory>

namespace {

// The newest games first, scanned down the game table by id until `count` are found. Each game's
// answers and questions not reached are found and counted through the indexes by game
// (answerByGame, notReachedByGame), so a game costs a few lookups however large the record.
constexpr const char* SelectRecent =
    "SELECT id, startedAt, level, gameType, timeMode, startColumn, kind, "
    "(SELECT count(*) FROM answer WHERE answer.game = game.id AND correct = 0), "
    "(SELECT count(*) FROM notReached WHERE notReached.game = game.id) "
    "FROM game WHERE ending IS NOT NULL AND (EXISTS (SELECT 1 FROM answer WHERE answer.game = game.id) OR "
    "EXISTS (SELECT 1 FROM notReached WHERE notReached.game = game.id)) ORDER BY id DESC LIMIT ?";
constexpr const char* SelectGame =
    "SELECT id, startedAt, level, gameType, timeMode, startColumn, kind, points, questionCount, ending "
    "FROM game WHERE id = ?";
constexpr const char* SelectAnswers =
    "SELECT id, answeredAt, columnName, asked, chosen, correct, milliseconds, level, gameType "
    "FROM answer WHERE game = ? ORDER BY id";
constexpr const char* SelectNotReached =
    "SELECT columnName, asked FROM notReached WHERE game = ? ORDER BY id";

// How long a read waits for a record another program holds locked: a reader of a WAL record waits
// only in rare moments (another program recovering the file), and the player waits with it.
constexpr int BusyMilliseconds = 200;

using sqlite_handles::Database;
using sqlite_handles::Statement;

using sqlite_handles::Text;

// The columns of the game table every query here selects first, in this order.
void ReadStart(sqlite3_stmt* statement, std::int64_t& id, std::int64_t& startedAt, GameStart& start) {
    id = sqlite3_column_int64(statement, 0);
    startedAt = sqlite3_column_int64(statement, 1);
    start.level = sqlite3_column_int(statement, 2);
    start.gameType = sqlite3_column_int(statement, 3);
    start.timeMode = sqlite3_column_int(statement, 4);
    start.startColumn = Text(statement, 5);
    start.kind = GameKindFromName(Text(statement, 6));
}

// A read-only connection to the record, or none: then `error` says why it could not be opened, and
// is empty when there is no record at all. Closing the connection ends its read transaction.
class Reader {
public:
    Reader(const std::string& recordPath, std::string& error) : path_(recordPath), error_(error) {
        error_.clear();
        struct stat file {};
        if (::stat(path_.c_str(), &file) != 0) {
            if (errno != ENOENT)
                Fail(std::strerror(errno));
            return;
        }
        if (!S_ISREG(file.st_mode)) {
            Fail(texts::Tr("Record", "not a file"));
            return;
        }
        sqlite3* opened = nullptr;
        const int rc =
            sqlite3_open_v2(path_.c_str(), &opened, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
        db_.reset(opened);
        if (rc != SQLITE_OK) {
            Fail(opened ? sqlite3_errmsg(opened) : sqlite3_errstr(rc));
            db_.reset();
            return;
        }
        sqlite3_busy_timeout(db_.get(), BusyMilliseconds);
    }

    bool Open() const { return db_ != nullptr; }

    /// The statement `sql`, prepared; null (and the error kept) when it cannot be.
    Statement Prepare(const char* sql) {
        sqlite3_stmt* prepared = nullptr;
        const int rc = sqlite3_prepare_v2(db_.get(), sql, -1, &prepared, nullptr);
        Statement statement(prepared);
        if (rc != SQLITE_OK) {
            Fault(rc);
            statement.reset();
        }
        return statement;
    }
    bool Exec(const char* sql) {
        const int rc = sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr);
        return rc == SQLITE_OK || Fault(rc);
    }
    /// Keeps why a step or a preparation failed with `code`; false.
    bool Fault(int code) {
        const int primary = code & 0xff;
        // A file of something else, or a database without the record's tables.
        if (primary == SQLITE_NOTADB || primary == SQLITE_ERROR)
            error_ = texts::Fill(texts::Tr("Record", "%1 is not a record of answers: %2"),
                                 {path_, sqlite3_errmsg(db_.get())});
        else
            Fail(sqlite3_errmsg(db_.get()));
        return false;
    }
    bool Fail(const std::string& why) {
        error_ = texts::Fill(texts::Tr("Record", "cannot read the record %1: %2"), {path_, why});
        return false;
    }

private:
    std::string path_;
    std::string& error_;
    Database db_;
};

std::vector<GameSummary> ReadRecent(const std::string& recordPath, int count, std::string& error) {
    std::vector<GameSummary> games;
    Reader reader(recordPath, error);
    if (!reader.Open() || count <= 0)
        return games;
    const Statement recent = reader.Prepare(SelectRecent);
    if (!recent)
        return games;
    sqlite3_bind_int(recent.get(), 1, count);
    int rc;
    while ((rc = sqlite3_step(recent.get())) == SQLITE_ROW) {
        GameSummary& game = games.emplace_back();
        ReadStart(recent.get(), game.id, game.startedAt, game.start);
        game.wrongAnswers = sqlite3_column_int(recent.get(), 7);
        game.notReached = sqlite3_column_int(recent.get(), 8);
    }
    if (rc != SQLITE_DONE) {
        reader.Fault(rc);
        games.clear();
    }
    return games;
}

std::optional<RecordedGame> ReadGame(const std::string& recordPath, std::int64_t id, std::string& error) {
    Reader reader(recordPath, error);
    // The game, its answers and the questions it did not reach from one moment of the record.
    if (!reader.Open() || !reader.Exec("BEGIN"))
        return std::nullopt;
    RecordedGame game;
    {
        const Statement select = reader.Prepare(SelectGame);
        if (!select)
            return std::nullopt;
        sqlite3_bind_int64(select.get(), 1, id);
        const int rc = sqlite3_step(select.get());
        if (rc != SQLITE_ROW) {
            if (rc != SQLITE_DONE)
                reader.Fault(rc);
            return std::nullopt;
        }
        ReadStart(select.get(), game.id, game.startedAt, game.start);
        game.points = sqlite3_column_int(select.get(), 7);
        game.questionCount = sqlite3_column_int(select.get(), 8);
        game.ending = GameEndFromName(Text(select.get(), 9));
    }
    const Statement answers = reader.Prepare(SelectAnswers);
    if (!answers)
        return std::nullopt;
    sqlite3_bind_int64(answers.get(), 1, id);
    int rc;
    while ((rc = sqlite3_step(answers.get())) == SQLITE_ROW) {
        RecordedAnswer& row = game.answers.emplace_back();
        row.id = sqlite3_column_int64(answers.get(), 0);
        row.time = sqlite3_column_int64(answers.get(), 1);
        row.answer.column = Text(answers.get(), 2);
        row.answer.asked = sqlite3_column_int(answers.get(), 3);
        row.answer.chosen = sqlite3_column_int(answers.get(), 4);
        row.answer.right = sqlite3_column_int(answers.get(), 5) != 0;
        row.answer.milliseconds = sqlite3_column_int(answers.get(), 6);
        row.answer.level = sqlite3_column_int(answers.get(), 7);
        row.answer.gameType = sqlite3_column_int(answers.get(), 8);
    }
    if (rc != SQLITE_DONE)
        return reader.Fault(rc), std::nullopt;
    const Statement notReached = reader.Prepare(SelectNotReached);
    if (!notReached)
        return std::nullopt;
    sqlite3_bind_int64(notReached.get(), 1, id);
    while ((rc = sqlite3_step(notReached.get())) == SQLITE_ROW)
        game.notReached.push_back({Text(notReached.get(), 0), sqlite3_column_int(notReached.get(), 1)});
    if (rc != SQLITE_DONE)
        return reader.Fault(rc), std::nullopt;
    return game;
}

} // namespace

std::vector<GameSummary> RecentGames(const std::string& recordPath, int count, std::string& error) {
    try {
        return ReadRecent(recordPath, count, error);
    } catch (const std::exception& e) {
        error = texts::Fill(texts::Tr("Record", "cannot read the record %1: %2"), {recordPath, e.what()});
        return {};
    }
}

std::optional<RecordedGame> GameById(const std::string& recordPath, std::int64_t id, std::string& error) {
    try {
        return ReadGame(recordPath, id, error);
    } catch (const std::exception& e) {
        error = texts::Fill(texts::Tr("Record", "cannot read the record %1: %2"), {recordPath, e.what()});
        return std::nullopt;
    }
}

GameSummary SummaryOf(const PlayedGame& game, std::int64_t id) {
    GameSummary summary;
    summary.id = id;
    summary.startedAt = game.startedAt;
    summary.start = game.start;
    summary.wrongAnswers = game.WrongAnswers();
    summary.notReached = static_cast<int>(game.notReached.size());
    return summary;
}

std::string SummaryText(const GameSummary& game) {
    using texts::Fill, texts::Tr;
    std::string text = LocalMinute(game.startedAt);
    auto add = [&text](const std::string& part) { text = Fill(Tr("GameHistory", "%1 · %2"), {text, part}); };
    const char* level = LevelName(game.start.level);
    const char* type = GameTypeName(game.start.gameType);
    add(level ? texts::Translate("AnswerLog", level)
              : Fill(Tr("GameHistory", "Level %1"), {std::to_string(game.start.level)}));
    add(type ? texts::Translate("AnswerLog", type)
             : Fill(Tr("GameHistory", "Game type %1"), {std::to_string(game.start.gameType)}));
    if (game.start.kind == GameKind::Retry)
        add(Tr("GameHistory", "Retry"));
    else if (game.start.kind == GameKind::Review)
        add(Tr("GameHistory", "Review"));
    add(game.start.startColumn);
    std::string mistakes =
        texts::Counted(game.wrongAnswers, Tr("GameHistory", "%1 mistake"), Tr("GameHistory", "%1 mistakes"));
    if (game.notReached > 0)
        mistakes = Fill(Tr("GameHistory", "%1, %2 not reached"), {mistakes, std::to_string(game.notReached)});
    add(mistakes);
    return text;
}
