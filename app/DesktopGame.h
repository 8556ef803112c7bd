#pragma once

#include "screens/Game.h"

#include <functional>

namespace ostravel::app {

// Plays a game with a fresh random seed on the desktop until the program ends
// and returns main()'s exit status. `open` shows the first window; the
// player's game opens on the title screen. A QApplication must exist.
int playOnDesktop(const std::function<void(screens::Game&)>& open);

}  // namespace ostravel::app
