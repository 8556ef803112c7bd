#pragma once

#include "runtime/Units.h"
#include "screens/Game.h"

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

    // A click is about to reach the game at the program's current time.
    void clickComing(const runtime::Window& window, const runtime::Button& button);

    // The program is about to end other than by a click (a window closed, a
    // signal): the ticks due at the current millisecond run first, so that the
    // state is the one a script's dump at that millisecond shows.
    void endingNow();

    // The script, once the program has ended, by a click or after endingNow().
    // Before that, the session so far as if it ended now.
    std::string script();

    // The seed line and the clicks so far, without an ending: what a script
    // to replay the game up to now starts with.
    std::string clicksSoFar() const;

    // The script line of the click given last; empty before the first.
    std::string lastClickLine() const;

    // The clicks so far, and ways to rewrite them when the session jumps in
    // time (a seek in a replay): only the first `count` are kept, and a click
    // the session made without playing it is added at its time. Both are for
    // times before the program's present: the next click heard comes later.
    std::size_t clickCount() const { return clicks_.size(); }
    void keepClicks(std::size_t count);
    void addClick(runtime::Millis time, std::string window, std::string button);

private:
    struct Click {
        runtime::Millis time;
        std::string window;
        std::string button;
    };

    static std::string clickLine(const Click& click);

    screens::Game& game_;
    std::uint64_t seed_;
    std::vector<Click> clicks_;
    // Before the first click of each millisecond: the state then, as a dump
    // line would show it, and the time that dump line carries.
    runtime::Millis lastDumpAt_ = -1;
    std::string lastDump_;
    std::size_t clicksBeforeLastDump_ = 0;
};

}  // namespace ostravel::sim
