/*
 * A Qt single-shot precise timer wakes the driver: wakeAt turns a time on the wall clock into a
 * delay and starts it, and each start replaces the wake-up asked for before.
 */
#include "desktop/QtDriverPorts.h"

#include <algorithm>
#include <climits>

namespace ostravel::desktop {

QtWakeTimer::QtWakeTimer(const frontend::WallClock& clock, std::function<void()> onWake) : clock_(clock)
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(onWake));
}

void QtWakeTimer::wakeAt(runtime::Millis wallTime)
{
    // A past time gives 0, a timeout at the next turn of the event loop; QTimer takes an int,
    // hence the upper bound. At now 1000, wakeAt(1250) waits 250 ms.
    const runtime::Millis delay = std::clamp<runtime::Millis>(wallTime - clock_.now(), 0, INT_MAX);
    timer_.start(static_cast<int>(delay));
}

}  // namespace ostravel::desktop
