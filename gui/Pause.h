#pragma once
// The game's waits (a tree flash, the pause after an answer): a Pause lets events run meanwhile,
// drops the player's input, and then goes on. Nothing in the game blocks its window's thread.

#include "gui/Hooks.h"

#include <functional>

class QObject;

/// What Pause waits with: by default a timer on `context` (a pause whose context is gone never
/// goes on); meanwhile the player's input (mouse buttons, wheel, keys) is dropped, not queued.
using PauseFunction =
    std::function<void(int milliseconds, const QObject* context, std::function<void()> then)>;

/// Runs `then` after `milliseconds` without blocking: the window paints and its clocks tick
/// meanwhile, and the input that arrives is ignored. A null `context` is the application.
void Pause(int milliseconds, const QObject* context, std::function<void()> then);

/// The pauser in use.
PauseFunction& Pauser();
/// The game's own pauser: a timer, with the input dropped while it runs (tests that replace the
/// pauser can bring it back).
PauseFunction TimerPauser();

/// Whether a pause is running, during which input is ignored.
bool Pausing();

/// Replaces the pauser for its lifetime with one that hands each wait to `record` (e.g. to keep
/// the waits) and goes on at once, so that a game of 156 questions plays in milliseconds.
class ScopedSleeper : public gui::ScopedHook<PauseFunction> {
public:
    explicit ScopedSleeper(std::function<void(int milliseconds)> record);
};
