#pragma once
// Showing the game's QDialogs modally, through one seam tests can script, and the two habits the
// dialogs share with the windows they replace: Enter on a focused button.

#include "gui/Hooks.h"

#include <functional>

class QDialog;
class QKeyEvent;

/// Runs a shown dialog modally and returns its result. The default is the dialog's own exec();
/// tests replace it to script the dialog (type a name, press OK) without blocking.
using DialogRunner = std::function<int(QDialog& dialog)>;

/// The dialog runner in use; empty means QDialog::exec.
DialogRunner& ModalDialogRunner();

/// Shows `dialog` modally (exec(), or the runner a test installed, with the dialog shown
/// application-modal while it runs and hidden afterwards) and returns its result
/// (QDialog::Accepted or Rejected). Its parent's window is active again afterwards.
int ShowModalDialog(QDialog& dialog);

/// Replaces the dialog runner for its lifetime.
class ScopedDialogRunner : public gui::ScopedHook<DialogRunner> {
public:
    explicit ScopedDialogRunner(DialogRunner replacement)
        : ScopedHook(ModalDialogRunner(), std::move(replacement)) {}
};

namespace gui {

/// Enter or Return on a focused, enabled push button clicks that button, default or not (as the
/// game's dialogs always took it); returns whether it did. Otherwise QDialog's own handling
/// (the default button) applies.
bool ClickFocusedButton(QDialog& dialog, const QKeyEvent& event);

} // namespace gui
