#pragma once

#include "screens/Game.h"
#include "sim/SessionRecord.h"
#include "web/WebFrontEnd.h"

#include <cstdint>
#include <string>

namespace ostravel::app {

// A game played in a page, kept as the simulator would replay it. Tests read
// it through the page's hook (page.js); a player who has ended the game can
// download it or share it as a link.
class WebSession {
public:
    WebSession(screens::Game& game, const web::WebFrontEnd& frontEnd, std::uint64_t seed);
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    sim::SessionRecord& record() { return record_; }

    // An ostravel-sim script of the game so far: the seed line, then a click
    // line per click that reached the game, at the millisecond it took effect.
    std::string script() const { return record_.clicksSoFar(); }

    // The simulator's dump of the game now. Empty right after a click, until
    // the next frame has run the ticks due at its millisecond: the simulator
    // dumps a millisecond after its ticks.
    std::string dump() const;

    // Once the game has ended: the whole record, and the same as a replay
    // link's code.
    std::string replayScript() { return record_.script(); }
    std::string replayCode();

private:
    screens::Game& game_;
    const web::WebFrontEnd& frontEnd_;
    sim::SessionRecord record_;
};

}  // namespace ostravel::app
