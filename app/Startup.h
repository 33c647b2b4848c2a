#pragma once
// The program's start and end: the application initialised and titled "Tree", then the main window
// and the high-score window; the help text is read (the documentation and About windows are made
// when first opened). The entry point calls CreateWindows before the message loop; benchmarks and
// tests start the game through it. An error of a window's creation or a data file that cannot be
// read (the help text) escapes to the caller. Sound starts once the main window's first frame is
// on screen (RunWindows), not here.

#include <functional>

/// Makes the program's QApplication when there is none yet (with the heap the start needs), and
/// connects the plain layers' texts to Qt's translators.
void StartApplication();

/// Makes the main window (and runs its FormCreate; an error there is shown and the start goes
/// on), then the high-score window, and reads the help text.
void CreateWindows();

/// Shows the main window in the state the settings keep (normal, minimised or maximised), active.
void ShowMainWindow();

/// Shows the main window and handles events until it closes; the work CreateWindows left for
/// after the first frame runs once that frame is on screen (or a second after the start when no
/// frame comes, as for a window that starts minimised).
void RunWindows();

/// Ends RunWindows' loop; the window closing calls it.
void QuitGame();

/// Destroys the windows, the dialogs first (the high scores are saved before the settings), then
/// the main window, whose teardown writes the settings; forgets the work for after the first frame.
void DestroyWindows();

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
