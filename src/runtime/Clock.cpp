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

void Clock::advanceUpTo(Millis t)
{
    advanceTo(t - 1);
    if (!stopped_ && t > now_)
        now_ = t;
}

// One pass over all timers in tick order: runs those due now and works out
// the next due time. A timer whose countdown changes behind the pass (one
// already passed, switched on again by a later handler) reports itself
// through noteDue(). Inline into advanceTo(), whose loop runs a pass a
// millisecond on the last level.
template <bool Observed>
[[gnu::always_inline]] inline void Clock::deliverTicksAt(Millis when)
{
    nextDue_ = kNever;
    Millis earliest = kNever;   // of the timers counting at their turn
    Millis restarted = kNever;  // of the countdowns restarted after a tick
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
        Timer::State& state = timer.state_;
        if (state.interval == 0) {
            state.phase = Timer::Phase::Waiting;
            continue;
        }
        state.phase = Timer::Phase::Ticking;
        if constexpr (Observed)
            observer_->ticked(timer, when);
        timer.handler_(timer.target_);
        if (stopped_) {
            noteDue(restarted);
            return;
        }
        if (state.phase == Timer::Phase::Ticking) {
            // Neither switched off nor restarted by its own handler: the
            // countdown starts again now. Noted with the rest below.
            if (state.interval > 0) {
                state.phase = Timer::Phase::Counting;
                state.due = when + state.interval;
                if (state.due < restarted)
                    restarted = state.due;
            } else {
                state.phase = Timer::Phase::Waiting;
            }
        } else if (state.phase == Timer::Phase::Counting && state.due < earliest) {
            earliest = state.due;
        }
    }
    noteDue(earliest < restarted ? earliest : restarted);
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

}  // namespace ostravel::runtime
