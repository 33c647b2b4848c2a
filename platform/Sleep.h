#pragma once
// The blocking wait of the game (a tree flash, the pause after an answer).

#include "platform/Hooks.h"

#include <functional>

/// What Sleep waits with: by default it blocks the thread for that many milliseconds.
using TSleeper = std::function<void(int milliseconds)>;

/// First pushes every pending paint box change to the screen synchronously, so what was drawn
/// is seen during the wait, then waits through the sleeper. No event is handled meanwhile.
void Sleep(int milliseconds);

/// The sleeper in use (tests replace it with ScopedSleeper).
TSleeper& Sleeper();

/// Replaces the sleeper for its lifetime, e.g. with one that only records the waits.
class ScopedSleeper : public gui::ScopedHook<TSleeper> {
public:
    explicit ScopedSleeper(TSleeper replacement) : ScopedHook(Sleeper(), std::move(replacement)) {}
};
