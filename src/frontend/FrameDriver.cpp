#include "frontend/FrameDriver.h"

#include "sim/ScriptPlayer.h"

#include <algorithm>

namespace ostravel::frontend {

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
    if (held_) {
        // The clock stood waiting: it runs on from where it stood.
        held_ = false;
        if (started_ && !paused_)
            repace();
    }
    if (started_)
        arm();
}

void FrameDriver::setSpeed(Speed speed)
{
    if (speed == speed_)
        return;
    advanceToNow();
    speed_ = speed;
    if (started_ && !paused_) {
        repace();
        arm();
    }
}

void FrameDriver::setPaused(bool paused)
{
    if (paused == paused_)
        return;
    if (paused)
        advanceToNow();
    paused_ = paused;
    if (!started_)
        return;
    if (!paused_)
        repace();
    arm();
}

// Brings the clock to the wall clock's now at the running pace, before that
// pace changes.
void FrameDriver::advanceToNow()
{
    if (!started_ || paused_ || program_.ended())
        return;
    program_.advanceTo(playInputThrough(targetNow()));
    if (listener_ != nullptr)
        listener_->advanced();
}

void FrameDriver::stepTo(runtime::Millis virtualTime)
{
    if (program_.ended())
        return;
    program_.advanceTo(playInputThrough(virtualTime));
    if (listener_ != nullptr)
        listener_->advanced();
    if (started_ && !paused_)
        repace();
    arm();
}

void FrameDriver::restartFromProgram()
{
    held_ = false;
    if (started_ && !paused_)
        repace();
    arm();
}

runtime::Millis FrameDriver::targetNow()
{
    if (paused_)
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

// The clock to the line's millisecond, the listener told, the line played.
void FrameDriver::playLine(const NextLine& next)
{
    const sim::ScriptEvent& line = next.line;
    sim::advanceFor(program_, line);
    switch (line.kind) {
    case sim::ScriptEvent::Kind::Click:
        if (const auto target = sim::clickTarget(program_, line)) {
            if (listener_ != nullptr)
                listener_->clickComing(*target->window, *target->button, true);
            program_.click(*target->window, *target->button);
        }
        break;
    case sim::ScriptEvent::Kind::Dump:
        break;
    case sim::ScriptEvent::Kind::End:
        if (listener_ != nullptr)
            listener_->endLine();
        else
            program_.end();
        return;
    }
    if (listener_ != nullptr)
        listener_->linePlayed(line, next.playedBefore);
}

void FrameDriver::wake()
{
    ++wakes_;
    lastWake_ = clock_.now();
    wokenBefore_ = true;
    if (!program_.ended()) {
        // Paused, a wake only shows the model again (a press let go).
        if (!paused_)
            program_.advanceTo(playInputThrough(targetNow()));
        if (listener_ != nullptr)
            listener_->advanced();
    }
    arm();
}

void FrameDriver::click(runtime::Window& window, runtime::Button& button)
{
    if (program_.ended())
        return;
    const runtime::Millis at = std::max(targetNow(), program_.deliveredThrough() + 1);
    playInputThrough(at - 1);
    input_.reset();  // the player takes over
    held_ = false;
    program_.advanceUpTo(at);
    if (listener_ != nullptr)
        listener_->clickComing(window, button, false);
    program_.click(window, button);
    if (listener_ != nullptr)
        listener_->advanced();
    arm();
}

bool FrameDriver::think(runtime::Millis budget)
{
    if (input_ == nullptr || program_.ended())
        return false;
    input_->think(clock_, clock_.now() + budget);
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
    if (!program_.ended() && !paused_ && !held_) {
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
