#pragma once
// Where the game meets its record: the game says when a game starts, a question is posed, an
// answer has been judged and the game ends. The recorder measures the time each answer took,
// hands games and answers to the record's own thread (RecordWriter), and keeps in memory what the
// game reads back: the schedule of every card, the answers of every day and the last game. So
// no answer, review or progress ever waits for the disk or for another program holding the file.
// Nothing here reaches back into the game.

#include "learning/AnswerLog.h"
#include "learning/RecordWriter.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

/// One question of a review: a wrong answer, or a question the clock did not let the player reach.
struct Mistake {
    std::string column; ///< the name of the column the question was taken from
    int asked = 0;      ///< the element asked for
    int chosen = 0;     ///< the element chosen; 0 when the question was not reached
    int milliseconds = 0;

    bool operator==(const Mistake&) const = default;
};

/// A game as the review sees it.
struct PlayedGame {
    std::int64_t startedAt = 0; ///< seconds since 1970-01-01 UTC
    GameStart start;
    int points = 0;
    int questionCount = 0;
    GameEnd ending = GameEnd::Abandoned;
    std::vector<Answer> answers;        ///< in the order given
    std::vector<Unanswered> notReached; ///< after a time-out, in the order they would have come

    /// The game as the record gave it back.
    static PlayedGame From(const RecordedGame& recorded);

    /// The wrong answers in the order asked, then the questions not reached.
    std::vector<Mistake> Mistakes() const;
    int WrongAnswers() const;
};

class GameRecorder {
public:
    /// Something the player is told, once.
    struct Notice {
        enum class Kind {
            MovedAside, ///< the record could not be read: moved aside, a new one started
            NotKept,    ///< answers are not being written (held in memory meanwhile)
            KeptAgain   ///< the record takes answers again; those held are written
        };
        Kind kind;
        std::string text;
    };

    /// A steady clock in milliseconds; empty means the system's steady clock.
    using Milliseconds = std::function<std::int64_t()>;

    /// Keeps its games in the record at `systemPath`. `now` gives the time answers are recorded
    /// at (seconds since 1970 UTC; empty: the system clock); `wake` is called on the record's
    /// thread when TakeNotices has something new (see RecordWriter::Wake).
    explicit GameRecorder(std::string systemPath = AnswerLogFileName, AnswerLog::Clock now = {},
                          Milliseconds steady = {}, RecordWriter::Wake wake = {},
                          RecordWriter::Timing timing = {});
    ~GameRecorder();
    GameRecorder(const GameRecorder&) = delete;
    GameRecorder& operator=(const GameRecorder&) = delete;

    /// Opens the record, making it when there is none (StartGame opens it when this has not been
    /// called). The opening runs on the record's thread; see Opening().
    void Open();
    /// Opens the record when its file is there; a new record is made by the first game.
    void OpenIfPresent();
    /// Whether Open() has been asked for (by itself, by OpenIfPresent or by the first game).
    bool OpenTried() const { return openTried_; }
    /// Whether the record is still being opened: what it holds is not known yet.
    bool Opening();
    /// Waits at most `wait` for the opening to finish; true when what the record holds is known.
    bool WaitUntilOpened(std::chrono::milliseconds wait);

    /// A game starts. Tutorial games (level -1) are not recorded: the tutorial shows the answers.
    /// A game still open is first ended as abandoned.
    void StartGame(const GameStart& start);
    /// A question is put to the player now: its answer's time counts from here.
    void QuestionPosed();
    /// A judged answer to the question last posed.
    void Answered(const std::string& column, int asked, int chosen, bool right);
    /// The game ends with these results; after a time-out, `notReached` are the questions from the
    /// one showing to the last. Nothing happens when no game is open.
    void Ended(int points, int questionCount, GameEnd how, const std::vector<Unanswered>& notReached = {});

    /// Whether a recorded game is open (started and not yet ended).
    bool InGame() const { return open_.has_value(); }
    /// The game open now, if any.
    const PlayedGame* OpenGame() const { return open_ ? &*open_ : nullptr; }
    /// The game that ended last with something to review (an answer, or a question not reached):
    /// this run's, or else the last one in the record; nullptr when none.
    const PlayedGame* LastGame();
    /// The record's id of LastGame(); 0 while the record does not hold its end (it is written on
    /// the record's thread, and held while another program locks the file), when the record
    /// could not keep it, and when there is no last game.
    std::int64_t LastGameId();

    /// Every card: as the record held them, with this run's answers on top.
    std::vector<CardState> Cards();
    /// The answers per local day from `firstDay` to `lastDay`, days without answers left out.
    std::vector<DayTotals> Days(std::int64_t firstDay, std::int64_t lastDay);

    /// What the player should be told since the last call, each once: a record moved aside, that
    /// answers are not being kept, that they are kept again. Takes in what the record's thread has
    /// found (what the record holds) as it goes.
    std::vector<Notice> TakeNotices();
    /// Answers of this run not written to the record yet.
    int Unwritten() const { return writer_->Unwritten(); }
    /// Waits at most `wait` until everything handed to the record is written; true when it is.
    bool Flush(std::chrono::milliseconds wait) { return writer_->Flush(wait); }
    /// Gives what is not written one last attempt and closes the record; returns the answers
    /// that could not be kept. Nothing is recorded afterwards.
    int Close();

private:
    using ItemKey = std::pair<std::string, int>;
    struct Given {
        std::string column;
        int element = 0;
        bool right = false;
        std::int64_t at = 0;
    };

    void Take(RecordWriter::Report report);
    void Count(const Given& given);
    std::int64_t Now() const;
    std::int64_t Steady() const;

    AnswerLog::Clock now_;
    Milliseconds steady_;
    std::unique_ptr<RecordWriter> writer_;
    std::optional<PlayedGame> open_;
    std::optional<PlayedGame> last_;
    // Where last_ came from: the record (its id there), or this run (the writer's id of it).
    std::int64_t lastRecordId_ = 0;
    RecordWriter::GameId lastWriterId_ = 0;
    RecordWriter::GameId openId_ = 0;
    std::int64_t posedAt_ = 0;
    bool openTried_ = false;
    bool opening_ = false;
    bool closed_ = false;
    std::vector<Notice> notices_;

    // What the record holds, with this run's answers on top. Until the record's contents have
    // come, the answers of this run are kept to be counted again on top of them.
    bool contentsKnown_ = false;
    std::vector<Given> givenBefore_;
    std::map<ItemKey, CardState> cards_;
    std::map<std::int64_t, DayTotals> days_;
};
