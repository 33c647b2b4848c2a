// The yardstick: a bare Qt window with a menu bar, ending once it has been activated and its
// first frame painted, measured the same way as the game.

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>

#include <cstdlib>

namespace {

class Window : public QMainWindow {
protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::WindowActivate && !done_) {
            done_ = true;
            // Posted and ended as the game's start-up is (bench/StartupGame.cpp).
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [] {
                    QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return QMainWindow::event(event);
    }

private:
    bool done_ = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Window window;
    window.setWindowTitle("Bare");
    for (const char* title : {"File", "Game", "Options", "Help"})
        window.menuBar()->addMenu(title)->addAction("Item");
    window.resize(771, 626);
    window.show();
    window.activateWindow();
    return app.exec();
}
