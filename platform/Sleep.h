#pragma once
// The game's waits (a tree flash, the pause after an answer): a blocking Sleep, and a Pause that
// lets events run meanwhile and then goes on.

#include "platform/Hooks.h"

#include <functional>

class QObject;

/// What Sleep waits with: by default it blocks the thread for that many milliseconds.
using TSleeper = std::function<void(int milliseconds)>;

/// First pushes every pending paint box change to the screen synchronously, so what was drawn
/// is seen during the wait, then waits through the sleeper. No event is handled meanwhile.
void Sleep(int milliseconds);

/// The sleeper in use (tests replace it with ScopedSleeper).
TSleeper& Sleeper();

/// What Pause waits with: by default a timer on `context` (a pause whose context is gone never
/// goes on); meanwhile the player's input (mouse buttons, wheel, keys) is dropped, not queued.
using TPauser = std::function<void(int milliseconds, const QObject* context, std::function<void()> then)>;

/// Pushes every pending paint box change to the screen, as Sleep does, then runs `then` after
/// `milliseconds` without blocking: the window paints and its clocks tick meanwhile, and the
/// input that arrives is ignored. A null `context` is the application.
void Pause(int milliseconds, const QObject* context, std::function<void()> then);

/// The pauser in use.
TPauser& Pauser();
/// The game's own pauser: a timer, with the input dropped while it runs (tests that replace the
/// sleeper can bring it back).
TPauser TimerPauser();

/// Whether a pause is running, during which input is ignored.
bool Pausing();

/// Replaces the sleeper for its lifetime, e.g. with one that only records the waits. Pauses then
/// wait through it too and go on at once, as a Sleep followed by the rest would.
class ScopedSleeper : public gui::ScopedHook<TSleeper> {
public:
    explicit ScopedSleeper(TSleeper replacement);

private:
    gui::ScopedHook<TPauser> pauser_;
};
