#include "frontend/FrameDriver.h"

#include <algorithm>

namespace ostravel::frontend {

FrameDriver::FrameDriver(runtime::Program& program, const WallClock& clock, WakeTimer& timer,
                         std::function<void()> onAdvanced)
    : program_(program), clock_(clock), timer_(timer), onAdvanced_(std::move(onAdvanced))
{
    // An ended program never wakes the driver again.
    previousOnEnded_ = program_.onEnded;
    program_.onEnded = [this] {
        if (previousOnEnded_)
            previousOnEnded_();
        planned_ = WallPacing::kNoWake;
        timer_.cancel();
    };
}

FrameDriver::~FrameDriver()
{
    program_.onEnded = previousOnEnded_;
}

void FrameDriver::setFramePeriod(runtime::Millis period)
{
    framePeriod_ = std::max<runtime::Millis>(period, 1);
}

void FrameDriver::setInView(bool inView)
{
    if (inView == inView_)
        return;
    inView_ = inView;
    if (planned_ != WallPacing::kNoWake)
        arm();
}

void FrameDriver::start()
{
    pacing_.start(clock_.now(), program_.now());
    deliveredThrough_ = program_.now() - 1;
    arm();
}

runtime::Millis FrameDriver::targetNow()
{
    const runtime::Millis target = pacing_.targetAt(clock_.now(), program_.now(), planned_);
    planned_ = WallPacing::kNoWake;  // a stall is counted once
    return target;
}

void FrameDriver::wake()
{
    ++wakes_;
    lastWake_ = clock_.now();
    wokenBefore_ = true;
    if (!program_.ended()) {
        program_.advanceTo(targetNow());
        deliveredThrough_ = program_.now();
        if (onAdvanced_)
            onAdvanced_();
    }
    arm();
}

void FrameDriver::click(runtime::Window& window, runtime::Button& button)
{
    if (program_.ended())
        return;
    const runtime::Millis at = std::max(targetNow(), deliveredThrough_ + 1);
    program_.advanceUpTo(at);
    deliveredThrough_ = at - 1;
    program_.click(window, button);
    if (onAdvanced_)
        onAdvanced_();
    arm();
}

void FrameDriver::arm()
{
    const runtime::Millis due = program_.ended() ? runtime::Clock::kNever : program_.nextDue();
    if (due == runtime::Clock::kNever) {
        planned_ = WallPacing::kNoWake;
        timer_.cancel();
        return;
    }
    runtime::Millis at = pacing_.wallTimeOf(due);
    if (wokenBefore_)
        at = std::max(at, lastWake_ + (inView_ ? framePeriod_ : kOutOfViewPeriod));
    planned_ = at;
    timer_.wakeAt(at);
}

std::optional<runtime::Millis> FrameDriver::plannedWake() const
{
    if (planned_ == WallPacing::kNoWake)
        return std::nullopt;
    return planned_;
}

}  // namespace ostravel::frontend
