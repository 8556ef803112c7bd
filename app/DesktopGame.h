#pragma once

#include "DesktopOptions.h"
#include "screens/Game.h"

#include <functional>

namespace ostravel::app {

// Plays a game on the desktop until the program ends and returns main()'s
// exit status. `open` shows the first window; the player's game opens on the
// title screen. The options say with which seed, and whether a replay or the
// demo plays it and a record is kept. A QApplication must exist.
int playOnDesktop(const DesktopOptions& options, const std::function<void(screens::Game&)>& open);

}  // namespace ostravel::app
