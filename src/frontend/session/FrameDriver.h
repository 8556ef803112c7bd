#pragma once

#include "frontend/session/DriverPorts.h"
#include "frontend/session/Speed.h"
#include "frontend/session/TimedInput.h"
#include "frontend/session/WallPacing.h"
#include "runtime/Program.h"
#include "sim/Script.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>

namespace ostravel::frontend {

// Runs a program's virtual clock in real time for a front end that shows it:
// the one owner of the clock while it is shown. A player sees the game only
// at display frames, so the driver wakes at most once a frame (and at each
// click): it advances the virtual clock to the wall clock's now, delivering
// every tick due by then at its own virtual millisecond, and lets the front
// end show the result. It sleeps until the next tick is due when that is
// later than the next frame, does not wake at all while nothing is due or
// while paused, and wakes only a few times a second while nothing of the game
// can be seen, without losing any time. Virtual time runs at a speed, from a
// quarter to four times wall time; the game is the same at every speed.
//
// A timed input (a replay, the demo) says what its next line is and when it
// falls; the driver advances the clock to that millisecond, tells its
// listener, and plays the line there, in between the ticks. The player's
// first click takes over from it.
//
// Every call that changes what is played (a wake, a click, a pause, a speed,
// a step, a change from outside) is a step with one order: drain the queued
// requests, play the due lines and ticks (on a wake), then tell the listener
// once (Listener::stepped). A request made while a step plays or tells (from
// a view's sync, a line's listener, an input's wake request) is queued and
// applied at the next drain point, in a step that follows at once: nothing
// re-enters the driver. A request made while the drain applies another (a
// seek that pauses) is part of that drain and applies at once.
class FrameDriver {
public:
    // How often it wakes while every window is covered or minimised.
    static constexpr runtime::Millis kOutOfViewPeriod = 100;
    static constexpr runtime::Millis kDefaultFramePeriod = 17;  // 60 frames a second
    // Thinking runs in slices this long (wall ms), short enough to leave the
    // event loop and the next frame their time.
    static constexpr runtime::Millis kThinkingSlice = 4;

    // Hears what the driver does, as it does it: the session.
    class Listener {
    public:
        // A click is about to reach the program, the clock at its
        // millisecond: the player's, or a timed input's (`scripted`).
        virtual void clickComing(runtime::Window& window, runtime::Button& button, bool scripted) = 0;
        // A timed input's line has taken effect; `again` when it was played
        // before (a seek went back over it).
        virtual void linePlayed(const sim::ScriptEvent& line, bool again) = 0;
        // A timed input's end line: the program is to end from outside, as
        // closing a window does, which lets a recording settle first.
        virtual void endLine() = 0;
        // Once at the end of every step: the front end shows the model then.
        // `restored` when the step set the program from outside (a seek).
        virtual void stepped(bool restored) = 0;
        // After spare-time thinking, which changes nothing shown.
        virtual void thought() {}

    protected:
        ~Listener() = default;
    };

    // `listener` may be null: lines are played all the same, and an end
    // line ends the program.
    FrameDriver(runtime::Program& program, const WallClock& clock, WakeTimer& timer, Listener* listener);
    ~FrameDriver();
    FrameDriver(const FrameDriver&) = delete;
    FrameDriver& operator=(const FrameDriver&) = delete;

    // The display's frame, in milliseconds.
    void setFramePeriod(runtime::Millis period);
    runtime::Millis framePeriod() const { return framePeriod_; }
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
    // The input's call, through its wake request: it has more to say.
    void inputReady();

    // The pace of virtual time. A change runs the clock to the wall clock's
    // now first, at the pace before. Paused, virtual time stands still and
    // the driver does not wake; clicks still reach the program.
    void setSpeed(Speed speed);
    Speed speed() const { return speed_; }
    void setPaused(bool paused);
    bool paused() const { return paused_; }
    // From inside a change: virtual time stands while a seek is worked out,
    // as when paused, the pause asked for left as it was.
    void holdClock(bool hold);

    // Plays the lines and ticks through `virtualTime` at once and has the
    // front end show the result: a step while paused.
    void stepTo(runtime::Millis virtualTime);
    // A change of the program from outside (a seek), made at a drain point;
    // the listener is told of it once, as a restore.
    void change(std::function<void()> change);
    // From inside a change: the program's clock was set from outside, and
    // virtual time runs on from its reading now.
    void restartFromProgram();

    // Whether the timed input has thinking to do; the front end then calls
    // think() once the frame is on the screen, so that thinking never holds
    // a frame up. `budget` is how long one slice may take. think() is true
    // when there is thinking left and the next wake is further off than
    // another slice: the front end then thinks again once its event loop has
    // had a turn.
    bool wantsToThink() const { return input_ != nullptr && input_->wantsToThink(); }
    bool think(runtime::Millis budget = kThinkingSlice);

    const WallClock& wallClock() const { return clock_; }
    runtime::Millis wallNow() const { return clock_.now(); }
    // The wall time at which the virtual clock reaches `virtualTime`.
    runtime::Millis wallTimeOf(runtime::Millis virtualTime) const { return pacing_.wallTimeOf(virtualTime); }
    // The wall time it has asked to be woken at, if any.
    std::optional<runtime::Millis> plannedWake() const;
    // Wake-ups so far, for measuring.
    std::uint64_t wakes() const { return wakes_; }

private:
    struct Request {
        enum class Kind : std::uint8_t { Click, Pause, Speed, StepTo, Change, InputReady };
        Kind kind = Kind::Click;
        runtime::Window* window = nullptr;
        runtime::Button* button = nullptr;
        bool paused = false;
        Speed speed = Speed::normal();
        runtime::Millis to = 0;
        std::function<void()> change{};
    };
    enum class Phase : std::uint8_t { Idle, Draining, Playing, Telling, Thinking };
    class ListenerHears;

    void request(Request request);
    void runSteps(bool woken);
    void apply(Request& request);
    void applyClick(runtime::Window& window, runtime::Button& button);
    void applyPaused(bool paused);
    void applySpeed(Speed speed);
    void applyStepTo(runtime::Millis virtualTime);
    void applyInputReady();
    // Virtual time stands: paused, or held.
    bool stands() const { return paused_ || clockHeld_; }
    bool running() const { return started_ && !stands(); }
    runtime::Millis targetNow();
    runtime::Millis playInputThrough(runtime::Millis t);
    void playLine(const NextLine& next);
    void advanceToNow();
    void repace();
    void arm();

    runtime::Program& program_;
    const WallClock& clock_;
    WakeTimer& timer_;
    Listener* listener_;
    runtime::Program::ListenerId endedListener_ = 0;
    WallPacing pacing_;
    runtime::Millis framePeriod_ = kDefaultFramePeriod;
    runtime::Millis planned_ = WallPacing::kNoWake;
    runtime::Millis lastWake_ = 0;
    std::uint64_t wakes_ = 0;
    std::unique_ptr<TimedInput> input_;
    std::deque<Request> queue_;
    Speed speed_ = Speed::normal();
    Phase phase_ = Phase::Idle;
    bool paused_ = false;
    bool clockHeld_ = false;
    bool started_ = false;
    bool inView_ = true;
    bool wokenBefore_ = false;
    // The input could not say what comes next: the clock waits for it.
    bool held_ = false;
    bool restored_ = false;  // this step changed the program from outside
};

}  // namespace ostravel::frontend
