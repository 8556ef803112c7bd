#include "frontend/session/FrameDriver.h"

#include "sim/ScriptPlayer.h"

#include <algorithm>

namespace ostravel::frontend {

// While the listener hears of a line or a click, the step is playing, not
// draining: what it asks for then waits for the next drain point.
class FrameDriver::ListenerHears {
public:
    explicit ListenerHears(Phase& phase) : phase_(phase), was_(phase) { phase_ = Phase::Playing; }
    ~ListenerHears() { phase_ = was_; }
    ListenerHears(const ListenerHears&) = delete;
    ListenerHears& operator=(const ListenerHears&) = delete;

private:
    Phase& phase_;
    Phase was_;
};

FrameDriver::FrameDriver(runtime::Program& program, const WallClock& clock, WakeTimer& timer, Listener* listener)
    : program_(program), clock_(clock), timer_(timer), listener_(listener)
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
    started_ = true;
    repace();
    arm();
}

void FrameDriver::repace()
{
    pacing_.start(clock_.now(), program_.now(), speed_);
    planned_ = WallPacing::kNoWake;
}

void FrameDriver::setInput(std::unique_ptr<TimedInput> input)
{
    input_ = std::move(input);
    held_ = false;
    if (input_ != nullptr)
        input_->setWakeRequest([this] { inputReady(); });
    if (wokenBefore_ || planned_ != WallPacing::kNoWake || input_ != nullptr)
        arm();
}

void FrameDriver::inputReady()
{
    // Not a step: it plays nothing, and only changes when the driver wakes.
    if (phase_ == Phase::Idle || phase_ == Phase::Draining)
        applyInputReady();
    else
        queue_.push_back({.kind = Request::Kind::InputReady});
}

void FrameDriver::click(runtime::Window& window, runtime::Button& button)
{
    request({.kind = Request::Kind::Click, .window = &window, .button = &button});
}

void FrameDriver::setSpeed(Speed speed)
{
    request({.kind = Request::Kind::Speed, .speed = speed});
}

void FrameDriver::setPaused(bool paused)
{
    request({.kind = Request::Kind::Pause, .paused = paused});
}

void FrameDriver::stepTo(runtime::Millis virtualTime)
{
    request({.kind = Request::Kind::StepTo, .to = virtualTime});
}

void FrameDriver::change(std::function<void()> change)
{
    request({.kind = Request::Kind::Change, .change = std::move(change)});
}

void FrameDriver::wake()
{
    // The step under way arms the timer again when it is done.
    if (phase_ != Phase::Idle)
        return;
    ++wakes_;
    lastWake_ = clock_.now();
    wokenBefore_ = true;
    runSteps(true);
}

// Applied at once inside a drain, as part of the request being applied;
// queued while a step plays or tells; a step of its own otherwise.
void FrameDriver::request(Request request)
{
    if (phase_ == Phase::Draining) {
        apply(request);
        return;
    }
    queue_.push_back(std::move(request));
    if (phase_ == Phase::Idle)
        runSteps(false);
}

void FrameDriver::runSteps(bool woken)
{
    do {
        const bool endedBefore = program_.ended();
        restored_ = false;
        phase_ = Phase::Draining;
        while (!queue_.empty()) {
            Request next = std::move(queue_.front());
            queue_.pop_front();
            apply(next);
        }
        if (woken && !program_.ended()) {
            phase_ = Phase::Playing;
            // Paused, a wake only shows the model again (a press let go).
            if (!stands())
                program_.advanceTo(playInputThrough(targetNow()));
        }
        phase_ = Phase::Telling;
        // Before start() nothing is shown yet: the first sync comes then.
        if (listener_ != nullptr && started_ && !endedBefore)
            listener_->stepped(restored_);
        if (woken)
            arm();
        woken = false;
    } while (!queue_.empty());
    phase_ = Phase::Idle;
}

void FrameDriver::apply(Request& request)
{
    switch (request.kind) {
    case Request::Kind::Click:
        applyClick(*request.window, *request.button);
        break;
    case Request::Kind::Pause:
        applyPaused(request.paused);
        break;
    case Request::Kind::Speed:
        applySpeed(request.speed);
        break;
    case Request::Kind::StepTo:
        applyStepTo(request.to);
        break;
    case Request::Kind::Change:
        if (request.change)
            request.change();
        break;
    case Request::Kind::InputReady:
        applyInputReady();
        break;
    }
}

void FrameDriver::applyInputReady()
{
    if (held_) {
        // The clock stood waiting: it runs on from where it stood.
        held_ = false;
        if (running())
            repace();
    }
    if (started_)
        arm();
}

