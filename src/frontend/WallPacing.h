#pragma once

#include "runtime/Clock.h"
#include "runtime/Units.h"

namespace ostravel::frontend {

// Ties the virtual clock to the wall clock: virtual time is wall time minus an
// offset. Sleeping is no reason to lose time, however long the sleep was
// planned to be. But when the driver is woken much later than it asked to be
// (the process was not scheduled, was stopped, sat in a debugger; a browser
// stopped the frames of a hidden tab), the game catches up at most kMaxCatchUp
// and lets the rest of the stalled time go, rather than replaying it all in
// one burst.
class WallPacing {
public:
    static constexpr runtime::Millis kMaxCatchUp = 250;
    static constexpr runtime::Millis kNoWake = runtime::Clock::kNever;

    void start(runtime::Millis wallNow, runtime::Millis virtualNow) { offset_ = wallNow - virtualNow; }

    // The virtual time to advance to at `wallNow`, the clock reading
    // `virtualNow`. `plannedWake` is the wall time the driver last asked to be
    // woken at, or kNoWake when nothing was due; being woken later than that
    // by more than kMaxCatchUp is a stall. Never earlier than `virtualNow`.
    runtime::Millis targetAt(runtime::Millis wallNow, runtime::Millis virtualNow, runtime::Millis plannedWake)
    {
        if (plannedWake != kNoWake && wallNow - plannedWake > kMaxCatchUp)
            offset_ += wallNow - plannedWake - kMaxCatchUp;
        const runtime::Millis target = wallNow - offset_;
        return target > virtualNow ? target : virtualNow;
    }

    // The wall time at which the virtual clock reaches `virtualTime`.
    runtime::Millis wallTimeOf(runtime::Millis virtualTime) const { return virtualTime + offset_; }

private:
    runtime::Millis offset_ = 0;  // wall minus virtual
};

}  // namespace ostravel::frontend
