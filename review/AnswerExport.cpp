#include "review/AnswerExport.h"

#include "gui/PlayerInput.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <climits>
#include <exception>
#include <thread>

namespace {

// How long an export runs before its dialog shows: a short one shows none.
constexpr int DialogDelayMilliseconds = 500;
// How often the dialog takes the export's counts.
constexpr int PollMilliseconds = 50;

// While it lives, input for anything but the dialog is dropped: the dialog blocks the window only
// once it shows, and an early click must not start a second export or close the window under it.
class InputHold : public QObject {
public:
    explicit InputHold(const QPointer<QProgressDialog>& dialog) : dialog_(dialog) {
        qApp->installEventFilter(this);
    }
    ~InputHold() override { qApp->removeEventFilter(this); }
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!gui::IsPlayerInput(event->type()) && event->type() != QEvent::Close)
            return false;
        // Shortcuts and actions go with the widget they belong to. Objects of no widget
        // (the windows of the window system) pass events on to widgets, which are judged there.
        const QObject* owner = watched;
        while (owner && !owner->isWidgetType())
            owner = owner->parent();
        const auto* widget = static_cast<const QWidget*>(owner);
        if (!widget || (dialog_ && (widget == dialog_ || dialog_->isAncestorOf(widget))))
            return false;
        // An accepted ShortcutOverride keeps the key from any shortcut; an ignored Close keeps
        // the window open.
        if (event->type() == QEvent::Close)
            event->ignore();
        else
            event->accept();
        return true;
    }

private:
    QPointer<QProgressDialog> dialog_;
};

} // namespace

ExportOutcome RunAnswerExport(QWidget* parent, const std::string& recordPath, const std::string& target,
                              const ExportItems& items) {
    ExportControl control;
    ExportOutcome outcome;
    std::atomic<bool> finished{false};

    QPointer<QProgressDialog> dialog =
        new QProgressDialog(QCoreApplication::translate("AnswerExport", "Exporting answers..."),
                            QCoreApplication::translate("AnswerExport", "Cancel"), 0, 0, parent);
    dialog->setWindowTitle(QCoreApplication::translate("AnswerExport", "Export Answers"));
    dialog->setWindowModality(Qt::WindowModal);
    // The dialog stays until the export has ended, also when its bar is full.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setMinimumDuration(DialogDelayMilliseconds);
    // Starts the dialog's clock: it shows once the delay has passed, however far the export got.
    dialog->setValue(0);
    // The Cancel button, the window's close button and Escape.
    QObject::connect(dialog, &QProgressDialog::canceled, dialog, [&control] { control.cancel = true; });
    QObject::connect(dialog, &QDialog::rejected, dialog, [&control] { control.cancel = true; });
    const InputHold hold(dialog);

    QEventLoop loop;
    QTimer poll;
    poll.setInterval(PollMilliseconds);
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (finished) {
            loop.quit();
            return;
        }
        // A cancelled dialog is gone; a new value would show it again.
        if (!dialog || dialog->wasCanceled())
            return;
        const std::int64_t total = control.rowsTotal;
        if (total <= 0)
            return;
        const int maximum = static_cast<int>(std::min<std::int64_t>(total, INT_MAX));
        if (dialog->maximum() != maximum)
            dialog->setRange(0, maximum);
        dialog->setValue(static_cast<int>(std::min<std::int64_t>(control.rowsDone, maximum)));
    });

    std::thread worker;
    try {
        worker = std::thread([&] {
            outcome.result = ExportAnswers(recordPath, target, control, outcome.error, items);
            finished = true;
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        });
    } catch (const std::exception& e) {
        outcome = {ExportResult::Failed,
                   QCoreApplication::translate("AnswerExport", "cannot start the export: ").toStdString() +
                       e.what()};
        finished = true;
    }
    poll.start();
    while (!finished)
        loop.exec();
    if (worker.joinable())
        worker.join();
    delete dialog;
    return outcome;
}
