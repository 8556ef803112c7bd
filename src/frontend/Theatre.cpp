#include "frontend/Theatre.h"

#include "frontend/DemoInput.h"
#include "frontend/ReplayInput.h"
#include "sim/DemoPilot.h"
#include "sim/GameVocabulary.h"
#include "sim/ScriptPlayer.h"

#include <algorithm>

namespace ostravel::frontend {

// The frame driver's input while a timeline drives the game: its lines from
// the theatre's place in them.
class Theatre::Cursor final : public TimedInput {
public:
    explicit Cursor(Theatre& theatre) : theatre_(theatre) {}

    NextLine next() override { return theatre_.nextLine(); }
    void pop() override { theatre_.linePassed(); }
    bool settle() override { return theatre_.settleSource(); }
    void think(const WallClock& clock, runtime::Millis until) override { theatre_.workAhead(clock, until); }
    bool wantsToThink() const override { return theatre_.wantsToWork(); }

private:
    Theatre& theatre_;
};

Theatre::Theatre(Session& session) : session_(session), program_(session.program_)
{
}

Theatre::~Theatre() = default;

void Theatre::openReplay(screens::Game& game, sim::ScriptEvents events, Session::Printer print)
{
    open(game, std::make_unique<ReplayInput>(std::move(events)), std::move(print));
}

void Theatre::openDemo(screens::Game& game, std::uint64_t seed, int firstLevel)
{
    open(game, std::make_unique<DemoInput>(seed, firstLevel, sim::kDemoChoosesAt), {});
}

void Theatre::open(screens::Game& game, std::unique_ptr<TimedInput> source, Session::Printer print)
{
    const bool printing = static_cast<bool>(print);
    session_.setOutput(game, std::move(print));
    timeline_ = std::make_unique<Timeline>(program_.save(), std::move(source));
    if (printing)
        timeline_->keepPrinted();
    timeline_->setWakeRequest([this] {
        if (following_)
            session_.driver().inputReady();
    });
    cursor_ = printedLines_ = recordedLines_ = 0;
    recordedClicks_ = session_.record_ != nullptr ? session_.record_->clickCount() : 0;
    furthest_ = program_.now();
    following_ = true;
    session_.driver().setInput(std::make_unique<Cursor>(*this));
    notify();
}

Theatre::State Theatre::state() const
{
    const FrameDriver& driver = session_.driver();
    State state;
    state.now = program_.now();
    state.speed = driver.speed();
    state.paused = driver.paused();
    state.length = std::max<runtime::Millis>(length(), 0);
    if (timeline_ != nullptr) {
        state.marks = timeline_->marks();
        state.workedOut = timeline_->simulatedThrough();
    }
    state.timeline = timeline_ != nullptr;
    state.replaying = following_;
    return state;
}

runtime::Millis Theatre::reached() const
{
    return following_ ? std::max(furthest_, program_.now()) : furthest_;
}

runtime::Millis Theatre::length() const
{
    if (timeline_ == nullptr)
        return program_.now();
    if (const auto end = timeline_->end())
        return *end - 1;
    return std::max(timeline_->knownThrough(), reached());
}

void Theatre::setSpeed(Speed speed)
{
    session_.driver().setSpeed(speed);
    notify();
}

void Theatre::pause()
{
    session_.driver().setPaused(true);
    notify();
}

void Theatre::play()
{
    session_.driver().setPaused(false);
    notify();
}

void Theatre::step(Step unit, bool backwards)
{
    if (program_.ended())
        return;
    FrameDriver& driver = session_.driver();
    driver.setPaused(true);
    // A frame at this speed: what playing would show next.
    const runtime::Millis size =
        unit == Step::Millisecond ? 1
                                  : std::max<runtime::Millis>(1, driver.framePeriod() * driver.speed().quarters() / 4);
    if (backwards && timeline_ != nullptr) {
        seek(program_.now() - size);
        return;
    }
    runtime::Millis to = backwards ? program_.now() : program_.now() + size;
    if (following_) {
        // Stepping never plays the end: it is found first, if it lies there.
        timeline_->simulateThrough(to);
        if (timeline_->end())
            to = std::min(to, length());
    }
    driver.stepTo(to);
    notify();
}

void Theatre::seek(runtime::Millis t)
{
    if (timeline_ == nullptr || program_.ended())
        return;
    furthest_ = reached();
    timeline_->simulateThrough(std::clamp<runtime::Millis>(t, 0, std::max<runtime::Millis>(length(), 0)));
    // Working ahead may have found the click that ends the script.
    if (length() < 0)
        return;
    t = std::clamp<runtime::Millis>(t, 0, length());
    const std::size_t target = timeline_->firstLineAfter(t);

    // The shown game's place on the timeline while the seek works: every line
    // before `next` played; none when the player has taken over.
    std::size_t next = following_ ? cursor_ : Timeline::kNoLine;
    // Plays the lines before `upTo` and the ticks through `through`, from the
    // game as it stands when that is on the way and no earlier than the
    // keyframe it would otherwise start from; both before line `from`, which
    // must be played. Only what was never printed prints.
    const auto playTo = [&](runtime::Millis through, std::size_t from, std::size_t upTo) {
        const Keyframes::Keyframe& keyframe = timeline_->keyframeFor(through, from);
        const runtime::Millis delivered = program_.deliveredThrough();
        if (next == Timeline::kNoLine || next > from || delivered > through || delivered < keyframe.at) {
            program_.restore(keyframe.snapshot);
            next = keyframe.nextLine;
        }
        for (; next < upTo; ++next) {
            const sim::ScriptEvent& line = timeline_->line(next).event;
            sim::advanceFor(program_, line);
            if (const auto clicked = sim::clickTarget(program_, line))
                program_.click(*clicked->window, *clicked->button);
            if (next >= printedLines_) {
                session_.print(line);
                printedLines_ = next + 1;
            }
        }
        program_.advanceTo(through);
    };
    // Each dump not printed yet prints the text the timeline kept, or is
    // played to be printed, from the keyframe before it at the furthest: a
    // seek over many of those costs a spacing each.
    for (std::size_t i = printedLines_; i < target; ++i) {
        const Timeline::Line& line = timeline_->line(i);
        if (line.event.kind != sim::ScriptEvent::Kind::Dump || i < printedLines_)
            continue;
        if (line.printed) {
            session_.print(*line.printed);
            printedLines_ = i + 1;
        } else {
            playTo(line.event.time, i, i + 1);
        }
    }
    playTo(t, target, target);

    printedLines_ = std::max(printedLines_, target);
    rewriteRecord(target);
    cursor_ = target;
    furthest_ = std::max(furthest_, t);
    if (!following_) {
        following_ = true;
        session_.driver().setInput(std::make_unique<Cursor>(*this));
    }
    session_.driver().restartFromProgram();
    session_.afterSeek();
    notify();
}

// The record holds the timeline's clicks before line `upTo`, and nothing
// after: the player's clicks after a takeover go too.
void Theatre::rewriteRecord(std::size_t upTo)
{
    sim::SessionRecord* record = session_.record_;
    if (record == nullptr)
        return;
    const std::size_t before = record->clickCount();
    std::size_t clicks = recordedClicks_;
    bool added = false;
    if (upTo <= recordedLines_) {
        for (std::size_t i = upTo; i < recordedLines_; ++i)
            clicks -= timeline_->line(i).reached ? 1 : 0;
        record->keepClicks(clicks);
    } else {
        record->keepClicks(clicks);
        const sim::ScriptVocabulary& names = sim::gameVocabulary();
        for (std::size_t i = recordedLines_; i < upTo; ++i) {
            const Timeline::Line& line = timeline_->line(i);
            if (line.reached) {
                record->addClick(line.event.time, names.windowName(line.event.window),
                                 names.buttonName(line.event.window, line.event.control));
                added = true;
            }
        }
    }
    recordedLines_ = upTo;
    recordedClicks_ = record->clickCount();
    if (clicks < before || added)
        session_.recordRewritten();
}

void Theatre::playerTookOver()
{
    if (timeline_ == nullptr || !following_)
        return;
    furthest_ = reached();
    following_ = false;
    // Practice from here: the game goes on at the speed chosen.
    session_.driver().setPaused(false);
    notify();
}

void Theatre::scriptedClick()
{
    if (timeline_ != nullptr && following_ && cursor_ < timeline_->lineCount())
        timeline_->noteReached(cursor_);
}

NextLine Theatre::nextLine()
{
    if (cursor_ < timeline_->lineCount())
        return NextLine::of(timeline_->line(cursor_).event, cursor_ < printedLines_);
    return timeline_->beyond();
}

void Theatre::linePassed()
{
    ++cursor_;
    printedLines_ = std::max(printedLines_, cursor_);
    recordedLines_ = cursor_;
    if (session_.record_ != nullptr)
        recordedClicks_ = session_.record_->clickCount();
}

bool Theatre::settleSource()
{
    const bool settled = timeline_->settle();
    notifyIfGrown();
    return settled;
}

void Theatre::workAhead(const WallClock& clock, runtime::Millis until)
{
    timeline_->work(clock, until, reached());
    notifyIfGrown();
}

bool Theatre::wantsToWork() const
{
    return timeline_->wantsToWork(reached());
}

void Theatre::notify()
{
    if (timeline_ != nullptr) {
        marksTold_ = timeline_->marks().size();
        knownTold_ = timeline_->knownThrough();
    }
    if (listener_)
        listener_();
}

void Theatre::notifyIfGrown()
{
    if (timeline_->marks().size() != marksTold_ || timeline_->knownThrough() != knownTold_)
        notify();
}

}  // namespace ostravel::frontend
