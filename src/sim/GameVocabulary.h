#pragma once

#include "sim/ScriptVocabulary.h"

namespace ostravel::sim {

// The windows and buttons of the game, for reading and writing scripts.
const ScriptVocabulary& gameVocabulary();

}  // namespace ostravel::sim
