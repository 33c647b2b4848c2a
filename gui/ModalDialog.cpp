#include "gui/ModalDialog.h"

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QPushButton>

DialogRunner& ModalDialogRunner() {
    static DialogRunner runner;
    return runner;
}

int ShowModalDialog(QDialog& dialog) {
    // The window the dialog belongs to takes the keys again once it closes, also where no window
    // manager hands the focus back (a bare X server, the offscreen platform).
    struct GiveBackFocus {
        QDialog& dialog;
        ~GiveBackFocus() {
            if (QWidget* parent = dialog.parentWidget(); parent && parent->window()->isVisible())
                parent->window()->activateWindow();
        }
    } giveBack{dialog};
    if (!ModalDialogRunner())
        return dialog.exec();
    dialog.setResult(QDialog::Rejected);
    dialog.setWindowModality(Qt::ApplicationModal);
    // Hides the dialog again also when the runner raises.
    struct Restore {
        QDialog& dialog;
        ~Restore() {
            dialog.hide();
            dialog.setWindowModality(Qt::NonModal);
        }
    } restore{dialog};
    dialog.show();
    dialog.activateWindow();
    // Lets the window system activate the dialog and focus its widget before the runner starts,
    // as the first round of exec() would.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    return ModalDialogRunner()(dialog);
}

namespace gui {

bool ClickFocusedButton(QDialog& dialog, const QKeyEvent& event) {
    if (event.key() != Qt::Key_Return && event.key() != Qt::Key_Enter)
        return false;
    auto* button = qobject_cast<QPushButton*>(dialog.focusWidget());
    if (!button || !button->isEnabled() || !button->isVisible())
        return false;
    button->click();
    return true;
}

} // namespace gui
