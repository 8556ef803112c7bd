#pragma once

#include "frontend/session/DriverPorts.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>

namespace ostravel::desktop {

// The process's own monotonic clock, from when this was made.
class QtWallClock final : public frontend::WallClock {
public:
    QtWallClock() { elapsed_.start(); }
    runtime::Millis now() const override { return static_cast<runtime::Millis>(elapsed_.elapsed()); }

private:
    QElapsedTimer elapsed_;
};

// One precise single-shot timer on the event loop: never a busy loop, and
// nothing at all while no wake-up is asked for.
class QtWakeTimer final : public frontend::WakeTimer {
public:
    QtWakeTimer(const frontend::WallClock& clock, std::function<void()> onWake);

    void wakeAt(runtime::Millis wallTime) override;
    void cancel() override { timer_.stop(); }

    // The timer itself: a QObject that lives as long as its owner.
    QTimer& qtimer() { return timer_; }

private:
    const frontend::WallClock& clock_;
    QTimer timer_;
};

}  // namespace ostravel::desktop
