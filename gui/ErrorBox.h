#pragma once
// The game's error box: a message for the player in a box titled with the game's title, and the
// same line on standard error. Tests record the messages instead (ScopedErrorReporter).

#include "platform/Exceptions.h"
#include "gui/Hooks.h"

#include <functional>
#include <string>

namespace gui {

/// Shows an error: the title is the game's title (SetErrorTitle).
using ErrorReporterFunction = std::function<void(const std::string& title, const std::string& message)>;

/// The error reporter in use: by default a message box and the same line on standard error (on a
/// headless platform, standard error alone: no one could close a box there).
ErrorReporterFunction& ErrorReporter();

/// The title of the error boxes (the game's title, "Tree").
void SetErrorTitle(const std::string& title);

/// Tells the player of `message` (Windows-1252) through the error reporter.
void ShowError(const std::string& message);
inline void ShowError(const Exception& error) {
    ShowError(error.Message());
}

} // namespace gui

/// Replaces the error reporter for its lifetime, e.g. with one that records the messages.
class ScopedErrorReporter : public gui::ScopedHook<gui::ErrorReporterFunction> {
public:
    explicit ScopedErrorReporter(gui::ErrorReporterFunction replacement)
        : ScopedHook(gui::ErrorReporter(), std::move(replacement)) {}
};
