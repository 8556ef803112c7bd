/*
 * Backs the driver's clock and wake timer with the browser: time from the page's high-resolution
 * clock, and wake-ups handed to the page as delays from now.
 */
#include "web/BrowserPorts.h"

#include "web/Dom.h"

#include <emscripten/emscripten.h>

#include <cmath>

namespace ostravel::web {

runtime::Millis BrowserWallClock::now() const
{
    // Floored, so a millisecond counts only once it has fully passed.
    return static_cast<runtime::Millis>(std::floor(emscripten_get_now()));
}

void FrameWakeTimer::wakeAt(runtime::Millis wallTime)
{
    ostravel_dom_wake_in(static_cast<double>(wallTime - clock_.now()), static_cast<double>(framePeriod_));
}

void FrameWakeTimer::cancel()
{
    ostravel_dom_cancel_wake();
}

}  // namespace ostravel::web
