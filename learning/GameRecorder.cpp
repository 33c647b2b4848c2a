/*
 * Keeps the game's side of the record in memory while writer_ does the writing. StartGame,
 * Answered and Ended change the members at once and hand the same facts to writer_. What the
 * writer finds comes back as reports, which Opening() drains into Take(); LastGame, LastGameId,
 * Cards, Days and TakeNotices call it first, so their results include the news that has arrived.
 * The members have no lock, so the calls have to come from one thread.
 */
#include "learning/GameRecorder.h"

#include "platform/Texts.h"
#include "learning/Schedule.h"

#include <algorithm>
#include <chrono>
#include <thread>

PlayedGame PlayedGame::From(const RecordedGame& recorded) {
    PlayedGame game;
    game.startedAt = recorded.startedAt;
    game.start = recorded.start;
    game.points = recorded.points;
    game.questionCount = recorded.questionCount;
    game.ending = recorded.ending;
    game.answers.reserve(recorded.answers.size());
    for (const RecordedAnswer& answer : recorded.answers)
        game.answers.push_back(answer.answer);
    game.notReached = recorded.notReached;
    return game;
}

std::vector<Mistake> PlayedGame::Mistakes() const {
    std::vector<Mistake> mistakes;
    for (const Answer& answer : answers) {
        if (!answer.right)
            mistakes.push_back({answer.column, answer.asked, answer.chosen, answer.milliseconds});
    }
    for (const Unanswered& question : notReached)
        mistakes.push_back({question.column, question.asked, 0, 0});
    return mistakes;
}

// Leaves out notReached, unlike Mistakes(): two wrong answers and three questions not reached give
// 2 here and five entries there.
int PlayedGame::WrongAnswers() const {
    return static_cast<int>(
        std::count_if(answers.begin(), answers.end(), [](const Answer& a) { return !a.right; }));
}

// The writer gets a copy of now_, the member, because the parameter `now` has already been moved
// from by then.
GameRecorder::GameRecorder(std::string systemPath, AnswerLog::Clock now, Milliseconds steady,
                           RecordWriter::Wake wake, RecordWriter::Timing timing)
    : now_(std::move(now)), steady_(std::move(steady)) {
    // The record's thread reads the same clock, for the time stamp of a file moved aside.
    writer_ = std::make_unique<RecordWriter>(std::move(systemPath), now_, std::move(wake), timing);
}

// An earlier Close() makes this one do nothing. The count of answers not kept is dropped here, so
// a caller who wants it calls Close() first.
GameRecorder::~GameRecorder() {
    Close();
}

// Shares openTried_ with OpenIfPresent(): the first call of either decides what the writer is
// told, and later calls return at once. opening_ then stays true until Take() meets an Opened or
// NotKept report.
void GameRecorder::Open() {
    if (openTried_)
        return;
    openTried_ = true;
    opening_ = true;
    writer_->Open(false);
}

void GameRecorder::OpenIfPresent() {
    if (openTried_)
        return;
    openTried_ = true;
    opening_ = true;
    writer_->Open(true);
}

bool GameRecorder::Opening() {
    for (RecordWriter::Report& report : writer_->TakeReports())
        Take(std::move(report));
    return opening_;
}

