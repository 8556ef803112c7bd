#include "frontend/theatre/Theatre.h"

#include "frontend/session/DemoInput.h"
#include "frontend/session/ReplayInput.h"
#include "sim/DemoPilot.h"
#include "sim/ScriptPlayer.h"

#include <algorithm>

namespace ostravel::frontend {

namespace {

// How long a seek may hold the thread at its drain point (wall ms) before
// it is left pending, to go on in the frames' spare time.
constexpr runtime::Millis kSeekSlice = 2 * FrameDriver::kThinkingSlice;

}  // namespace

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

Theatre& Theatre::attachTo(Session& session)
{
    return session.attach(std::make_unique<Theatre>(session));
}

Theatre::Theatre(Session& session) : session_(session), program_(session.program())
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
    printedGame_ = printing ? &game : nullptr;
    session_.printLines(game, std::move(print));
    timeline_ = std::make_unique<Timeline>(program_.save(), std::move(source));
    if (printing)
        timeline_->keepPrinted();
    timeline_->setWakeRequest([this] {
        if (following_)
            session_.driver().inputReady();
    });
    cursor_ = printedLines_ = recordedLines_ = 0;
    recordedClicks_ = session_.records().clickCount();
    furthest_ = program_.now();
    following_ = true;
    session_.setInput(std::make_unique<Cursor>(*this));
    changed_ = true;
    tell();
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
    state.seeking = pendingSeek_;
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
    changed_ = true;
    session_.driver().setSpeed(speed);
}

void Theatre::pause()
{
    session_.driver().change([this] {
        dropPendingSeek();
        changed_ = true;
        session_.driver().setPaused(true);
    });
}

void Theatre::play()
{
    session_.driver().change([this] {
        dropPendingSeek();
        changed_ = true;
        session_.driver().setPaused(false);
    });
}

void Theatre::step(Step unit, bool backwards)
{
    session_.driver().change([this, unit, backwards] { stepNow(unit, backwards); });
}

void Theatre::seek(runtime::Millis t)
{
    session_.driver().change([this, t] { seekNow(t); });
}

