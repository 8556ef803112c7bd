#pragma once

#include "frontend/Theatre.h"

#include <string>

namespace ostravel::app {

// The theatre as the page sees it (page.js): its commands by number, its
// state as JSON, and a call to the page on every change. One per page.
void exposeTheatre(frontend::Theatre& theatre, bool shown);

// The state as the page's hook ostravel.theatre.state() returns it:
// {"now", "speed", "paused", "length", "marks": [{"kind", "at", "level",
// "text"}], "timeline", "replaying", "workedOut", "time", "speedText"}.
std::string theatreStateJson(const frontend::Theatre::State& state);

}  // namespace ostravel::app
