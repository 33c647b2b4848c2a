#pragma once
// Where the game meets its record: the game says when a game starts, a question is posed, an
// answer has been judged and the game ends; the recorder keeps that in the AnswerLog, measures
// the time each answer took, and keeps the last game for the review of its mistakes. Nothing
// here reaches back into the game.

#include "learning/AnswerLog.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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
    GameStart start;
    int points = 0;
    int questionCount = 0;
    GameEnd ending = GameEnd::Abandoned;
    std::vector<Answer> answers;        ///< in the order given
    std::vector<Unanswered> notReached; ///< after a time-out, in the order they would have come

    /// The wrong answers in the order asked, then the questions not reached.
    std::vector<Mistake> Mistakes() const;
    int WrongAnswers() const;
};

class GameRecorder {
public:
    /// A steady clock in milliseconds; empty means the system's steady clock.
    using Milliseconds = std::function<std::int64_t()>;

    /// What the player should be told, once.
    enum class Notice {
        None,
        MovedAside, ///< the record could not be read; it was moved aside and a new one started
        NotKept     ///< answers are not being kept (said once per run)
    };

    /// Keeps its games in `log` (not owned; opened by Open()).
    explicit GameRecorder(AnswerLog& log, Milliseconds clock = {});

    /// Opens the record (StartGame opens it when this has not been called).
    Notice Open();
    /// Opens the record when its file is there; a new record is made by the first game.
    Notice OpenIfPresent();

    /// A game starts. Tutorial games (level -1) are not recorded: the tutorial shows the answers.
    /// A game still open is first ended as abandoned.
    Notice StartGame(const GameStart& start);
    /// A question is put to the player now: its answer's time counts from here.
    void QuestionPosed();
    /// A judged answer to the question last posed, kept in one transaction.
    Notice Answered(const std::string& column, int asked, int chosen, bool right);
    /// The game ends with these results; after a time-out, `notReached` are the questions from the
    /// one showing to the last. Nothing happens when no game is open.
    Notice Ended(int points, int questionCount, GameEnd how, const std::vector<Unanswered>& notReached = {});

    /// Whether Open() has been tried (by itself, by OpenIfPresent or by the first game).
    bool OpenTried() const { return openTried_; }
    /// Whether a recorded game is open (started and not yet ended).
    bool InGame() const { return open_.has_value(); }
    /// The game open now, if any.
    const PlayedGame* OpenGame() const { return open_ ? &*open_ : nullptr; }
    /// The game that ended last: this run's, or else the last one in the record; nullptr when none.
    const PlayedGame* LastGame();

    /// The text for the player of a notice; empty for None.
    std::string Message(Notice notice) const;

private:
    Notice Failed();
    std::int64_t Now() const;

    AnswerLog& log_;
    Milliseconds clock_;
    std::optional<PlayedGame> open_;
    std::optional<PlayedGame> last_;
    std::int64_t openId_ = 0;
    std::int64_t posedAt_ = 0;
    bool lastLookedUp_ = false;
    bool openTried_ = false;
    bool warned_ = false;
    std::string reason_;
};