// At the driver's drain point: what it is asked here, it does at once.
void Theatre::stepNow(Step unit, bool backwards)
{
    if (program_.ended())
        return;
    dropPendingSeek();
    FrameDriver& driver = session_.driver();
    changed_ = true;
    driver.setPaused(true);
    // A frame at this speed: what playing would show next.
    const runtime::Millis size =
        unit == Step::Millisecond ? 1
                                  : std::max<runtime::Millis>(1, driver.framePeriod() * driver.speed().quarters() / 4);
    if (backwards && timeline_ != nullptr) {
        seekNow(program_.now() - size);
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
}

void Theatre::seekNow(runtime::Millis t)
{
    if (timeline_ == nullptr || program_.ended())
        return;
    dropPendingSeek();
    furthest_ = reached();
    pendingSeek_ = t;
    changed_ = true;
    const WallClock& clock = session_.driver().wallClock();
    if (workOnSeek(clock, clock.now() + kSeekSlice)) {
        landSeek();
        return;
    }
    // The game stands where it was meanwhile. After a takeover the cursor
    // comes back early, saying nothing yet, so that the driver lets the
    // theatre work in its spare time.
    session_.driver().holdClock(true);
    if (!following_) {
        cursorForSeek_ = true;
        session_.setInput(std::make_unique<Cursor>(*this));
    }
}

// The target worked out, then each dump passed on the way printed in order,
// as long as the printer has room; true once the seek can land.
bool Theatre::workOnSeek(const WallClock& clock, runtime::Millis until)
{
    if (timeline_ == nullptr || !pendingSeek_)
        return false;
    const runtime::Millis wanted = *pendingSeek_;
    if (!timeline_->simulateToward(std::clamp<runtime::Millis>(wanted, 0, std::max<runtime::Millis>(length(), 0)),
                                   clock, until))
        return false;
    // Working ahead may have found the click that ends the script.
    if (length() < 0)
        return true;
    const std::size_t target = timeline_->firstLineAfter(std::clamp<runtime::Millis>(wanted, 0, length()));
    for (std::size_t i = printedLines_; i < target; ++i) {
        if (timeline_->line(i).event.kind != sim::ScriptEvent::Kind::Dump)
            continue;
        if (!session_.hasPrintRoom() || clock.now() >= until) {
            printedLines_ = i;
            return false;
        }
        session_.print(timeline_->printedText(i));
        printedLines_ = i + 1;
    }
    return true;
}

// Worked out and printed: the shown game is brought to the target at once.
void Theatre::landSeek()
{
    if (length() < 0) {
        dropPendingSeek();
        return;
    }
    const runtime::Millis t = std::clamp<runtime::Millis>(*pendingSeek_, 0, length());
    const std::size_t target = timeline_->firstLineAfter(t);
    // The shown game's place on the timeline: every line before `next`
    // played; none when the player has taken over.
    const std::size_t next = following_ ? cursor_ : Timeline::kNoLine;
    timeline_->playOn(program_, next, t, target, target, [this](std::size_t index) { printLine(index); });
    printedLines_ = std::max(printedLines_, target);
    rewriteRecord(target);
    cursor_ = target;
    furthest_ = std::max(furthest_, t);
    pendingSeek_.reset();
    if (!following_) {
        following_ = true;
        if (!cursorForSeek_)
            session_.setInput(std::make_unique<Cursor>(*this));
    }
    cursorForSeek_ = false;
    session_.driver().holdClock(false);
    session_.driver().restartFromProgram();
    changed_ = true;
}

void Theatre::dropPendingSeek()
{
    if (!pendingSeek_)
        return;
    pendingSeek_.reset();
    if (cursorForSeek_) {
        cursorForSeek_ = false;
        session_.setInput(nullptr);
    }
    session_.driver().holdClock(false);
    changed_ = true;
}

// Only what was never printed prints.
void Theatre::printLine(std::size_t index)
{
    if (index < printedLines_)
        return;
    if (printedGame_ != nullptr)
        session_.print(sim::printedBy(*printedGame_, timeline_->line(index).event));
    printedLines_ = index + 1;
}

// The record holds the timeline's clicks before line `upTo`, and nothing
// after: the player's clicks after a takeover go too.
void Theatre::rewriteRecord(std::size_t upTo)
{
    RecordKeeper& records = session_.records();
    if (records.record() == nullptr)
        return;
    std::size_t clicks = recordedClicks_;
    std::vector<const sim::ScriptEvent*> added;
    if (upTo <= recordedLines_) {
        for (std::size_t i = upTo; i < recordedLines_; ++i)
            clicks -= timeline_->line(i).reached ? 1 : 0;
    } else {
        for (std::size_t i = recordedLines_; i < upTo; ++i) {
            if (timeline_->line(i).reached)
                added.push_back(&timeline_->line(i).event);
        }
    }
    records.rewrite(clicks, added);
    recordedLines_ = upTo;
    recordedClicks_ = records.clickCount();
}

void Theatre::clickComing(bool scripted)
{
    if (scripted) {
        if (timeline_ != nullptr && following_ && cursor_ < timeline_->lineCount())
            timeline_->noteReached(cursor_);
        return;
    }
    playerTookOver();
}

void Theatre::playerTookOver()
{
    if (timeline_ == nullptr || !following_)
        return;
    furthest_ = reached();
    following_ = false;
    changed_ = true;
    // Practice from here: the game goes on at the speed chosen, and a seek
    // still pending gives way. Asked in the middle of the click's step, they
    // are made at the next drain point.
    session_.driver().change([this] {
        dropPendingSeek();
        session_.driver().setPaused(false);
    });
}

NextLine Theatre::nextLine()
{
    // While a seek is pending the clock stands: nothing comes yet.
    if (pendingSeek_)
        return NextLine::notYet(program_.now() + 1);
    if (cursor_ < timeline_->lineCount())
        return NextLine::of(timeline_->line(cursor_).event, cursor_ < printedLines_);
    return timeline_->beyond();
}

void Theatre::linePassed()
{
    ++cursor_;
    printedLines_ = std::max(printedLines_, cursor_);
    recordedLines_ = cursor_;
    recordedClicks_ = session_.records().clickCount();
}

bool Theatre::settleSource()
{
    return timeline_->settle();
}

void Theatre::workAhead(const WallClock& clock, runtime::Millis until)
{
    if (timeline_ == nullptr)
        return;
    if (!pendingSeek_) {
        timeline_->work(clock, until, reached());
        return;
    }
    // Landing changes the driver's input: not from inside its thinking, but
    // at the drain point right after.
    if (!landingAsked_ && workOnSeek(clock, until)) {
        landingAsked_ = true;
        session_.driver().change([this] {
            landingAsked_ = false;
            const WallClock& wall = session_.driver().wallClock();
            if (pendingSeek_ && workOnSeek(wall, wall.now() + kSeekSlice))
                landSeek();
        });
    }
}

bool Theatre::wantsToWork() const
{
    return pendingSeek_.has_value() || timeline_->wantsToWork(reached());
}

void Theatre::stepped()
{
    if (changed_ || grown() || program_.now() != nowTold_)
        tell();
}

void Theatre::thought()
{
    // A pending seek's progress shows as it goes.
    if (grown() || pendingSeek_)
        tell();
}

bool Theatre::grown() const
{
    return timeline_ != nullptr && (timeline_->marks().size() != marksTold_ || timeline_->knownThrough() != knownTold_);
}

void Theatre::tell()
{
    changed_ = false;
    nowTold_ = program_.now();
    if (timeline_ != nullptr) {
        marksTold_ = timeline_->marks().size();
        knownTold_ = timeline_->knownThrough();
    }
    if (listener_)
        listener_();
}

}  // namespace ostravel::frontend
