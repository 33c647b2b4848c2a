// The game's start-up as the entry point does it, ending once the main window has been
// activated (panels drawn, intro started) and the paints that follow have been handled. Run it
// in a copy of the run folder.

#include "app/FormMain.h"
#include "app/Startup.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>

#include <cstdlib>

namespace {

/// Ends the program once the window's activation has been handled and the paints that follow.
class AfterActivation : public QObject {
protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::WindowActivate)
            return false;
        // A posted call, not a timer: it runs after the activation's handler and before any timer
        // that fell due meanwhile, so the intro's first tick (which loads its frames) never
        // counts, however slow the machine.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
                // The frame is on screen: what follows (saving the settings) is not start-up.
                std::_Exit(0);
            },
            Qt::QueuedConnection);
        return false;
    }
};

} // namespace

int main() {
    CreateWindows();
    AfterActivation watch;
    FormMain->installEventFilter(&watch);
    RunWindows();
    return 0;
}