void FrameDriver::applySpeed(Speed speed)
{
    if (speed == speed_)
        return;
    advanceToNow();
    speed_ = speed;
    if (running()) {
        repace();
        arm();
    }
}

void FrameDriver::applyPaused(bool paused)
{
    if (paused == paused_)
        return;
    if (paused)
        advanceToNow();
    paused_ = paused;
    if (!started_)
        return;
    if (!stands())
        repace();
    arm();
}

void FrameDriver::holdClock(bool hold)
{
    if (hold == clockHeld_)
        return;
    clockHeld_ = hold;
    if (!started_)
        return;
    if (!stands())
        repace();
    arm();
}

// Brings the clock to the wall clock's now at the running pace, before that
// pace changes.
void FrameDriver::advanceToNow()
{
    if (!running() || program_.ended())
        return;
    program_.advanceTo(playInputThrough(targetNow()));
}

void FrameDriver::applyStepTo(runtime::Millis virtualTime)
{
    if (program_.ended())
        return;
    program_.advanceTo(playInputThrough(virtualTime));
    if (running())
        repace();
    arm();
}

void FrameDriver::restartFromProgram()
{
    restored_ = true;
    held_ = false;
    if (running())
        repace();
    arm();
}

runtime::Millis FrameDriver::targetNow()
{
    if (stands())
        return program_.now();
    const runtime::Millis target = pacing_.targetAt(clock_.now(), program_.now(), planned_);
    planned_ = WallPacing::kNoWake;  // a stall is counted once
    return target;
}

// Plays the timed input's lines due at or before `t`, each at its own
// millisecond, and returns how far the clock may go: `t`, or just before a
// line the input cannot say yet. The frames never run the clock past a line
// still to play.
runtime::Millis FrameDriver::playInputThrough(runtime::Millis t)
{
    while (input_ != nullptr && !program_.ended()) {
        const NextLine next = input_->next();
        if (next.kind == NextLine::Kind::Over || next.line.time > t)
            return t;
        if (next.kind == NextLine::Kind::NotYet) {
            if (input_->settle())
                continue;
            held_ = true;
            return std::min(t, std::max(next.line.time - 1, program_.deliveredThrough()));
        }
        playLine(next);
        if (input_ != nullptr)
            input_->pop();
    }
    return t;
}

// The line played, the listener told of a click before it lands and of the
// line once it has.
void FrameDriver::playLine(const NextLine& next)
{
    const sim::ScriptEvent& line = next.line;
    const ListenerHears hears(phase_);
    const sim::BeforeClick tell = [this](runtime::Window& window, runtime::Button& button) {
        if (listener_ != nullptr)
            listener_->clickComing(window, button, true);
    };
    if (sim::playLine(program_, line, tell).end) {
        if (listener_ != nullptr)
            listener_->endLine();
        else
            program_.end();
        return;
    }
    if (listener_ != nullptr)
        listener_->linePlayed(line, next.playedBefore);
}

void FrameDriver::applyClick(runtime::Window& window, runtime::Button& button)
{
    if (program_.ended())
        return;
    const runtime::Millis at = std::max(targetNow(), program_.deliveredThrough() + 1);
    playInputThrough(at - 1);
    input_.reset();  // the player takes over
    held_ = false;
    program_.advanceUpTo(at);
    if (listener_ != nullptr) {
        const ListenerHears hears(phase_);
        listener_->clickComing(window, button, false);
    }
    program_.click(window, button);
    arm();
}

bool FrameDriver::think(runtime::Millis budget)
{
    if (phase_ != Phase::Idle || input_ == nullptr || program_.ended())
        return false;
    phase_ = Phase::Thinking;
    input_->think(clock_, clock_.now() + budget);
    if (listener_ != nullptr)
        listener_->thought();
    phase_ = Phase::Idle;
    // What was asked for while thinking.
    if (!queue_.empty())
        runSteps(false);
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
    runtime::Millis due = runtime::Clock::kNever;
    if (!program_.ended() && !stands() && !held_) {
        due = program_.nextDue();
        if (input_ != nullptr) {
            // A line, or the millisecond by which the input must settle.
            const NextLine next = input_->next();
            if (next.kind != NextLine::Kind::Over)
                due = std::min(due, next.line.time);
        }
    }
    runtime::Millis at = pacing_.wallTimeOf(due);
    if (at == WallPacing::kNoWake) {
        planned_ = WallPacing::kNoWake;
        timer_.cancel();
        return;
    }
    if (wokenBefore_)
        at = std::max(at, lastWake_ + (inView_ ? framePeriod_ : kOutOfViewPeriod));
    planned_ = at;
    timer_.wakeAt(at);
}

}  // namespace ostravel::frontend
