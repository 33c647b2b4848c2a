/*
 * Queues the record's work on the calling thread and carries it out, strictly in order, on one
 * writer thread. Public calls build a task and hand it to Push; Run takes the front task, lets
 * Perform write it with the mutex released, and removes it only when the outcome is Done or
 * Dropped, so Retry keeps it at the head. News goes back as reports, followed by the wake
 * callback. The mutex guards the queue, the reports, the closing flags and the ids of ended games,
 * while the log itself is used on the writer thread once that has started.
 */
#include "learning/RecordWriter.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {

// Attempts that keep failing come less often, up to this many times the first wait.
constexpr int kLongestWait = 4;

} // namespace

// The log gets a copy of the clock, since the body still needs it for now_. The thread starts last
// because Run may use every member at once.
RecordWriter::RecordWriter(std::string systemPath, AnswerLog::Clock clock, Wake wake, Timing timing)
    : log_(systemPath, clock, timing.busyTimeout), timing_(timing), wake_(std::move(wake)) {
    now_ = clock ? std::move(clock) : [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    thread_ = std::thread([this] { Run(); });
}

RecordWriter::RecordWriter(std::string systemPath, AnswerLog::Clock clock, Wake wake)
    : RecordWriter(std::move(systemPath), std::move(clock), std::move(wake), Timing{}) {}

RecordWriter::~RecordWriter() {
    Close();
}

void RecordWriter::Open(bool onlyIfPresent) {
    Task task(Task::Kind::Open);
    task.onlyIfPresent = onlyIfPresent;
    Push(std::move(task));
}

// The id is valid before the record has a row for the game: Perform links the two once the Begin
// task is written. The caller has the id only after Push, so the game's answers and end queue up
// behind its beginning.
RecordWriter::GameId RecordWriter::BeginGame(const GameStart& start, std::int64_t at) {
    Task task(Task::Kind::Begin);
    task.start = start;
    task.at = at;
    {
        const std::lock_guard lock(mutex_);
        task.game = nextGame_++;
    }
    const GameId game = task.game;
    Push(std::move(task));
    return game;
}

void RecordWriter::RecordAnswer(GameId game, const Answer& answer, std::int64_t at) {
    Task task(Task::Kind::Answer);
    task.game = game;
    task.answer = answer;
    task.at = at;
    Push(std::move(task));
}

void RecordWriter::EndGame(GameId game, int points, int questionCount, GameEnd how,
                           std::vector<Unanswered> notReached) {
    Task task(Task::Kind::End);
    task.game = game;
    task.points = points;
    task.questionCount = questionCount;
    task.how = how;
    task.notReached = std::move(notReached);
    Push(std::move(task));
}

// Once closing_ is set a task is discarded here and enters neither the unwritten nor the lost
// count.
void RecordWriter::Push(Task task) {
    {
        const std::lock_guard lock(mutex_);
        if (closing_)
            return;
        if (task.kind == Task::Kind::Answer)
            ++unwrittenAnswers_;
        tasks_.push_back(std::move(task));
    }
    changed_.notify_all();
}

bool RecordWriter::Flush(std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    // A task leaves the queue only after it was performed, so an empty queue also means that no
    // write is under way. Dropped tasks count as finished too.
    return changed_.wait_for(lock, wait, [this] { return tasks_.empty(); });
}

int RecordWriter::Unwritten() const {
    const std::lock_guard lock(mutex_);
    return unwrittenAnswers_;
}

std::int64_t RecordWriter::RecordIdOf(GameId game) const {
    const std::lock_guard lock(mutex_);
    const auto found = endedRows_.find(game);
    return found == endedRows_.end() ? 0 : found->second;
}

std::vector<RecordWriter::Report> RecordWriter::TakeReports() {
    const std::lock_guard lock(mutex_);
    return std::exchange(reports_, {});
}

// Sets closing_ under the lock, then joins without it, as Run needs the mutex to finish. A later
// call, such as the destructor's, returns the same count. Wake must not call this: it runs on the
// very thread being joined.
int RecordWriter::Close() {
    {
        const std::lock_guard lock(mutex_);
        if (closed_)
            return lost_;
        closing_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable())
        thread_.join();
    const std::lock_guard lock(mutex_);
    closed_ = true;
    return lost_;
}

// Takes the mutex itself, so the caller must not hold it. The callback runs after the release and
// can therefore call TakeReports directly.
void RecordWriter::Tell(Report report) {
    {
        const std::lock_guard lock(mutex_);
        reports_.push_back(std::move(report));
    }
    if (wake_)
        wake_();
}

void RecordWriter::TellNotKept() {
    if (failing_)
        return;
    failing_ = true;
    Report report(Report::Kind::NotKept);
    report.reason = log_.LastError();
    Tell(std::move(report));
}

// Holds the mutex except while a task is performed or the callback runs. Each wait is followed by
// continue, so closing, the queue and the retry time are all looked at afresh after any wake-up.
void RecordWriter::Run() {
    using Clock = std::chrono::steady_clock;
    std::unique_lock lock(mutex_);
    Clock::time_point nextAttempt = Clock::now();
    int failures = 0;
    bool finalAttempts = false;
    for (;;) {
        if (closing_ && !finalAttempts) {
            // At the end each task left has one attempt, with the usual wait for a lock; there
            // is no reason to open a record only to close it.
            finalAttempts = true;
            log_.SetBusyTimeout(timing_.finalWait);
            tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                        [](const Task& task) { return task.kind == Task::Kind::Open; }),
                         tasks_.end());
        }
        if (tasks_.empty()) {
            if (closing_)
                break;
            changed_.wait(lock);
            continue;
        }
        // A new task also wakes this wait, but the time check sends it back to sleep until the
        // attempt is due. Closing skips the wait, so Close is not held up by the pause between
        // attempts.
        if (!closing_ && Clock::now() < nextAttempt) {
            changed_.wait_until(lock, nextAttempt);
            continue;
        }

        // Copied so that it can be used without the lock. Only this thread removes tasks, so the
        // front is still this one when pop_front runs below.
        const Task task = tasks_.front();
        lock.unlock();
        const Outcome outcome = Perform(task);
        lock.lock();

        if (outcome == Outcome::Retry) {
            // One Retry during the final attempts gives up the whole queue, the failed task
            // included: with three answers left, lost_ grows by three. If closing began while an
            // ordinary attempt was running, finalAttempts is still false and the task gets its
            // last attempt in the next pass.
            if (finalAttempts) {
                for (const Task& left : tasks_)
                    lost_ += left.kind == Task::Kind::Answer ? 1 : 0;
                unwrittenAnswers_ = 0;
                tasks_.clear();
                break;
            }
            failures = std::min(failures + 1, kLongestWait);
            // With the default retryAfter of 1000 ms the waits are 1, 2, 3 and 4 seconds, then 4
            // seconds each time until a task gets through.
            nextAttempt = Clock::now() + timing_.retryAfter * failures;
            continue;
        }
        failures = 0;
        nextAttempt = Clock::now();
        tasks_.pop_front();
        if (task.kind == Task::Kind::Answer) {
            --unwrittenAnswers_;
            if (outcome == Outcome::Dropped)
                ++lost_;
            else if (failing_)
                ++heldSinceFailing_;
        }
        // The news that all is written again is there before anyone waiting hears that it is.
        const bool keptAgain = failing_ && tasks_.empty() && log_.Available();
        // An empty queue alone does not prove that the record works: an Open with onlyIfPresent
        // and no file ends as Done with the log still closed.
        if (keptAgain) {
            failing_ = false;
            Report report(Report::Kind::KeptAgain);
            report.written = std::exchange(heldSinceFailing_, 0);
            // Added directly rather than through Tell, which would lock the mutex this thread
            // already holds.
            reports_.push_back(std::move(report));
        }
        changed_.notify_all();
        if (keptAgain && wake_) {
            lock.unlock();
            wake_();
            lock.lock();
        }
    }
    changed_.notify_all();
}

