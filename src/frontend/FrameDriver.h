#pragma once

#include "frontend/DriverPorts.h"
#include "frontend/WallPacing.h"
#include "runtime/Program.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace ostravel::frontend {

// Runs a program's virtual clock in real time for a front end that shows it.
// A player sees the game only at display frames, so the driver wakes at most
// once a frame (and at each click): it advances the virtual clock to the wall
// clock's now, delivering every tick due by then at its own virtual
// millisecond, and lets the front end show the result. It sleeps until the
// next tick is due when that is later than the next frame, does not wake at
// all while nothing is due, and wakes only a few times a second while nothing
// of the game can be seen, without losing any time.
class FrameDriver {
public:
    // How often it wakes while every window is covered or minimised.
    static constexpr runtime::Millis kOutOfViewPeriod = 100;
    static constexpr runtime::Millis kDefaultFramePeriod = 17;  // 60 frames a second

    // `onAdvanced` is called after every step that may have changed the model:
    // the front end shows the model then.
    FrameDriver(runtime::Program& program, const WallClock& clock, WakeTimer& timer, std::function<void()> onAdvanced);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // The display's frame, in milliseconds.
    void setFramePeriod(runtime::Millis period);
    // False while nothing of the game can be seen.
    void setInView(bool inView);

    // Virtual time starts running from its current reading.
    void start();

    // The wake timer calls this.
    void wake();

    // A click happens now: ticks due before its millisecond run first, then
    // the click, before the ticks of its own millisecond. A millisecond whose
    // ticks a frame has already delivered is over: the click takes the next.
    void click(runtime::Window& window, runtime::Button& button);

    runtime::Millis wallNow() const { return clock_.now(); }
    // The wall time at which the virtual clock reaches `virtualTime`.
    runtime::Millis wallTimeOf(runtime::Millis virtualTime) const { return pacing_.wallTimeOf(virtualTime); }
    // The wall time it has asked to be woken at, if any.
    std::optional<runtime::Millis> plannedWake() const;
    // Wake-ups so far, for measuring.
    std::uint64_t wakes() const { return wakes_; }

private:
    runtime::Millis targetNow();
    void arm();

    runtime::Program& program_;
    const WallClock& clock_;
    WakeTimer& timer_;
    std::function<void()> onAdvanced_;
    std::function<void()> previousOnEnded_;
    WallPacing pacing_;
    runtime::Millis framePeriod_ = kDefaultFramePeriod;
    bool inView_ = true;
    runtime::Millis planned_ = WallPacing::kNoWake;
    runtime::Millis lastWake_ = 0;
    bool wokenBefore_ = false;
    runtime::Millis deliveredThrough_ = -1;  // every tick due up to here has run
    std::uint64_t wakes_ = 0;
};

}  // namespace ostravel::frontend
