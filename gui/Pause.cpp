#include "gui/Pause.h"

#include "gui/PlayerInput.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <memory>

namespace {

int pausesRunning = 0;

// Drops the player's input while a pause runs: clicks and keys given during the pause after an
// answer would otherwise answer the next question.
class InputDuringPauses : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (pausesRunning > 0 && gui::IsPlayerInput(event->type())) {
            // Accepted, a key's ShortcutOverride also keeps the key from the shortcuts.
            event->accept();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

void WatchInput() {
    static InputDuringPauses* filter = nullptr;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new InputDuringPauses;
    filter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace

PauseFunction TimerPauser() {
    return [](int milliseconds, const QObject* context, std::function<void()> then) {
        WatchInput();
        ++pausesRunning;
        const QObject* on = context ? context : QCoreApplication::instance();
        // The pause ends once: when its time comes, or when its context goes (then it never goes
        // on), so that input is never dropped for good.
        struct Running {
            bool ended = false;
            QMetaObject::Connection contextGone;
        };
        auto running = std::make_shared<Running>();
        auto end = [running] {
            if (running->ended)
                return false;
            running->ended = true;
            --pausesRunning;
            QObject::disconnect(running->contextGone);
            return true;
        };
        running->contextGone = QObject::connect(on, &QObject::destroyed, [end] { end(); });
        QTimer::singleShot(milliseconds, on, [end, then = std::move(then)] {
            if (end() && then)
                then();
        });
    };
}

PauseFunction& Pauser() {
    static PauseFunction pauser = TimerPauser();
    return pauser;
}

void Pause(int milliseconds, const QObject* context, std::function<void()> then) {
    Pauser()(milliseconds, context, std::move(then));
}

bool Pausing() {
    return pausesRunning > 0;
}

ScopedSleeper::ScopedSleeper(std::function<void(int milliseconds)> record)
    : ScopedHook(Pauser(),
                 [record = std::move(record)](int milliseconds, const QObject*, std::function<void()> then) {
                     if (record)
                         record(milliseconds);
                     if (then)
                         then();
                 }) {}
