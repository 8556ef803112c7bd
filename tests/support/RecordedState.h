#pragma once

#include <string>

namespace ostravel::support {

// The comment lines of a session record that show the live game's last
// state, without their "# ", one line each.
std::string liveLastState(const std::string& script);

}  // namespace ostravel::support
