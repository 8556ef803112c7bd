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
    // A tick handler as a plain function of a target: one indirect call a tick.
    using Handler = void (*)(void* target);

    Timer(std::string name, Millis interval, bool enabledAtStart, int priority, Handler handler, void* target)
        : name_(std::move(name)), priority_(priority), handler_(handler), target_(target)
    {
        state_.interval = interval;
        state_.enabledAtStart = enabledAtStart;
    }
    Timer(std::string name, Millis interval, bool enabledAtStart, int priority, std::function<void()> onTick)
        : Timer(std::move(name), interval, enabledAtStart, priority, &callFunction, nullptr)
    {
        onTick_ = std::move(onTick);
        target_ = &onTick_;
    }
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    const std::string& name() const { return name_; }
    int priority() const { return priority_; }
    bool enabledAtStart() const { return state_.enabledAtStart; }

    bool enabled() const { return state_.phase != Phase::Off; }
    Millis interval() const { return state_.interval; }

    // Switching an enabled timer on leaves its countdown alone; switching a
    // disabled one on starts a fresh countdown. Switching off cancels any tick.
    void setEnabled(bool on)
    {
        if (!on) {
            state_.phase = Phase::Off;
            return;
        }
        if (state_.phase == Phase::Off)
            switchOn();
    }
    void on() { setEnabled(true); }
    void off() { setEnabled(false); }

    // A new Interval counts from the next tick on; it never disturbs a
    // countdown in progress. A timer waiting on Interval 0 starts counting now.
    void setInterval(Millis ms)
    {
        state_.interval = ms < 0 ? 0 : ms;
        if (state_.phase == Phase::Waiting && state_.interval > 0)
            startCountdown();
    }

private:
    enum class Phase : std::uint8_t {
        Off,       // disabled
        Counting,  // enabled, next tick at due
        Waiting,   // enabled, but Interval 0: no tick until a non-zero Interval is set
        Ticking,   // its tick handler is running
    };

public:
    // Everything about the timer that changes while the program runs; a
    // snapshot saves and restores it as one value. Its only storage.
    struct State {
        Millis interval = 0;
        Millis due = 0;
        Phase phase = Phase::Off;
        bool enabledAtStart = false;

        friend bool operator==(const State&, const State&) = default;
    };
    const State& state() const { return state_; }

private:
    friend class Clock;
    friend class Program;  // restores the timer's state

    // The referee switches a dozen timers on every tick, on the last level every
    // millisecond, so these stay inline.
    void startCountdown()
    {
        if (state_.interval > 0) {
            state_.phase = Phase::Counting;
            state_.due = clock_->now() + state_.interval;
            clock_->noteDue(state_.due);
        } else {
            state_.phase = Phase::Waiting;
        }
    }
    void switchOn()
    {
        if (clock_ == nullptr) {
            // Not yet on a clock: the window is being built. Remember the flag.
            state_.enabledAtStart = true;
            return;
        }
        startCountdown();
    }

    static void callFunction(void* onTick)
    {
        if (const auto& function = *static_cast<std::function<void()>*>(onTick))
            function();
    }

    std::string name_;
    int priority_;
    Handler handler_;
    void* target_;
    std::function<void()> onTick_;  // the handler's target when given as a function
    State state_;
    Clock* clock_ = nullptr;  // set once the timer's window is created
};

}  // namespace ostravel::runtime
