#pragma once
// What the launcher has to tell the player when it starts the game.

#include <string>

/// The text the launcher put in MORVENIA_NOTICE, in the game's 8-bit text; empty when unset. The
/// variable is removed on the way, so a later call (or a program the game starts) finds nothing.
/// Called at start, before any thread of the game runs: changing the environment while another
/// thread reads it is not safe.
std::string TakeLauncherNotice();
