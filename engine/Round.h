#pragma once
// The game in progress, below the windows: the question asked now (its column and row), an answer
// judged against it, the point it earns, the marks it leaves on the tree, the repeat a miss earns
// in a retry or review round, the move to the next question and the end of the game, and the game
// clock counting down. What happened comes back as a value; the main window turns it into sounds,
// marks, panels and the high-score window.

#include "engine/Game.h"

#include <string>

class VeshDBase;

/// What the result panel says of a Retry or Review round of `questions` with `toRepeat` repeats
/// still to come: "Retry, 3 questions", "Review, 30 questions, 2 to repeat".
std::string RoundCountText(RoundKind kind, int questions, int toRepeat);
/// The same for the round `game` plays now.
std::string RoundCountText(const Game& game);

class Round {
public:
    /// Plays the games of `game` (not owned) on `dbase` (not owned).
    Round(Game& game, const VeshDBase& dbase);

    /// An answer is right when the chosen element's item in the asked column equals the asked
    /// one by text and pictures: elements that share an item are the same answer.
    bool IsRight(int column, int askedRow, int chosenRow) const;

    /// Judges `chosenRow` as the answer to the question (`column`, `askedRow`), the one asked now;
    /// a right answer counts a point, except in Tutorial; in a Retry or Review round a wrong one
    /// queues the question's repeat (Game::RepeatAsked). Returns whether it was right.
    bool Answer(int column, int askedRow, int chosenRow);

    /// Where the game goes after an answer.
    struct Step {
        /// Questions left after the one now asked (the time bar's position); negative at the end.
        int remaining = 0;
        /// That was the last question: the game no longer runs.
        bool over = false;
        /// The next question is in another column than the last one.
        bool columnChanged = false;
    };
    /// Moves to the next question, delivered in `column` and `row`; past the last one ends the game.
    Step Advance(int& column, int& row);

    // The game in progress: the round keeps the question asked now.

    /// Builds the game's questions and asks the first: the number of questions, 0 when the start
    /// column has nothing to ask (the game then does not run). `remaining` is the first Step's.
    int Begin(int& remaining);
    /// The question asked now: its column and its row, the element asked for.
    int Column() const { return column_; }
    int Row() const { return row_; }
    /// The questions of this game, the repeats queued so far included.
    int QuestionCount() const { return game_.questionTotal; }
    /// Puts the question (`column`, `row`) before the player, as a window shows it.
    void Ask(int column, int row);

    /// What an answer did, for the window to show.
    struct Outcome {
        bool right = false;
        /// The question answered (the question asked moves on only with Next).
        int column = 0;
        int asked = 0;
        /// The element chosen: the one clicked, or the one whose item the table's entry is.
        int chosen = 0;
        /// Two elements flashed a moment with the verdict's sign (a Hard "Select Path" answer,
        /// every "Select Item" answer), 0 and 0 for none.
        int flashFirst = 0;
        int flashSecond = 0;
        /// The element that keeps the verdict's mark (right or wrong) on the tree, 0 for none.
        int marked = 0;
        /// Milliseconds the answer stays before the next question, and whether an end of the
        /// game there stops the clock.
        int pause = 0;
        bool endStopsClock = false;
    };
    /// Judges `chosen` (an element) as the answer to the question asked now.
    Outcome Answer(int chosen);
    /// Moves the game in progress to its next question (Column, Row), or ends it.
    Step Next();

    /// What one second of the game clock did.
    enum class Tick {
        Stopped, ///< no game runs, or one without a clock: the clock stops (and the Tutorial count starts
                 ///< again)
        TutorialSecond, ///< Tutorial counts seconds up (tutorialSeconds) and never times out
        Second,         ///< one second less on the clock (the game's timeLeft)
        TimeUp          ///< the clock ran out: the game no longer runs
    };
    Tick ClockTick();

    /// Seconds counted by the clock in Tutorial; back to 0 only when a tick finds no game running.
    int tutorialSeconds = 0;

private:
    Game& game_;
    const VeshDBase& dbase_;
    int column_ = 1;
    int row_ = 0;
};
