#pragma once
// The record kept on a thread of its own. The game hands over its games and answers and never
// waits: not for the disk, not for the check of a large record as it opens, not for another
// program that holds the file. What cannot be written at once (the file locked, the disk full,
// the folder out of reach) stays in memory, in order, and is written as soon as the record takes
// it again; the writer says once that answers are not being kept, and once that they are again.

#include "learning/AnswerLog.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

class RecordWriter {
public:
    struct Timing {
        /// How long one attempt waits for another program's lock before it gives up for now.
        std::chrono::milliseconds busyTimeout{500};
        /// After a failed attempt, the next one comes this much later.
        std::chrono::milliseconds retryAfter{1000};
        /// At the end, what is left gets one more attempt that waits this long for a lock.
        std::chrono::milliseconds finalWait{2000};
    };

    /// What the record held when it was first opened, for the game to read from then on.
    struct Contents {
        AnswerLog::Opened opened = AnswerLog::Opened::Unavailable;
        std::string reason;  ///< why the file was moved aside, or why nothing can be kept
        std::string movedTo; ///< where an unusable file went
        std::vector<CardState> cards;
        std::vector<DayTotals> days;
        std::optional<RecordedGame> lastGame;
        int closedGames = 0; ///< games a killed run left running, now ended as abandoned
    };

    /// Something the player should hear of.
    struct Report {
        enum class Kind {
            Opened,    ///< the record was opened (or found absent): see contents
            NotKept,   ///< answers are not being written (see reason); they are held meanwhile
            KeptAgain, ///< the held answers are written; the record takes answers again
        };
        explicit Report(Kind kind) : kind(kind) {}

        Kind kind;
        /// With Opened: the record's contents; `present` is false when there was no file to open.
        Contents contents;
        bool present = true;
        std::string reason;
        int written = 0; ///< with KeptAgain: the answers written that had been held
    };

    /// Called on the writer's thread whenever a report is ready to be taken; the game then calls
    /// TakeReports on its own thread. May be empty.
    using Wake = std::function<void()>;
    /// A game as the writer knows it: handed out by BeginGame, never 0.
    using GameId = std::int64_t;

    /// Keeps the record at `systemPath` (see AnswerLog); starts the thread.
    RecordWriter(std::string systemPath, AnswerLog::Clock clock, Wake wake, Timing timing);
    RecordWriter(std::string systemPath = AnswerLogFileName, AnswerLog::Clock clock = {}, Wake wake = {});
    /// Gives what is left one last attempt (waiting at most Timing::finalWait for a lock), then
    /// ends the thread; see Close.
    ~RecordWriter();
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    /// Opens the record on the writer's thread (checks it, brings it up to date, moves an unusable
    /// file aside) and reports what it holds. With `onlyIfPresent` and no file, reports that no
    /// record is there; the first game then makes one.
    void Open(bool onlyIfPresent);
    /// A game begins at `at` (seconds since 1970 UTC).
    GameId BeginGame(const GameStart& start, std::int64_t at);
    /// An answer of `game`, given at `at`.
    void RecordAnswer(GameId game, const Answer& answer, std::int64_t at);
    /// `game` ends.
    void EndGame(GameId game, int points, int questionCount, GameEnd how, std::vector<Unanswered> notReached);

    /// Waits at most `wait` until everything handed over has been written; true when it has.
    bool Flush(std::chrono::milliseconds wait);
    /// Answers handed over and not written yet.
    int Unwritten() const;
    /// The record's id of `game` once its end is written; 0 before, and for a game the record
    /// did not keep.
    std::int64_t RecordIdOf(GameId game) const;
    /// The reports since the last call, oldest first.
    std::vector<Report> TakeReports();
    /// Ends the thread after the last attempt; returns the answers that could not be written.
    /// Later calls hand nothing over.
    int Close();

private:
    struct Task {
        enum class Kind { Open, Begin, Answer, End };
        explicit Task(Kind kind) : kind(kind) {}

        Kind kind;
        GameId game = 0;
        std::int64_t at = 0;
        GameStart start;
        Answer answer;
        int points = 0;
        int questionCount = 0;
        GameEnd how = GameEnd::Abandoned;
        std::vector<Unanswered> notReached;
        bool onlyIfPresent = false;
    };
    enum class Outcome { Done, Dropped, Retry };

    void Run();
    void Push(Task task);
    Outcome Perform(const Task& task);
    Outcome OpenRecord(bool onlyIfPresent);
    void Tell(Report report);
    /// Says, once until the record takes answers again, that answers are not being kept.
    void TellNotKept();

    AnswerLog log_;
    AnswerLog::Clock now_;
    Timing timing_;
    Wake wake_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Task> tasks_;
    std::vector<Report> reports_;
    GameId nextGame_ = 1;
    /// The record's id of each game whose end is written.
    std::unordered_map<GameId, std::int64_t> endedRows_;
    int unwrittenAnswers_ = 0;
    bool closing_ = false;
    bool closed_ = false;

    // The writer's thread alone touches these.
    std::unordered_map<GameId, std::int64_t> rowOf_; ///< the record's id of each game begun
    bool opened_ = false;                            ///< the record was opened once (its contents reported)
    bool failing_ = false;                           ///< the player was told answers are not being kept
    int heldSinceFailing_ = 0;                       ///< answers written since then that had been held
    int lost_ = 0;
    std::thread thread_;
};
