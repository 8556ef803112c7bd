#pragma once

#include "frontend/session/DriverPorts.h"
#include "frontend/session/TimedInput.h"
#include "frontend/theatre/Keyframes.h"
#include "frontend/theatre/MarkFinder.h"
#include "runtime/Snapshot.h"
#include "screens/Game.h"
#include "sim/Script.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostravel::frontend {

// A replay's or the demo's lines as far as their source has given them, and
// what playing them shows, worked out ahead on a game of its own (the
// shadow): keyframes of the whole program along the way, for seeking, and
// the marks. The shadow plays the lines exactly as the frame driver plays
// them on the shown game, so a keyframe restored there is that game at that
// millisecond. It works in the spare time after frames, as far as the lines
// are known, or at once when a seek needs it.
class Timeline {
public:
    // Keyframes: at most this many, one every kKeyframeSpacing ms at first
    // (Keyframes.h); chosen by bench-seek (docs/PERFORMANCE.md).
    static constexpr std::size_t kKeyframeCapacity = 512;
    static constexpr runtime::Millis kKeyframeSpacing = 1000;
    static constexpr std::size_t kNoLine = std::numeric_limits<std::size_t>::max();
    // The dumps' text kept as the shadow passes them, at most this many bytes
    // in all; a seek prints those kept as they are, and plays to the others.
    static constexpr std::size_t kPrintedBudget = std::size_t{4} << 20U;
    // Spare time works ahead at most this far (virtual ms) past where the
    // shown game has come: a script whose end lies further off than can be
    // worked out in reasonable time is worked out as it is watched.
    static constexpr runtime::Millis kWorkAheadBound = runtime::Millis{10} * 60 * 1000;

    struct Line {
        sim::ScriptEvent event;
        bool reached = false;                // a click that found its button: a record keeps it
        std::optional<std::string> printed;  // a dump's text, when kept
    };

    // `start`: the shown program before its first line is played; `source`
    // gives the lines.
    Timeline(const runtime::Program::Snapshot& start, std::unique_ptr<TimedInput> source);

    // The lines read so far.
    std::size_t lineCount() const { return lines_.size(); }
    const Line& line(std::size_t index) const { return lines_[index]; }
    // Keep the dumps' text as they are worked out (kPrintedBudget): for a
    // replay whose output is shown.
    void keepPrinted() { keepPrinted_ = true; }
    // A click line the shown game played found its button.
    void noteReached(std::size_t index) { lines_[index].reached = true; }
    // The first line later than `t`, or the end line if that comes first.
    std::size_t firstLineAfter(runtime::Millis t) const;

    // What lies past the lines read: nothing yet (with the earliest time of
    // the next line), or nothing ever.
    NextLine beyond();
    // Has the source work out its next line at once; false when it cannot.
    bool settle();

    // When the script ends, once that is known: its end line, or the click
    // that ends the program. Play can go no further.
    std::optional<runtime::Millis> end() const { return end_; }
    // The last millisecond whose lines are all known.
    runtime::Millis knownThrough() const;
    // Each level's opening, its win or GAME OVER, and the end, in time order.
    const std::vector<Mark>& marks() const { return marks_.marks(); }

    // Spare time, until the wall time `until`: reads the source, lets it
    // think, and works ahead. `reached`: how far the shown game has come
    // along the timeline, which the shadow also covers once the lines run out.
    void work(const WallClock& clock, runtime::Millis until, runtime::Millis reached);
    bool wantsToWork(runtime::Millis reached) const;
    // Works out everything through `t` at once; `t` must be known.
    void simulateThrough(runtime::Millis t);
    // The same in slices: until the wall time `until` at the most. True once
    // `t` is worked out, or as far as the lines go.
    bool simulateToward(runtime::Millis t, const WallClock& clock, runtime::Millis until);
    runtime::Millis simulatedThrough() const { return shadowThrough_; }

    // The keyframe to start from for `t`, whose next line is no later than
    // `lineLimit`.
    const Keyframes::Keyframe& keyframeFor(runtime::Millis t, std::size_t lineLimit) const
    {
        return keyframes_.latest(t, lineLimit);
    }
    const Keyframes& keyframes() const { return keyframes_; }

    // A seek's play on `shown`, a program built as the shadow is, whose lines
    // before `next` have all been played (kNoLine: not known): on to the
    // lines before `upTo` played and the ticks through `through`, both before
    // line `from`. It plays on from where `shown` stands when that is on the
    // way and no earlier than the keyframe it would otherwise start from,
    // else from that keyframe. Each line played is handed to `played`, by
    // its index. Returns the next line to play.
    // What line `index`, a dump worked out already, prints: the text kept,
    // or that of a game of its own played there, from where it stands when
    // that is on the way (dumps asked in order cost their distance), else
    // from the keyframe before.
    std::string printedText(std::size_t index);

    std::size_t playOn(runtime::Program& shown, std::size_t next, runtime::Millis through, std::size_t from,
                       std::size_t upTo, const std::function<void(std::size_t)>& played) const;

    // The source's wake request: it has more to say.
    void setWakeRequest(std::function<void()> wake) { source_->setWakeRequest(std::move(wake)); }

private:
    void read();
    void simulateNextMillisecond();
    void keepPrintedText(Line& line);
    runtime::Millis horizon(runtime::Millis reached) const;
    bool simulatedAsFarAsKnown(runtime::Millis t) const;

    std::unique_ptr<TimedInput> source_;
    std::deque<Line> lines_;
    bool sourceOver_ = false;
    runtime::Millis sourceBound_ = 0;  // while not over: no line comes before it
    std::optional<runtime::Millis> end_;
    std::size_t endLine_ = kNoLine;

    screens::Game shadow_;
    MarkFinder marks_;
    std::size_t shadowLine_ = 0;
    bool keepPrinted_ = false;
    std::size_t printedBytes_ = 0;
    runtime::Millis shadowThrough_ = -1;
    Keyframes keyframes_;

    // For dumps whose text was not kept: made on first use.
    std::unique_ptr<screens::Game> scratch_;
    std::size_t scratchLine_ = kNoLine;  // its next line to play
};

}  // namespace ostravel::frontend
