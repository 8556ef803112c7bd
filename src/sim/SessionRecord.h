#pragma once

#include "runtime/Units.h"
#include "screens/Game.h"
#include "sim/Script.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ostravel::sim {

// A played session as a script that replays it exactly: its seed, every
// click that reached the game at its virtual millisecond, a dump of the last
// state and the end. Since the game is a pure function of (click times,
// seed), that is the whole session. The last state is also written out in
// comment lines, as the dump printed it live, so that a replay can be checked
// against it.
class SessionRecord {
public:
    // The script's first line, by which a file can be told to be a record.
    static constexpr std::string_view kFirstLine =
        "# An Ostravel session: replay it with ostravel --replay FILE, or ostravel-sim FILE.";

    SessionRecord(screens::Game& game, std::uint64_t seed);

    // Makes room for the clicks of `events`, a script about to be played and
    // recorded: a long one is then kept without being copied as it grows.
    void makeRoomFor(const ScriptEvents& events);

    // A click is about to reach the game at the program's current time.
    void clickComing(const runtime::Window& window, const runtime::Button& button);

    // The program is about to end other than by a click (a window closed, a
    // signal): the ticks due at the current millisecond run first, so that the
    // state is the one a script's dump at that millisecond shows.
    void endingNow();

    // The script, once the program has ended, by a click or after endingNow().
    // Before that, the session so far as if it ended now.
    std::string script();
    // The same script in parts, to write one after another without copying
    // the clicks; they stand until the record changes.
    struct ScriptParts {
        std::string head;         // the first line and the seed
        std::string_view before;  // the clicks before the last state
        std::string lastState;    // the last state: comments, then a dump line
        std::string_view after;   // the clicks after it
        std::string end;          // the end line
        std::array<std::string_view, 5> all() const { return {head, before, lastState, after, end}; }
    };
    ScriptParts scriptParts();

    // The seed line and the clicks so far, without an ending: what a script
    // to replay the game up to now starts with.
    std::string clicksSoFar() const;

    // The script line of the click given last; empty before the first.
    std::string lastClickLine() const;
    // The script lines of the clicks from the `from`th on (all of them by
    // default), as they stand until the next click or rewrite.
    std::string_view clickLines(std::size_t from = 0) const;

    // The clicks so far, and ways to rewrite them when the session jumps in
    // time (a seek in a replay): only the first `count` are kept, and a click
    // the session made without playing it is added at its time. Both are for
    // times before the program's present: the next click heard comes later.
    std::size_t clickCount() const { return clickCount_; }
    void keepClicks(std::size_t count);
    void addClick(runtime::Millis time, std::string_view window, std::string_view button);

private:
    void addLine(runtime::Millis time, std::string_view window, std::string_view button);
    std::size_t startOf(std::size_t click) const;

    screens::Game& game_;
    std::uint64_t seed_;
    // The clicks as script lines, one after another: a session may hold
    // millions, each kept once and handed out without a copy. A click's
    // line is found by counting lines from the nearer end.
    std::string clickLines_;
    std::size_t clickCount_ = 0;
    runtime::Millis lastClickAt_ = -1;
    // Before the first click of each millisecond: the state then, as a dump
    // line would show it, and the time that dump line carries.
    runtime::Millis lastDumpAt_ = -1;
    std::string lastDump_;
    std::size_t clicksBeforeLastDump_ = 0;
    std::size_t bytesBeforeLastDump_ = 0;  // of clickLines_
};

}  // namespace ostravel::sim
