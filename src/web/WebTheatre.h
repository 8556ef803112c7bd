#pragma once

#include "frontend/theatre/Theatre.h"

#include <string>

namespace ostravel::web {

// The theatre as the page sees it (theatre.js): its commands by number, its
// state as JSON, and, while its bar is shown, the state handed to the bar on
// every change. A call from the page that changes the theatre hands it over
// once, when the call is done, however many changes it made. One per page.
void exposeTheatre(frontend::Theatre& theatre, bool shown);

// The state as the page's hook ostravel.theatre.state() returns it:
// {"now", "speed", "paused", "length", "timeline", "replaying", "workedOut",
// "time", "lengthText", "speedText", "slower", "faster", "marks": [{"kind",
// "at", "level", "text", "tip"}]}. The texts are frontend's (TheatreControls.h):
// "time" and "lengthText" as m:ss.mmm, "slower" and "faster" whether there is
// a speed that way.
std::string theatreStateJson(const frontend::Theatre::State& state);

// What the bar needs once, when it is made: {"commands": {name: number},
// "keys": {name: [command, command with Shift]}}, the commands by
// TheatreCommand's names in camelCase and the keys by the DOM's names
// (frontend::kTheatreKeys).
std::string theatreControlsJson();

}  // namespace ostravel::web
