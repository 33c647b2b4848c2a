#pragma once
// The rules of a round, below the windows: an answer judged against the asked cell, the point it
// earns, the repeat a miss earns in a retry or review round, the move to the next question and
// the end of the game, and the game clock counting down. What happened comes back as a value;
// the main window turns it into sounds, marks, panels and the high-score window.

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
};
