#pragma once

#include "frontend/web/WebFrontEnd.h"
#include "screens/Game.h"

#include <cstdint>
#include <string>

namespace ostravel::app {

// A game played in a page, as the simulator would replay it: its seed, and
// every click that reached the game at the virtual millisecond it took
// effect. Tests read it through the page (page.js) to check that the
// simulator, given the same script, ends up in the same state.
class WebSession {
public:
    WebSession(screens::Game& game, const web::WebFrontEnd& frontEnd, std::uint64_t seed);
    WebSession(const WebSession&) = delete;
    WebSession& operator=(const WebSession&) = delete;

    void clicked(const runtime::Window& window, const runtime::Button& button, runtime::Millis at);

    // An ostravel-sim script: the seed line, then a click line per click.
    const std::string& script() const { return script_; }

    // The simulator's dump of the game now. Empty right after a click, until
    // the next frame has run the ticks due at its millisecond: the simulator
    // dumps a millisecond after its ticks.
    std::string dump() const;

private:
    screens::Game& game_;
    const web::WebFrontEnd& frontEnd_;
    std::string script_;
};

}  // namespace ostravel::app
