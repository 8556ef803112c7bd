#pragma once

#include "runtime/Clock.h"
#include "runtime/Units.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ostravel::runtime {

// A periodic timer on the virtual clock. While enabled with a non-zero
// Interval it ticks every Interval milliseconds, the first tick Interval
// milliseconds after it was switched on.
//
// Timers that fall due in the same millisecond run window by window in
// creation order and, within a window, by ascending priority.
class Timer {
public:
    Timer(std::string name, Millis interval, bool enabledAtStart, int priority, std::function<void()> onTick)
        : name_(std::move(name)), interval_(interval), enabledAtStart_(enabledAtStart), priority_(priority),
          onTick_(std::move(onTick))
    {
    }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    int priority() const { return priority_; }
    bool enabledAtStart() const { return enabledAtStart_; }

    bool enabled() const { return phase_ != Phase::Off; }
    Millis interval() const { return interval_; }

    // Switching an enabled timer on leaves its countdown alone; switching a
    // disabled one on starts a fresh countdown. Switching off cancels any tick.
    void setEnabled(bool on)
    {
        if (!on) {
            phase_ = Phase::Off;
            return;
        }
        if (phase_ == Phase::Off)
            switchOn();
    }
    void on() { setEnabled(true); }
    void off() { setEnabled(false); }

    // A new Interval counts from the next tick on; it never disturbs a
    // countdown in progress. A timer waiting on Interval 0 starts counting now.
    void setInterval(Millis ms)
    {
        interval_ = ms < 0 ? 0 : ms;
        if (phase_ == Phase::Waiting && interval_ > 0)
            startCountdown();
    }

private:
    friend class Clock;
    friend class Program;  // saves and restores the timer's state

    enum class Phase : std::uint8_t {
        Off,       // disabled
        Counting,  // enabled, next tick at due_
        Waiting,   // enabled, but Interval 0: no tick until a non-zero Interval is set
        Ticking,   // its tick handler is running
    };

    // The referee switches a dozen timers on every tick, on the last level every
    // millisecond, so these stay inline.
    void startCountdown()
    {
        if (interval_ > 0) {
            phase_ = Phase::Counting;
            due_ = clock_->now() + interval_;
            clock_->noteDue(due_);
        } else {
            phase_ = Phase::Waiting;
        }
    }
    void switchOn();

    std::string name_;
    Millis interval_;
    bool enabledAtStart_;
    int priority_;
    std::function<void()> onTick_;

    Phase phase_ = Phase::Off;
    Millis due_ = 0;
    Clock* clock_ = nullptr;  // set once the timer's window is created
};

}  // namespace ostravel::runtime
