#pragma once

#include <string>

namespace ostravel::app {

// Descriptors the game may need at once beyond those open at start, with
// room to spare: the X or Wayland connection, the toolkit's wake-up pipes
// and event files, fonts, plugins, the record's folder and journal. Short of
// them, GLib aborts and Qt's Wayland plugin crashes during start-up.
inline constexpr int kSpareDescriptors = 48;

// Makes sure kSpareDescriptors more can be opened, raising the soft limit
// towards the hard one when it is lower; empty when they can, otherwise the
// line that says why not. Call before the toolkit starts.
std::string makeDescriptorRoom();

}  // namespace ostravel::app
