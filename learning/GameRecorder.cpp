#include "learning/GameRecorder.h"

#include <algorithm>
#include <chrono>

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

int PlayedGame::WrongAnswers() const {
    return static_cast<int>(
        std::count_if(answers.begin(), answers.end(), [](const Answer& a) { return !a.right; }));
}

GameRecorder::GameRecorder(AnswerLog& log, Milliseconds clock) : log_(log), clock_(std::move(clock)) {}

GameRecorder::Notice GameRecorder::Open() {
    openTried_ = true;
    switch (log_.Open()) {
    case AnswerLog::Opened::MovedAside:
        reason_ = log_.LastError();
        return Notice::MovedAside;
    case AnswerLog::Opened::Unavailable:
        return Failed();
    default:
        return Notice::None;
    }
}

GameRecorder::Notice GameRecorder::OpenIfPresent() {
    return log_.FileExists() ? Open() : Notice::None;
}

GameRecorder::Notice GameRecorder::StartGame(const GameStart& start) {
    Notice notice = Notice::None;
    if (open_)
        notice = Ended(open_->points, open_->questionCount, GameEnd::Abandoned);
    if (start.level < 0)
        return notice;
    // A game started before the record was opened opens it.
    if (!openTried_ && notice == Notice::None)
        notice = Open();
    else if (!openTried_)
        Open();
    open_ = PlayedGame{};
    open_->start = start;
    posedAt_ = Now();
    openId_ = log_.Available() ? log_.BeginGame(start) : 0;
    if (openId_ == 0) {
        const Notice failed = Failed();
        if (notice == Notice::None)
            notice = failed;
    }
    return notice;
}

void GameRecorder::QuestionPosed() {
    posedAt_ = Now();
}

GameRecorder::Notice GameRecorder::Answered(const std::string& column, int asked, int chosen, bool right) {
    if (!open_)
        return Notice::None;
    const std::int64_t taken = std::max<std::int64_t>(0, Now() - posedAt_);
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
    // A game the record could not begin keeps its answers for the review only.
    if (openId_ == 0 || !log_.RecordAnswer(openId_, answer))
        return Failed();
    return Notice::None;
}

GameRecorder::Notice GameRecorder::Ended(int points, int questionCount, GameEnd how,
                                         const std::vector<Unanswered>& notReached) {
    if (!open_)
        return Notice::None;
    PlayedGame& game = *open_;
    game.points = points;
    game.questionCount = questionCount;
    game.ending = how;
    game.notReached = notReached;
    last_ = std::move(game);
    open_.reset();
    lastLookedUp_ = true;
    const std::int64_t id = openId_;
    openId_ = 0;
    if (id == 0 || !log_.EndGame(id, points, questionCount, how, notReached))
        return Failed();
    return Notice::None;
}

const PlayedGame* GameRecorder::LastGame() {
    if (!lastLookedUp_ && openTried_) {
        lastLookedUp_ = true;
        if (std::optional<RecordedGame> recorded = log_.LastEndedGame()) {
            PlayedGame game;
            game.start = recorded->start;
            game.points = recorded->points;
            game.questionCount = recorded->questionCount;
            game.ending = recorded->ending;
            for (const RecordedAnswer& answer : recorded->answers)
                game.answers.push_back(answer.answer);
            game.notReached = std::move(recorded->notReached);
            last_ = std::move(game);
        }
    }
    return last_ ? &*last_ : nullptr;
}

std::string GameRecorder::Message(Notice notice) const {
    switch (notice) {
    case Notice::MovedAside:
        return "The record of your answers could not be read (" + reason_ + "). It was kept as " +
               log_.MovedTo() + ", and a new record was started.";
    case Notice::NotKept:
        return "Your answers are not being kept (" + reason_ + "). The game plays on as before.";
    default:
        return "";
    }
}

GameRecorder::Notice GameRecorder::Failed() {
    if (warned_)
        return Notice::None;
    warned_ = true;
    reason_ = log_.LastError();
    return Notice::NotKept;
}

std::int64_t GameRecorder::Now() const {
    if (clock_)
        return clock_();
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
