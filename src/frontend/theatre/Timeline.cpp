/*
 * Reads lines from a timed input into a deque and plays them ahead on the shadow game a
 * millisecond at a time, finding marks and saving keyframes on the way. A seek uses playOn to
 * restore a keyframe onto the shown program, or to carry on from where it stands, then plays the
 * lines and ticks up to the target; printedText does the same on a scratch game for dumps whose
 * text was not kept. How far work may go is set by horizon: the end when known, else the source's
 * bound, and at most kWorkAheadBound past where the shown game has come. Each entry point reads
 * first, so it works on the latest lines.
 */
#include "frontend/theatre/Timeline.h"

#include "sim/ScriptPlayer.h"

#include <algorithm>

namespace ostravel::frontend {

namespace {

// Worked ahead this far (virtual ms) between looks at the wall clock.
constexpr runtime::Millis kWorkChunk = 256;

runtime::Program::Snapshot restoredOn(screens::Game& shadow, const runtime::Program::Snapshot& start)
{
    shadow.program().restore(start);
    return start;
}

}  // namespace

Timeline::Timeline(const runtime::Program::Snapshot& start, std::unique_ptr<TimedInput> source)
    : source_(std::move(source)),
      marks_(shadow_),
      keyframes_(kKeyframeCapacity, kKeyframeSpacing, {-1, 0, restoredOn(shadow_, start)})
{
    read();
}

void Timeline::read()
{
    // Stops at a NotYet, at Over, or after an End line; sourceBound_ keeps the earliest time the
    // next line can come.
    while (!sourceOver_) {
        const NextLine next = source_->next();
        if (next.kind == NextLine::Kind::NotYet) {
            sourceBound_ = next.line.time;
            return;
        }
        if (next.kind == NextLine::Kind::Over) {
            sourceOver_ = true;
            // A script that runs out ends with its last line; the game plays on.
            marks_.setEnd(lines_.empty() ? 0 : lines_.back().event.time);
            return;
        }
        // Each line starts unreached, with no kept text.
        lines_.push_back({next.line, false, std::nullopt});
        source_->pop();
        if (next.line.kind == sim::ScriptEvent::Kind::End) {
            // What follows an end is never played.
            sourceOver_ = true;
            end_ = next.line.time;
            endLine_ = lines_.size() - 1;
            marks_.setEnd(next.line.time);
        }
    }
}

NextLine Timeline::beyond()
{
    read();
    return sourceOver_ ? NextLine::over() : NextLine::notYet(sourceBound_);
}

bool Timeline::settle()
{
    if (sourceOver_)
        return true;
    const bool settled = source_->settle();
    read();
    return settled;
}

std::size_t Timeline::firstLineAfter(runtime::Millis t) const
{
    // Lines are in time order: for lines at 100, 200, 200 and 300, t = 200 gives index 3. The min
    // caps the result at the end line; with no end, endLine_ is kNoLine and caps nothing.
    const auto after = std::upper_bound(lines_.begin(), lines_.end(), t,
                                        [](runtime::Millis at, const Line& line) { return at < line.event.time; });
    return std::min(static_cast<std::size_t>(after - lines_.begin()), endLine_);
}

runtime::Millis Timeline::knownThrough() const
{
    // The end's own millisecond does not count as known; before the source is over, every
    // millisecond before sourceBound_ is.
    if (end_)
        return *end_ - 1;
    if (!sourceOver_)
        return sourceBound_ - 1;
    return lines_.empty() ? 0 : lines_.back().event.time;
}

runtime::Millis Timeline::horizon(runtime::Millis reached) const
{
    // The add saturates at kNever: reached 5000 gives a bound of 605000.
    const runtime::Millis bound =
        reached > runtime::Clock::kNever - kWorkAheadBound ? runtime::Clock::kNever : reached + kWorkAheadBound;
    if (end_)
        return std::min(*end_ - 1, bound);
    if (!sourceOver_)
        return std::min(sourceBound_ - 1, bound);
    // Once the lines run out, the shadow also covers the shown game's own progress past the last
    // line.
    return std::min(std::max(knownThrough(), reached), bound);
}

bool Timeline::wantsToWork(runtime::Millis reached) const
{
    return (!sourceOver_ && source_->wantsToThink()) || shadowThrough_ < horizon(reached);
}

void Timeline::work(const WallClock& clock, runtime::Millis until, runtime::Millis reached)
{
    read();
    // The source thinks first; the read after it picks up whatever lines that produced.
    if (!sourceOver_ && source_->wantsToThink()) {
        source_->think(clock, until);
        read();
    }
    // The wall clock is looked at only between chunks of kWorkChunk ms; horizon is checked every
    // millisecond, because a click can end the program and set end_ partway through a chunk.
    while (clock.now() < until && shadowThrough_ < horizon(reached)) {
        const runtime::Millis chunkEnd = std::min(horizon(reached), shadowThrough_ + kWorkChunk);
        while (shadowThrough_ < chunkEnd && shadowThrough_ < horizon(reached))
            simulateNextMillisecond();
    }
}

std::size_t Timeline::playOn(runtime::Program& shown, std::size_t next, runtime::Millis through, std::size_t from,
                             std::size_t upTo, const std::function<void(std::size_t)>& played) const
{
    const Keyframes::Keyframe& keyframe = keyframeFor(through, from);
    const runtime::Millis delivered = shown.deliveredThrough();
    // Restores the keyframe when where `shown` stands is unknown, lies past `from`, has run past
    // `through`, or lies before the keyframe, which is then nearer.
    if (next == kNoLine || next > from || delivered > through || delivered < keyframe.at) {
        shown.restore(keyframe.snapshot);
        next = keyframe.nextLine;
    }
    for (; next < upTo; ++next) {
        sim::playLine(shown, lines_[next].event);
        played(next);
    }
    shown.advanceTo(through);
    return next;
}

void Timeline::simulateThrough(runtime::Millis t)
{
    read();
    // Also bounded by horizon, so an unknown `t` stops where the lines do.
    while (shadowThrough_ < t && shadowThrough_ < horizon(t))
        simulateNextMillisecond();
}

bool Timeline::simulateToward(runtime::Millis t, const WallClock& clock, runtime::Millis until)
{
    read();
    while (!simulatedAsFarAsKnown(t)) {
        // False leaves the work done so far in place; a later call goes on from there.
        if (clock.now() >= until)
            return false;
        const runtime::Millis chunkEnd = std::min(t, shadowThrough_ + kWorkChunk);
        while (shadowThrough_ < chunkEnd && shadowThrough_ < horizon(t))
            simulateNextMillisecond();
    }
    return true;
}

bool Timeline::simulatedAsFarAsKnown(runtime::Millis t) const
{
    return shadowThrough_ >= t || shadowThrough_ >= horizon(t);
}

std::string Timeline::printedText(std::size_t index)
{
    const Line& line = lines_[index];
    if (line.printed)
        return *line.printed;
    if (scratch_ == nullptr)
        scratch_ = std::make_unique<screens::Game>();
    runtime::Program& program = scratch_->program();
    const Keyframes::Keyframe& keyframe = keyframeFor(line.event.time, index);
    // The scratch game is reused only when it stands on the way: not past `index` or the dump's
    // time, and not before the keyframe's next line.
    if (scratchLine_ == kNoLine || scratchLine_ > index || scratchLine_ < keyframe.nextLine ||
        program.deliveredThrough() > line.event.time) {
        program.restore(keyframe.snapshot);
        scratchLine_ = keyframe.nextLine;
    }
    // Plays through `index` itself, so the dump's own line has run before its text is taken.
    for (; scratchLine_ <= index; ++scratchLine_)
        sim::playLine(program, lines_[scratchLine_].event);
    return sim::printedBy(*scratch_, line.event);
}

// One millisecond on the shadow, as the driver would play it: its lines in
// order, then its ticks. A millisecond at a time, so that each mark falls on
// its own.
void Timeline::simulateNextMillisecond()
{
    const runtime::Millis t = shadowThrough_ + 1;
    runtime::Program& program = shadow_.program();
    // Stops at endLine_, so no line after the end is ever played.
    for (; shadowLine_ < lines_.size() && shadowLine_ != endLine_ && lines_[shadowLine_].event.time <= t;
         ++shadowLine_) {
        Line& line = lines_[shadowLine_];
        // Only a click that found its button is marked reached, and only such a click can end the
        // program.
        if (sim::playLine(program, line.event).clicked) {
            line.reached = true;
            if (program.ended()) {
                // Quit, Close or END PROGRAM: the end of the script.
                end_ = t;
                endLine_ = shadowLine_;
                marks_.setEnd(t);
                // Leaves shadowThrough_ at t - 1, with no ticks, marks or keyframe for t; horizon
                // is now at most end_ - 1, so work stops here.
                return;
            }
        }
        keepPrintedText(line);
    }
    // Ticks after the lines of the same millisecond, then the marks are checked against the
    // result.
    program.advanceTo(t);
    marks_.check(t);
    shadowThrough_ = t;
    if (keyframes_.dueAt(t))
        keyframes_.add(t, shadowLine_, program.save());
}

void Timeline::keepPrintedText(Line& line)
{
    // The budget is checked before adding, so the total can pass kPrintedBudget by at most one
    // dump.
    if (!keepPrinted_ || line.event.kind != sim::ScriptEvent::Kind::Dump || printedBytes_ >= kPrintedBudget)
        return;
    line.printed = sim::printedBy(shadow_, line.event);
    printedBytes_ += line.printed->size();
}

}  // namespace ostravel::frontend
