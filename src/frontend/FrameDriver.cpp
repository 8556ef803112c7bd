#include "frontend/FrameDriver.h"

#include <algorithm>

namespace ostravel::frontend {

FrameDriver::FrameDriver(runtime::Program& program, const WallClock& clock, WakeTimer& timer,
                         std::function<void()> onAdvanced)
    : program_(program), clock_(clock), timer_(timer), onAdvanced_(std::move(onAdvanced))
{
    // An ended program never wakes the driver again.
    endedListener_ = program_.addEndedListener([this] {
        planned_ = WallPacing::kNoWake;
        timer_.cancel();
    });
}

FrameDriver::~FrameDriver()
{
    program_.removeEndedListener(endedListener_);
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
    arm();
}

void FrameDriver::setInput(std::unique_ptr<TimedInput> input)
{
    input_ = std::move(input);
    if (wokenBefore_ || planned_ != WallPacing::kNoWake || input_ != nullptr)
        arm();
}

runtime::Millis FrameDriver::targetNow()
{
    const runtime::Millis target = pacing_.targetAt(clock_.now(), program_.now(), planned_);
    planned_ = WallPacing::kNoWake;  // a stall is counted once
    return target;
}

// Plays the timed input's lines due at or before `t`, each at its own
// millisecond. The frames never run the clock past a line still to play.
void FrameDriver::playInputThrough(runtime::Millis t)
{
    while (input_ != nullptr && !program_.ended()) {
        const runtime::Millis at = input_->nextAt();
        if (at == runtime::Clock::kNever || at > t)
            return;
        input_->playNext(*this);
    }
}

void FrameDriver::wake()
{
    ++wakes_;
    lastWake_ = clock_.now();
    wokenBefore_ = true;
    if (!program_.ended()) {
        const runtime::Millis target = targetNow();
        playInputThrough(target);
        program_.advanceTo(target);
        if (onAdvanced_)
            onAdvanced_();
    }
    arm();
}

void FrameDriver::click(runtime::Window& window, runtime::Button& button)
{
    if (program_.ended())
        return;
    const runtime::Millis at = std::max(targetNow(), program_.deliveredThrough() + 1);
    playInputThrough(at - 1);
    input_.reset();  // the player takes over
    program_.advanceUpTo(at);
    if (beforeClick)
        beforeClick(window, button, false);
    program_.click(window, button);
    if (onAdvanced_)
        onAdvanced_();
    arm();
}

void FrameDriver::scriptedClickComing(runtime::Window& window, runtime::Button& button)
{
    if (beforeClick)
        beforeClick(window, button, true);
}

void FrameDriver::endFromOutside()
{
    if (endProgram)
        endProgram();
    else
        program_.end();
}

bool FrameDriver::think(runtime::Millis budget)
{
    if (input_ == nullptr || program_.ended())
        return false;
    input_->think(*this, clock_.now() + budget);
    return wantsToThink() && (planned_ == WallPacing::kNoWake || planned_ - clock_.now() > budget);
}

std::optional<runtime::Millis> FrameDriver::plannedWake() const
{
    if (planned_ == WallPacing::kNoWake)
        return std::nullopt;
    return planned_;
}

void FrameDriver::arm()
{
    runtime::Millis due = program_.ended() ? runtime::Clock::kNever : program_.nextDue();
    if (input_ != nullptr && !program_.ended())
        due = std::min(due, input_->nextAt());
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

}  // namespace ostravel::frontend
