#pragma once

#include "sim/Script.h"

#include <cstdint>
#include <string>

namespace ostravel::sim {

// A whole record made from a script that stops without an ending, as the
// journal of a game killed outright does: the same seed and clicks, then the
// game's state as it stood at the script's last line, written out and dumped
// as SessionRecord writes a played session's last state, and the end. It
// replays like any record, up to that last line.
std::string recoveredRecord(const ScriptEvents& events, std::uint64_t seed);

}  // namespace ostravel::sim
