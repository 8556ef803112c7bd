#pragma once

#include "runtime/Units.h"

#include <limits>
#include <vector>

namespace ostravel::runtime {

class Timer;

// The virtual millisecond clock and its timers. Time moves only when
// advanceTo() is called; every tick due up to that time is delivered, one
// handler at a time, in a fixed order. Nothing here depends on the wall clock,
// so a run is a pure function of the calls made on it.
class Clock {
public:
    static constexpr Millis kNever = std::numeric_limits<Millis>::max();

    // Told of every tick just before its handler runs, with the millisecond it
    // was due. For measuring only: the game itself never sets one.
    class TickObserver {
    public:
        virtual void ticked(const Timer& timer, Millis due) = 0;

    protected:
        ~TickObserver() = default;
    };

    Millis now() const { return now_; }

    // Takes a newly created window's timers (already in priority order) and
    // switches on those that start enabled. They tick after every timer
    // adopted earlier that falls due in the same millisecond.
    void adopt(const std::vector<Timer*>& timers);

    // Delivers every tick due at or before `until`, then sets the time to it.
    // Stops at once, mid-millisecond, when `stop()` is called from a handler.
    void advanceTo(Millis until);
    // Delivers every tick due before `t` and sets the time to `t`, leaving the
    // ticks due at `t` itself for later: a click at `t` comes before them.
    void advanceUpTo(Millis t);

    // The earliest millisecond at which a tick may be due, or kNever. It may
    // be early (a timer switched off since), never late.
    Millis nextDue() const { return nextDue_; }

    // Every tick due at or before this millisecond has been delivered; those
    // of later ones have not. After advanceUpTo(t) it is t - 1, and a click
    // at now() still comes before the ticks of its millisecond.
    Millis deliveredThrough() const { return deliveredThrough_; }

    // nullptr removes it. Without one the delivery loop carries no check at all.
    void setTickObserver(TickObserver* observer) { observer_ = observer; }

    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }

    // Called by timers whose countdown has just been set.
    void noteDue(Millis due)
    {
        if (due < nextDue_)
            nextDue_ = due;
    }

private:
    friend class Program;  // saves and restores the clock's state

    template <bool Observed>
    void deliverTicksAt(Millis when);

    std::vector<Timer*> timers_;
    TickObserver* observer_ = nullptr;
    Millis now_ = 0;
    Millis nextDue_ = kNever;
    Millis deliveredThrough_ = -1;
    bool stopped_ = false;
};

}  // namespace ostravel::runtime