RecordWriter::Outcome RecordWriter::OpenRecord(bool onlyIfPresent) {
    if (log_.Available())
        return Outcome::Done;
    // Done, not Retry, so that a missing file does not block the queue. opened_ stays false, and
    // the first task that needs the record creates it through Perform and reports its contents
    // then.
    if (onlyIfPresent && !log_.FileExists()) {
        if (!opened_) {
            Report report(Report::Kind::Opened);
            report.present = false;
            Tell(std::move(report));
        }
        return Outcome::Done;
    }
    const AnswerLog::Opened opened = log_.Open();
    if (opened == AnswerLog::Opened::Unavailable) {
        TellNotKept();
        return Outcome::Retry;
    }
    // Cards, days and the last game are filled in only at the first opening; a report of a later
    // reopening leaves them empty.
    Report report(Report::Kind::Opened);
    report.contents.opened = opened;
    report.contents.movedTo = log_.MovedTo();
    if (opened == AnswerLog::Opened::MovedAside)
        report.contents.reason = log_.LastError();
    if (!opened_) {
        // Only the first opening of a run may end running games: later ones would end this
        // run's own.
        report.contents.closedGames = std::max(0, log_.EndRunningGames());
        // Answers recorded while the clock was ahead count from now on as given now, once and
        // for good: read so at every look, they would never fall due.
        log_.SettleCards(now_());
        report.contents.cards = log_.Cards();
        // Half the type's limits span any real date and leave room for arithmetic on the bounds
        // without overflow.
        report.contents.days = log_.Days(std::numeric_limits<std::int64_t>::min() / 2,
                                         std::numeric_limits<std::int64_t>::max() / 2);
        report.contents.lastGame = log_.LastEndedGame();
    }
    opened_ = true;
    Tell(std::move(report));
    return Outcome::Done;
}

