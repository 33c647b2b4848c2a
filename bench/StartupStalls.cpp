// How long the window's thread is held at a time at start-up: the game starts as the entry point
// starts it, and a timer meant to fire every 2 ms notes the gaps between its firings (an event
// that holds the thread shows as a gap): until the first frame, and for the first seconds after
// it, while the record opens on its own thread. Prints the largest gaps, the 99th percentile,
// and when the record was open. Run it in a copy of the run folder holding a large record (see
// bench/startup-stalls.sh). Usage: startup_stalls [seconds to watch]   (default 4)

#include "app/FormMain.h"
#include "app/Startup.h"
#include "learning/GameRecorder.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    CreateWindows();

    QElapsedTimer clock;
    std::vector<double> gaps;
    double firstFrameGap = 0;
    double last = -1;
    double frameAt = -1;
    double openedAt = -1;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const double gap = last >= 0 ? now - last : 0;
        last = now;
        // The work after the first frame asks for the record: from then on every gap counts.
        const bool afterFrame = FormMain && FormMain->Recorder().OpenTried();
        if (!afterFrame) {
            firstFrameGap = std::max(firstFrameGap, gap);
            return;
        }
        if (frameAt < 0)
            frameAt = now;
        else
            gaps.push_back(gap);
        if (openedAt < 0 && !FormMain->Recorder().Opening())
            openedAt = now - frameAt;
        if (now - frameAt > seconds * 1000.0 && !gaps.empty()) {
            std::sort(gaps.begin(), gaps.end());
            const auto longer = std::count_if(gaps.begin(), gaps.end(), [](double g) { return g > 16; });
            std::printf("until the first frame: largest gap %.1f ms\n"
                        "%d s after the first frame: largest gap %.1f ms, 99th percentile %.1f ms, %ld gaps "
                        "over 16 ms; the record was open %.0f ms after the first frame\n",
                        firstFrameGap, seconds, gaps.back(), gaps[gaps.size() * 99 / 100],
                        static_cast<long>(longer), openedAt);
            std::fflush(stdout);
            // What follows (saving the settings) is not start-up.
            std::_Exit(0);
        }
    });
    clock.start();
    heartbeat.start(2);
    RunWindows();
    return 0;
}
