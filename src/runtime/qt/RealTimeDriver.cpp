/*
 * Drives the program's virtual clock from a wall clock with one single-shot timer. start() fixes
 * the pacing offset; wake() and click() advance the program to the paced target and notify; arm()
 * reschedules the timer for the next due tick, or stops it when nothing is due or the program has
 * ended.
 */
#include "runtime/qt/RealTimeDriver.h"

#include <algorithm>
#include <climits>

namespace ostravel::gui {

RealTimeDriver::RealTimeDriver(runtime::Program& program, WallClock wallClock, std::function<void()> onAdvanced)
    : program_(program), wallClock_(std::move(wallClock)), onAdvanced_(std::move(onAdvanced))
{
    if (!wallClock_) {
        elapsed_.start();
        // Without a supplied clock, wall time is milliseconds since construction, read from a
        // QElapsedTimer held here.
        wallClock_ = [this] { return static_cast<runtime::Millis>(elapsed_.elapsed()); };
    }
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { wake(); });
}

void RealTimeDriver::start()
{
    pacing_.start(wallClock_(), program_.now());
    arm();
}

void RealTimeDriver::click(runtime::Window& window, runtime::Button& button)
{
    if (program_.ended())
        return;
    // advanceUpTo leaves the ticks at the target millisecond undelivered, so the click lands
    // before them. They then run on the next wake, which arm() sets at a delay of 0 because their
    // wall time is already reached.
    program_.advanceUpTo(pacing_.targetAt(wallClock_(), program_.now()));
    program_.click(window, button);
    if (onAdvanced_)
        onAdvanced_();
    arm();
}

void RealTimeDriver::wake()
{
    if (!program_.ended()) {
        program_.advanceTo(pacing_.targetAt(wallClock_(), program_.now()));
        if (onAdvanced_)
            onAdvanced_();
    }
    arm();
}

void RealTimeDriver::arm()
{
    const runtime::Millis due = program_.nextDue();
    if (program_.ended() || due == runtime::Clock::kNever) {
        timer_.stop();
        return;
    }
    // The delay is clamped: an overdue tick gets 0, and a far one is capped at INT_MAX to fit
    // QTimer's int interval.
    const runtime::Millis delay = std::clamp<runtime::Millis>(pacing_.wallTimeOf(due) - wallClock_(), 0, INT_MAX);
    timer_.start(static_cast<int>(delay));
}

std::optional<runtime::Millis> RealTimeDriver::pendingWake() const
{
    if (!timer_.isActive())
        return std::nullopt;
    return timer_.interval();
}

}  // namespace ostravel::gui
