#pragma once
// The program's start: the application initialised and titled "Tree", then the main window, the
// About window, the documentation window and the high-score window created in that order. The
// entry point calls it before the message loop; benchmarks and tests start the game through it.
// An error of a window's creation (a missing data file) escapes to the caller. Sound starts once
// the main window's first frame is on screen (Run), not here.
void CreateWindows();

/// The whole run of the program as the entry point makes it: the working folder claimed for this
/// copy (a second copy on the same folder is told so and ends), leftovers of saves that a killed
/// copy cut short removed, the windows created, the message loop. Returns the exit status: 0, or
/// 1 when another copy holds the folder or an error ended the start.
int RunGame();
