#pragma once
// What the launcher has to tell the player when it starts the game.

/// Shows the text the launcher put in MORVENIA_NOTICE through the error box, once: the variable
/// is removed on the way, so a later call (or a program the game starts) finds nothing. Unset or
/// empty, nothing is shown.
void ShowLauncherNotice();
