/*
 * Runs one round on top of Game: it judges an answer, books its point or repeat, and moves to the
 * next question. Begin builds the list and delivers the first question, after which Answer and
 * Next take turns on the cell held in column_ and row_. Answer must come before Next, since a
 * repeat is queued for the question the game currently stands at. ClockTick shares the game's
 * running flag, which is cleared when the questions or the time run out.
 */
#include "engine/Round.h"

#include "platform/Texts.h"
#include "data/VeshDBase.h"
#include "engine/Game.h"

std::string RoundCountText(RoundKind kind, int questions, int toRepeat) {
    const std::string count = std::to_string(questions);
    std::string text;
    if (kind == RoundKind::Retry)
        text = questions == 1 ? texts::Fill(texts::Tr("Round", "Retry, %1 question"), {count})
                              : texts::Fill(texts::Tr("Round", "Retry, %1 questions"), {count});
    else
        text = questions == 1 ? texts::Fill(texts::Tr("Round", "Review, %1 question"), {count})
                              : texts::Fill(texts::Tr("Round", "Review, %1 questions"), {count});
    if (toRepeat > 0)
        text = texts::Fill(texts::Tr("Round", "%1, %2 to repeat"), {text, std::to_string(toRepeat)});
    return text;
}

std::string RoundCountText(const Game& game) {
    return RoundCountText(game.GetRoundKind(), game.BuiltQuestions(), game.RepeatsToCome());
}

Round::Round(Game& game, const VeshDBase& dbase) : game_(game), dbase_(dbase) {}

bool Round::IsRight(int column, int askedRow, int chosenRow) const {
    // Compares content, not rows, so another row with the same text and pictures is right too.
    return dbase_.GetEntryText(column, askedRow) == dbase_.GetEntryText(column, chosenRow) &&
           dbase_.GetEntryPictures(column, askedRow) == dbase_.GetEntryPictures(column, chosenRow);
}

bool Round::Answer(int column, int askedRow, int chosenRow) {
    const bool right = IsRight(column, askedRow, chosenRow);
    if (right && game_.GetLevel() != Level::Tutorial)
        game_.AddPoint();
    if (!right)
        game_.RepeatAsked();
    return right;
}

Round::Step Round::Advance(int& column, int& row) {
    // Kept because NextQuestion overwrites column; past the last question it leaves column alone,
    // so columnChanged is false then.
    const int lastColumn = column;
    Step step;
    step.remaining = game_.NextQuestion(column, row);
    step.over = step.remaining < 0;
    step.columnChanged = column != lastColumn;
    if (step.over)
        game_.SetRunning(0);
    return step;
}

int Round::Begin(int& remaining) {
    column_ = 1;
    row_ = 1;
    remaining = 0;
    const int questions = game_.BuildQuestions();
    if (questions < 1)
        return 0;
    // Set only after the build, because a running game would keep its old clock budget.
    game_.SetRunning(1);
    remaining = game_.NextQuestion(column_, row_);
    return questions;
}

// Replaces the cell to be judged without moving the game's question list.
void Round::Ask(int column, int row) {
    column_ = column;
    row_ = row;
}

Round::Outcome Round::Answer(int chosen) {
    Outcome outcome;
    outcome.column = column_;
    outcome.asked = row_;
    outcome.chosen = chosen;
    outcome.right = Answer(column_, row_, chosen);
    if (game_.GetGameType() == GameType::SelectItem) {
        // The asked element flashes, with a wrong choice beside it; the right choice keeps the
        // right mark, else the asked element the wrong one.
        outcome.flashFirst = row_;
        // Asked 5 and chosen 9: if wrong, 5 and 9 flash and 5 is marked; if 9 has the same
        // content, only 5 flashes and 9 is marked.
        outcome.flashSecond = outcome.right ? row_ : chosen;
        outcome.marked = outcome.right ? chosen : row_;
        outcome.pause = 300;
        outcome.endStopsClock = true;
    } else {
        // Hard only flashes the choice and the asked element; the other levels mark the asked one.
        if (game_.GetLevel() == Level::Hard) {
            outcome.flashFirst = chosen;
            outcome.flashSecond = row_;
        } else {
            outcome.marked = row_;
        }
        outcome.pause = 200;
        outcome.endStopsClock = false;
    }
    return outcome;
}

Round::Step Round::Next() {
    return Advance(column_, row_);
}

Round::Tick Round::ClockTick() {
    // A prepared round (a retry) runs without a clock: its first tick stops the clock.
    if (!game_.IsRunning() || game_.GetRoundKind() != RoundKind::Classic) {
        tutorialSeconds = 0;
        return Tick::Stopped;
    }
    if (game_.GetLevel() == Level::Tutorial) {
        ++tutorialSeconds;
        return Tick::TutorialSecond;
    }
    game_.timeLeft -= 1;
    // Zero still counts as a second: from 1 left, the first tick gives Second and the next TimeUp.
    if (game_.timeLeft >= 0)
        return Tick::Second;
    game_.SetRunning(0);
    return Tick::TimeUp;
}
