#pragma once

#include "frontend/DriverPorts.h"
#include "frontend/TimedInput.h"
#include "frontend/WallPacing.h"
#include "runtime/Program.h"

#include <cstdint>
#include <functional>
#include <memory>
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
//
// A timed input (a replay, the demo) has its lines played at their own
// virtual milliseconds, in between the ticks. The player's first click takes
// over from it.
class FrameDriver {
public:
    // How often it wakes while every window is covered or minimised.
    static constexpr runtime::Millis kOutOfViewPeriod = 100;
    static constexpr runtime::Millis kDefaultFramePeriod = 17;  // 60 frames a second
    // Thinking runs in slices this long (wall ms), short enough to leave the
    // event loop and the next frame their time.
    static constexpr runtime::Millis kThinkingSlice = 4;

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

    // Lines to play at set times; nullptr for none.
    void setInput(std::unique_ptr<TimedInput> input);
    TimedInput* input() const { return input_.get(); }

    // Told of every click just before it reaches the program, the clock at
    // its millisecond: the player's, or a timed input's (`scripted`).
    std::function<void(runtime::Window&, runtime::Button&, bool scripted)> beforeClick;
    // Ends the program from outside, as closing a window does: the front end's
    // way, which lets a recording settle first. Timed inputs end through it.
    std::function<void()> endProgram;

    // For timed inputs: a click of theirs is about to reach the program.
    void scriptedClickComing(runtime::Window& window, runtime::Button& button);
    // For timed inputs: end the program.
    void endFromOutside();

    // Whether the timed input has thinking to do; the front end then calls
    // think() once the frame is on the screen, so that thinking never holds
    // a frame up. `budget` is how long one slice may take. think() is true
    // when there is thinking left and the next wake is further off than
    // another slice: the front end then thinks again once its event loop has
    // had a turn.
    bool wantsToThink() const { return input_ != nullptr && input_->wantsToThink(); }
    bool think(runtime::Millis budget = kThinkingSlice);

    runtime::Millis wallNow() const { return clock_.now(); }
    // The wall time at which the virtual clock reaches `virtualTime`.
    runtime::Millis wallTimeOf(runtime::Millis virtualTime) const { return pacing_.wallTimeOf(virtualTime); }
    // The wall time it has asked to be woken at, if any.
    std::optional<runtime::Millis> plannedWake() const;
    // Wake-ups so far, for measuring.
    std::uint64_t wakes() const { return wakes_; }

private:
    runtime::Millis targetNow();
    void playInputThrough(runtime::Millis t);
    void arm();

    runtime::Program& program_;
    const WallClock& clock_;
    WakeTimer& timer_;
    std::function<void()> onAdvanced_;
    runtime::Program::ListenerId endedListener_ = 0;
    WallPacing pacing_;
    runtime::Millis framePeriod_ = kDefaultFramePeriod;
    bool inView_ = true;
    runtime::Millis planned_ = WallPacing::kNoWake;
    runtime::Millis lastWake_ = 0;
    bool wokenBefore_ = false;
    std::unique_ptr<TimedInput> input_;
    std::uint64_t wakes_ = 0;
};

}  // namespace ostravel::frontend