RecordWriter::Outcome RecordWriter::Perform(const Task& task) {
    if (task.kind == Task::Kind::Open)
        return OpenRecord(task.onlyIfPresent);
    // Passing false creates the file if there is none. Until the opening succeeds the task is not
    // tried and stays at the head of the queue.
    if (!log_.Available()) {
        if (const Outcome opened = OpenRecord(false); opened != Outcome::Done)
            return opened;
    }
    // A lock, a full disk: tried again later. Data the record refuses: dropped, as trying again
    // would refuse it again and hold up everything after it.
    auto outcome = [&](bool kept) {
        if (kept)
            return Outcome::Done;
        // Reads the error of the log call just made, so no other log call may come between the
        // two.
        if (!log_.LastErrorPasses())
            return Outcome::Dropped;
        TellNotKept();
        return Outcome::Retry;
    };
    switch (task.kind) {
    case Task::Kind::Begin: {
        const std::int64_t row = log_.BeginGame(task.start, task.at);
        if (row != 0)
            rowOf_[task.game] = row;
        return outcome(row != 0);
    }
    case Task::Kind::Answer: {
        const auto row = rowOf_.find(task.game);
        // No row means that the game's Begin was dropped or its End already dealt with. Each such
        // answer is dropped as well and counted as lost by Run.
        if (row == rowOf_.end())
            return Outcome::Dropped;
        return outcome(log_.RecordAnswer(row->second, task.answer, task.at));
    }
    case Task::Kind::End: {
        const auto row = rowOf_.find(task.game);
        if (row == rowOf_.end())
            return Outcome::Dropped;
        const Outcome ended =
            outcome(log_.EndGame(row->second, task.points, task.questionCount, task.how, task.notReached));
        if (ended == Outcome::Done) {
            // Perform runs without the mutex, and RecordIdOf reads this map from other threads.
            const std::lock_guard lock(mutex_);
            endedRows_[task.game] = row->second;
        }
        // A Retry must keep the row, or the next attempt would not find the game and would drop
        // its end.
        if (ended != Outcome::Retry)
            rowOf_.erase(row);
        return ended;
    }
    case Task::Kind::Open:
        break;
    }
    return Outcome::Done;
}
