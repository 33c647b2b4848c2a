#pragma once
// The program's start: the application initialised and titled "Tree", then the main window, the
// About window, the documentation window and the high-score window created in that order. The
// entry point calls it before the message loop; benchmarks and tests start the game through it.
// An error of a window's creation (a missing data file) escapes to the caller. Sound starts once
// the main window's first frame is on screen (Run), not here.
void CreateWindows();
