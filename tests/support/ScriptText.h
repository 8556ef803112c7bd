#pragma once

#include "sim/Script.h"

#include <string>

namespace ostravel::support {

// A script held in a string, read with the simulator's vocabulary.
sim::ParsedScript readScriptText(const std::string& script);

}  // namespace ostravel::support
