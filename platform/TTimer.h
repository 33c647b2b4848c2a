#pragma once
// The message-driven timer.

#include "platform/TComponent.h"
#include "platform/TControl.h"

#include <memory>

class QTimer;

/// Runs OnTimer every Interval milliseconds while Enabled and Interval > 0. Ticks come from the
/// event loop, so a tick never interrupts another handler, and a tick that comes while this
/// timer's own handler still runs (in a modal loop it opened) is dropped.
class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int milliseconds);

    TNotifyEvent OnTimer;

private:
    void Update();
    void Tick();

    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
    int interval_ = 1000;
    bool ticking_ = false;
};
