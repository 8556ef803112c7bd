#pragma once

#include "runtime/Units.h"

namespace ostravel::gui {

// Ties the virtual clock to the wall clock: virtual time is wall time minus
// an offset. When the program falls far behind (the machine stalled, the
// process was stopped) it catches up at most kMaxCatchUp and lets the rest
// of the stalled time go, rather than replaying it all in one burst.
class WallPacing {
public:
    static constexpr runtime::Millis kMaxCatchUp = 250;

    void start(runtime::Millis wallNow, runtime::Millis virtualNow) { offset_ = wallNow - virtualNow; }

    // The virtual time to advance to at `wallNow`, the clock reading
    // `virtualNow`. Never earlier than `virtualNow`.
    runtime::Millis targetAt(runtime::Millis wallNow, runtime::Millis virtualNow)
    {
        runtime::Millis target = wallNow - offset_;
        if (target - virtualNow > kMaxCatchUp) {
            offset_ += target - virtualNow - kMaxCatchUp;
            target = virtualNow + kMaxCatchUp;
        }
        return target > virtualNow ? target : virtualNow;
    }

    // The wall time at which the virtual clock reaches `virtualTime`.
    runtime::Millis wallTimeOf(runtime::Millis virtualTime) const { return virtualTime + offset_; }

private:
    runtime::Millis offset_ = 0;  // wall minus virtual
};

}  // namespace ostravel::gui
