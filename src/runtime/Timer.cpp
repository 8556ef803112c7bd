#include "runtime/Timer.h"

#include "runtime/Clock.h"

namespace ostravel::runtime {

void Timer::startCountdown()
{
    if (interval_ > 0) {
        phase_ = Phase::Counting;
        due_ = clock_->now() + interval_;
        clock_->noteDue(due_);
    } else {
        phase_ = Phase::Waiting;
    }
}

void Timer::setEnabled(bool on)
{
    if (!on) {
        phase_ = Phase::Off;
        return;
    }
    if (phase_ != Phase::Off)
        return;
    if (clock_ == nullptr) {
        // Not yet on a clock: the window is being built. Remember the flag.
        enabledAtStart_ = true;
        return;
    }
    startCountdown();
}

void Timer::setInterval(Millis ms)
{
    interval_ = ms < 0 ? 0 : ms;
    if (phase_ == Phase::Waiting && interval_ > 0)
        startCountdown();
}

}  // namespace ostravel::runtime
