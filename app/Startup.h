#pragma once
// The program's start: the application initialised and titled "Tree", then the main window and the
// high-score window; the help text is read (the documentation and About windows are made when
// first opened). The entry point calls it before the message loop; benchmarks and tests start the
// game through it. An error of a window's creation or a data file that cannot be read (the help
// text) escapes to the caller. Sound starts once the main window's first frame is on screen (Run),
// not here.
void CreateWindows();

class TForm2;
class TFormAbout;

/// The documentation and About windows over the main window, made the first time they are asked
/// for (after CreateWindows).
TForm2& DocumentationWindow();
TFormAbout& AboutWindow();

/// The whole run of the program as the entry point makes it: the working folder claimed for this
/// copy (a second copy on the same folder is told so and ends), leftovers of saves that a killed
/// copy cut short removed, the windows created, the message loop. Returns the exit status: 0, or
/// 1 when another copy holds the folder or an error ended the start.
int RunGame();
