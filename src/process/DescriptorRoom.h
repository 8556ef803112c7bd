#pragma once

#include <string>

namespace ostravel::process {

// Descriptors the game may need at once beyond those open at start, with
// room to spare: the X or Wayland connection, the toolkit's wake-up pipes
// and event files, fonts, plugins, the record's folder and journal. A game
// was seen holding up to 13 at once under X and 18 under Wayland, standard
// ones included; short of them, GLib aborts and Qt's Wayland plugin crashes
// during start-up.
inline constexpr int kSpareDescriptors = 48;

// Makes sure kSpareDescriptors more can be opened, raising the soft limit
// towards the hard one when it is lower; empty when they can, otherwise the
// line that says why not. Call before the toolkit starts.
std::string makeDescriptorRoom();

}  // namespace ostravel::process
