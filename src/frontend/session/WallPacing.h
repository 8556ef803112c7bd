#pragma once

#include "frontend/session/Speed.h"
#include "runtime/Clock.h"
#include "runtime/Units.h"

namespace ostravel::frontend {

// Ties the virtual clock to the wall clock: from an anchor, virtual time runs
// at a speed times wall time, in whole milliseconds rounded down. Sleeping is
// no reason to lose time, however long the sleep was planned to be. But when
// the driver is woken much later than it asked to be (the process was not
// scheduled, was stopped, sat in a debugger; a browser stopped the frames of
// a hidden tab), the game catches up at most kMaxCatchUp of wall time and
// lets the rest of the stalled time go, rather than replaying it all in one
// burst.
class WallPacing {
public:
    static constexpr runtime::Millis kMaxCatchUp = 250;
    static constexpr runtime::Millis kNoWake = runtime::Clock::kNever;

    // Virtual time `virtualNow` at wall time `wallNow`, running at `speed`
    // from then on.
    void start(runtime::Millis wallNow, runtime::Millis virtualNow, Speed speed = Speed::normal())
    {
        wallAnchor_ = wallNow;
        virtualAnchor_ = virtualNow;
        quarters_ = speed.quarters();
    }

    // The virtual time to advance to at `wallNow`, the clock reading
    // `virtualNow`. `plannedWake` is the wall time the driver last asked to be
    // woken at, or kNoWake when nothing was due; being woken later than that
    // by more than kMaxCatchUp is a stall. Never earlier than `virtualNow`.
    runtime::Millis targetAt(runtime::Millis wallNow, runtime::Millis virtualNow, runtime::Millis plannedWake)
    {
        if (plannedWake != kNoWake && wallNow - plannedWake > kMaxCatchUp)
            wallAnchor_ += wallNow - plannedWake - kMaxCatchUp;
        const runtime::Millis run = wallNow - wallAnchor_;
        if (run <= 0)
            return virtualNow;
        const runtime::Millis target = virtualAnchor_ + run * quarters_ / 4;
        return target > virtualNow ? target : virtualNow;
    }

    // The first wall time at which the virtual clock reaches `virtualTime`;
    // kNoWake for kNever, or a time too far off to count.
    runtime::Millis wallTimeOf(runtime::Millis virtualTime) const
    {
        // Beyond this, a wake-up is millennia away: none is asked for.
        constexpr runtime::Millis kTooFar = runtime::Millis{1} << 56;
        if (virtualTime == runtime::Clock::kNever)
            return kNoWake;
        const runtime::Millis ahead = virtualTime - virtualAnchor_;
        if (ahead > kTooFar)
            return kNoWake;
        return wallAnchor_ + (ahead <= 0 ? ahead : (ahead * 4 + quarters_ - 1) / quarters_);
    }

private:
    runtime::Millis wallAnchor_ = 0;
    runtime::Millis virtualAnchor_ = 0;
    int quarters_ = Speed::normal().quarters();
};

}  // namespace ostravel::frontend