// Looks for reports before it checks the time, so even a wait of 0 takes in what has already
// arrived.
bool GameRecorder::WaitUntilOpened(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (Opening()) {
        if (std::chrono::steady_clock::now() >= until)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

void GameRecorder::StartGame(const GameStart& start) {
    // Comes before the level check, so starting a tutorial also ends the game still open.
    if (open_)
        Ended(open_->points, open_->questionCount, GameEnd::Abandoned);
    if (start.level < 0 || closed_)
        return;
    Open();
    open_ = PlayedGame{};
    open_->startedAt = Now();
    open_->start = start;
    // An answer that comes without a QuestionPosed() call is timed from the start of the game.
    posedAt_ = Steady();
    openId_ = writer_->BeginGame(start, open_->startedAt);
}

void GameRecorder::QuestionPosed() {
    posedAt_ = Steady();
}

void GameRecorder::Answered(const std::string& column, int asked, int chosen, bool right) {
    if (!open_)
        return;
    // Kept between 0 and 1,000,000,000 ms (about 11.5 days): a supplied clock that steps back
    // gives 0, and the upper limit makes the cast to int below fit. 3,000,000,000 ms would not fit
    // a 32-bit int.
    const std::int64_t taken = std::max<std::int64_t>(0, Steady() - posedAt_);
    const Answer answer{column,
                        asked,
                        chosen,
                        right,
                        static_cast<int>(std::min<std::int64_t>(taken, 1'000'000'000)),
                        open_->start.level,
                        open_->start.gameType};
    open_->answers.push_back(answer);
    if (right)
        ++open_->points;
    // One reading of the clock serves both the record and the counts in memory, so an answer given
    // around midnight falls on the same day in both.
    const Given given{column, asked, right, Now()};
    writer_->RecordAnswer(openId_, answer, given.at);
    Count(given);
    // Take() replaces cards_ and days_ when the record's contents arrive; answers counted before
    // that would be lost if they were not kept here.
    if (!contentsKnown_)
        givenBefore_.push_back(given);
}

void GameRecorder::Ended(int points, int questionCount, GameEnd how,
                         const std::vector<Unanswered>& notReached) {
    if (!open_)
        return;
    PlayedGame& game = *open_;
    game.points = points;
    game.questionCount = questionCount;
    game.ending = how;
    game.notReached = notReached;
    // A game left before its first answer has nothing to review: the last one that has stays.
    if (!game.answers.empty() || !game.notReached.empty()) {
        last_ = std::move(game);
        // Zero makes LastGameId() ask the writer, by lastWriterId_, instead of using the id of an
        // earlier game from the record.
        lastRecordId_ = 0;
        lastWriterId_ = openId_;
    }
    open_.reset();
    // Passes the parameters on, not the fields of `game`, which may have been moved into last_ and
    // is gone after the reset.
    writer_->EndGame(std::exchange(openId_, 0), points, questionCount, how, notReached);
}

// The pointer leads into last_, which a later Ended() may overwrite, so it should not be held
// across games.
const PlayedGame* GameRecorder::LastGame() {
    Opening();
    return last_ ? &*last_ : nullptr;
}

std::int64_t GameRecorder::LastGameId() {
    Opening();
    if (!last_)
        return 0;
    return lastRecordId_ != 0 ? lastRecordId_ : writer_->RecordIdOf(lastWriterId_);
}

// Sorted by column, then element, as the map's key orders them. The cards are as their last answer
// left them, not settled to the present.
std::vector<CardState> GameRecorder::Cards() {
    Opening();
    std::vector<CardState> cards;
    cards.reserve(cards_.size());
    for (const auto& [key, card] : cards_)
        cards.push_back(card);
    return cards;
}

// Both ends count: with days 10, 12 and 15 held, asking for 11 to 15 gives 12 and 15. A first day
// after the last gives an empty list.
std::vector<DayTotals> GameRecorder::Days(std::int64_t firstDay, std::int64_t lastDay) {
    Opening();
    std::vector<DayTotals> days;
    for (auto it = days_.lower_bound(firstDay); it != days_.end() && it->first <= lastDay; ++it)
        days.push_back(it->second);
    return days;
}

std::vector<GameRecorder::Notice> GameRecorder::TakeNotices() {
    Opening();
    return std::exchange(notices_, {});
}

int GameRecorder::Close() {
    if (closed_)
        return 0;
    closed_ = true;
    return writer_->Close();
}

void GameRecorder::Take(RecordWriter::Report report) {
    using Kind = RecordWriter::Report::Kind;
    switch (report.kind) {
    case Kind::Opened: {
        opening_ = false;
        RecordWriter::Contents& contents = report.contents;
        if (contents.opened == AnswerLog::Opened::MovedAside) {
            notices_.push_back(
                {Notice::Kind::MovedAside,
                 texts::Fill(texts::Tr("GameRecorder",
                                       "The record of your answers could not be read (%1). It was "
                                       "kept as %2, and a new record was started."),
                             {contents.reason, contents.movedTo})});
        }
        // Only the first Opened report fills the cards and days. givenBefore_ is empty after that,
        // so a second filling would drop this run's answers. The notice above is still given for a
        // later report.
        if (contentsKnown_)
            break;
        contentsKnown_ = true;
        if (report.present) {
            // What the record holds, then this run's answers, which it may not hold yet, on top.
            cards_.clear();
            days_.clear();
            for (CardState& card : contents.cards)
                cards_[{card.column, card.element}] = std::move(card);
            for (const DayTotals& day : contents.days)
                days_[day.day] = day;
            // In the order given, since each answer builds on the card the one before it left.
            // With 10 answers of today in the record and 3 here, today comes to 13; the first
            // count of those 3 went with days_.clear().
            for (const Given& given : givenBefore_)
                Count(given);
            // A game that ended in this run is newer than the record's last one and stays.
            if (!last_ && contents.lastGame) {
                last_ = PlayedGame::From(*contents.lastGame);
                lastRecordId_ = contents.lastGame->id;
            }
        }
        givenBefore_.clear();
        break;
    }
    // Ends the opening so that WaitUntilOpened() does not wait on. contentsKnown_ is left alone,
    // so answers go on being collected in givenBefore_.
    case Kind::NotKept:
        opening_ = false;
        notices_.push_back(
            {Notice::Kind::NotKept,
             texts::Fill(texts::Tr("GameRecorder",
                                   "Your answers are not being kept (%1). The game plays on as "
                                   "before; your answers are held while it runs and written as "
                                   "soon as the record takes them again."),
                         {report.reason})});
        break;
    case Kind::KeptAgain:
        notices_.push_back(
            {Notice::Kind::KeptAgain,
             report.written > 0
                 ? texts::Counted(
                       report.written,
                       texts::Tr("GameRecorder", "The record of your answers takes them again: the %1 "
                                                 "answer held meanwhile is kept."),
                       texts::Tr("GameRecorder", "The record of your answers takes them again: the %1 "
                                                 "answers held meanwhile are kept."))
                 : texts::Tr("GameRecorder", "The record of your answers takes them again.")});
        break;
    }
}

// Adds one answer to its card and its day. The `::` is needed because the member Answered hides
// the schedule's function of that name; a null card there stands for a first answer.
void GameRecorder::Count(const Given& given) {
    const auto found = cards_.find({given.column, given.element});
    if (found == cards_.end()) {
        cards_[{given.column, given.element}] =
            ::Answered(nullptr, given.column, given.element, given.right, given.at);
    } else {
        // The card is first brought up to the moment of this answer, and the new state is worked
        // out from that.
        const CardState before = Settled(found->second, given.at);
        found->second = ::Answered(&before, given.column, given.element, given.right, given.at);
    }
    DayTotals& day = days_[DayOf(given.at)];
    day.day = DayOf(given.at);
    ++day.answers;
    day.rights += given.right ? 1 : 0;
}

std::int64_t GameRecorder::Now() const {
    if (now_)
        return now_();
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Used for differences only, as the clock's zero point means nothing. Now() would not do for
// answer times, since the system time can be changed during a question.
std::int64_t GameRecorder::Steady() const {
    if (steady_)
        return steady_();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
