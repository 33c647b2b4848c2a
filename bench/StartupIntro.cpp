// The intro's cost after start-up: the game starts as the entry point does it, then the intro
// timer's handler is timed, tick by tick, for two turns of the falcon. The first tick checks the
// 39 frame files; each tick of the first turn reads the frame it shows, and later turns only
// draw. Prints the figures of both turns and ends. Run it in a copy of the run folder.

#include "app/FormMain.h"
#include "app/Startup.h"

#include <QEvent>
#include <QMetaObject>
#include <QTimer>
#include <QTimerEvent>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr size_t kFrames = 39;
constexpr size_t kTicks = 2 * kFrames;

// Median and largest of [first, last).
void Print(const char* what, std::vector<double>::const_iterator first,
           std::vector<double>::const_iterator last) {
    std::vector<double> times(first, last);
    std::sort(times.begin(), times.end());
    std::printf("%s: median %.3f ms, largest %.3f ms of %zu\n", what, times[times.size() / 2], times.back(),
                times.size());
}

/// Runs each tick of the intro's timer, and so the window's handler, inside a stopwatch.
class TimedTicks : public QObject {
public:
    explicit TimedTicks(QTimer* timer) : timer_(timer) { timer->installEventFilter(this); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::Timer ||
            static_cast<QTimerEvent*>(event)->timerId() != timer_->timerId())
            return false;
        const auto start = std::chrono::steady_clock::now();
        QMetaObject::invokeMethod(timer_, "timeout", Qt::DirectConnection);
        milliseconds_.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (milliseconds_.size() < kTicks)
            return true;
        std::printf("first intro tick: %.3f ms\n", milliseconds_.front());
        Print("ticks 2 to 39 (each reads its frame)", milliseconds_.begin() + 1,
              milliseconds_.begin() + kFrames);
        Print("ticks of the second turn", milliseconds_.begin() + kFrames, milliseconds_.end());
        std::fflush(stdout);
        std::_Exit(0);
    }

private:
    QTimer* timer_;
    std::vector<double> milliseconds_;
};

} // namespace

int main() {
    CreateWindows();
    TimedTicks ticks(FormMain->findChild<QTimer*>(QStringLiteral("TimerIntro")));
    RunWindows();
    return 0;
}
