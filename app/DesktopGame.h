#pragma once

#include "DesktopOptions.h"
#include "screens/Game.h"

#include <functional>
#include <string>

namespace ostravel::app {

// Plays a game on the desktop until the program ends and returns main()'s
// exit status. `open` shows the first window; the player's game opens on the
// title screen. The options say with which seed, and whether a replay or the
// demo plays it and a record is kept; a replay's events are taken from them.
// A QApplication must exist.
int playOnDesktop(DesktopOptions options, const std::function<void(screens::Game&)>& open);

// ostravel --drop-leftovers PATH: removes the leftover journals of the FILE
// (or in the folder) at `path`, names each on standard output, and returns
// main()'s exit status.
int dropLeftovers(const std::string& path);

// Makes sure descriptors 0, 1 and 2 are open, on /dev/null where they were
// closed, so that nothing opened later (the display's connection) takes one of
// them and gets the game's output. Call first thing in main().
void openStandardDescriptors();

}  // namespace ostravel::app
