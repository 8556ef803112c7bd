#pragma once

#include "runtime/Units.h"
#include "screens/Game.h"

#include <string>

namespace ostravel::sim {

// What a script's dump line prints: which windows are shown, then one line per
// created level screen, each starting with the time. Plain text with no
// streams, so that the web page carries none.
std::string dumpText(const screens::Game& game);
// The same lines carrying another time: the state is the one a dump at
// `shownTime` would show only if no tick is due between the two.
std::string dumpText(const screens::Game& game, runtime::Millis shownTime);

}  // namespace ostravel::sim
