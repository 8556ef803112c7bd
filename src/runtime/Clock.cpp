#include "runtime/Clock.h"

#include "runtime/Timer.h"

namespace ostravel::runtime {

void Clock::adopt(const std::vector<Timer*>& timers)
{
    for (Timer* timer : timers) {
        timer->clock_ = this;
        timers_.push_back(timer);
        if (timer->state_.enabledAtStart)
            timer->startCountdown();
    }
}

void Clock::advanceTo(Millis until)
{
    // kNever is no due time: without the first test, advancing to kNever with
    // nothing due would deliver "ticks" at kNever for ever.
    while (!stopped_ && nextDue_ != kNever && nextDue_ <= until) {
        now_ = nextDue_;
        if (observer_ != nullptr)
            deliverTicksAt<true>(now_);
        else
            deliverTicksAt<false>(now_);
    }
    if (!stopped_ && until > now_)
        now_ = until;
    if (!stopped_ && until > deliveredThrough_)
        deliveredThrough_ = until;
}

void Clock::advanceUpTo(Millis t)
{
    advanceTo(t - 1);
    if (!stopped_ && t > now_)
        now_ = t;
}

// One pass over all timers in tick order: runs those due now and works out
// the next due time. A timer whose countdown changes behind the pass (one
// already passed, switched on again by a later handler) reports itself
// through noteDue().
template <bool Observed>
void Clock::deliverTicksAt(Millis when)
{
    nextDue_ = kNever;
    Millis earliest = kNever;
    std::size_t next = 0;
    for (;;) {
        // On to the next timer due now. No handler runs on the way, so the
        // list stays put; a handler may create a window, which appends timers.
        Timer* const* const first = timers_.data();
        Timer* const* const end = first + timers_.size();
        Timer* const* at = first + next;
        for (; at != end; ++at) {
            const Timer::State& state = (*at)->state_;
            if (state.phase != Timer::Phase::Counting)
                continue;
            if (state.due == when)
                break;
            if (state.due < earliest)
                earliest = state.due;
        }
        if (at == end)
            break;
        next = static_cast<std::size_t>(at - first) + 1;
        Timer& timer = **at;
        if (timer.state_.interval == 0) {
            timer.state_.phase = Timer::Phase::Waiting;
            continue;
        }
        timer.state_.phase = Timer::Phase::Ticking;
        if constexpr (Observed)
            observer_->ticked(timer, when);
        timer.handler_(timer.target_);
        if (stopped_)
            return;
        if (timer.state_.phase == Timer::Phase::Ticking) {
            // Neither switched off nor restarted by its own handler.
            timer.startCountdown();
        }
        if (timer.state_.phase == Timer::Phase::Counting && timer.state_.due < earliest)
            earliest = timer.state_.due;
    }
    noteDue(earliest);
}

}  // namespace ostravel::runtime
