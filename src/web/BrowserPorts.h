#pragma once

#include "frontend/session/DriverPorts.h"

namespace ostravel::web {

// performance.now(), in whole milliseconds since the page was opened.
class BrowserWallClock final : public frontend::WallClock {
public:
    runtime::Millis now() const override;
};

// Wakes the driver at a display frame: at the next one when the wake-up is due
// within a frame, otherwise at the first frame after a timeout that ends a
// frame early. A browser gives no frames to a hidden tab, so none comes then.
class FrameWakeTimer final : public frontend::WakeTimer {
public:
    FrameWakeTimer(const frontend::WallClock& clock, runtime::Millis framePeriod)
        : clock_(clock), framePeriod_(framePeriod)
    {
    }

    void wakeAt(runtime::Millis wallTime) override;
    void cancel() override;

private:
    const frontend::WallClock& clock_;
    runtime::Millis framePeriod_;
};

}  // namespace ostravel::web
