#pragma once

#include "frontend/wiring/ShownGame.h"
#include "sim/SessionRecord.h"

#include <string>

namespace ostravel::app {

// A game played in a page, kept as the simulator would replay it. Tests read
// it through the page's hook (page.js); a player who has ended the game can
// download it or share it as a link.
class WebSession {
public:
    // `shown` keeps a record of every click.
    explicit WebSession(frontend::ShownGame& shown);
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    // An ostravel-sim script of the game so far: the seed line, then a click
    // line per click that reached the game, at the millisecond it took effect.
    std::string script() const { return record_.clicksSoFar(); }

    // The simulator's dump of the game now. Empty until the clock has run
    // the ticks due at its millisecond (before the first frame, and after a
    // click until the next): the simulator dumps a millisecond after its
    // ticks.
    std::string dump() const;

    // Once the game has ended: the whole record, and the same as a replay
    // link's code.
    std::string replayScript() { return record_.script(); }
    std::string replayCode();

private:
    screens::Game& game_;
    sim::SessionRecord& record_;
};

}  // namespace ostravel::app
