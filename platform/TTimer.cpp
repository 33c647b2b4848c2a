/*
 * Drives a QTimer from two settings: both setters end in Update, which starts or stops it, and a
 * timeout reaches OnTimer through Tick.
 */
#include "platform/TTimer.h"

#include "platform/EventGuard.h"

#include <QTimer>

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), [this] { Tick(); });
    // Enabled and 1000 ms are the defaults, so a new timer is already running when its constructor
    // returns.
    Update();
}

TTimer::~TTimer() = default;

void TTimer::SetEnabled(bool enabled) {
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(int milliseconds) {
    interval_ = milliseconds;
    Update();
}

void TTimer::Update() {
    if (enabled_ && interval_ > 0) {
        // Restarting on every change, as the classic timer does, begins a fresh interval.
        timer_->start(interval_);
    } else {
        timer_->stop();
    }
}

void TTimer::Tick() {
    if (ticking_)
        return;
    ticking_ = true;
    gui::Fire(OnTimer, this);
    ticking_ = false;
}
