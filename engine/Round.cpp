#include "engine/Round.h"

#include "data/VeshDBase.h"
#include "engine/Game.h"

std::string RoundCountText(RoundKind kind, int questions, int toRepeat) {
    std::string text = kind == RoundKind::Retry ? "Retry, " : "Review, ";
    text += std::to_string(questions) + (questions == 1 ? " question" : " questions");
    if (toRepeat > 0)
        text += ", " + std::to_string(toRepeat) + " to repeat";
    return text;
}

std::string RoundCountText(const Game& game) {
    return RoundCountText(game.GetRoundKind(), game.BuiltQuestions(), game.RepeatsToCome());
}

Round::Round(Game& game, const VeshDBase& dbase) : game_(game), dbase_(dbase) {}

bool Round::IsRight(int column, int askedRow, int chosenRow) const {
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
    const int lastColumn = column;
    Step step;
    step.remaining = game_.NextQuestion(column, row);
    step.over = step.remaining < 0;
    step.columnChanged = column != lastColumn;
    if (step.over)
        game_.SetRunning(0);
    return step;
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
    if (game_.timeLeft >= 0)
        return Tick::Second;
    game_.SetRunning(0);
    return Tick::TimeUp;
}
