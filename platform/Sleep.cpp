/*
 * Flushes the paint boxes, then waits through a replaceable function; with an empty sleeper, Sleep
 * returns right after the flush.
 */
#include "platform/Sleep.h"

#include "platform/TPaintBox.h"

#include <chrono>
#include <thread>

TSleeper& Sleeper() {
    static TSleeper sleeper = [](int milliseconds) {
        if (milliseconds > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    };
    return sleeper;
}

void Sleep(int milliseconds) {
    gui::FlushPaintBoxes();
    if (Sleeper())
        Sleeper()(milliseconds);
}
