#pragma once

#include "sim/Script.h"

#include <cstdint>
#include <optional>

namespace ostravel::sim {

// What a script without a seed line plays with, and the simulator whenever
// nothing names a seed: it draws none of its own.
inline constexpr std::uint64_t kDefaultSeed = 0;

// The seed a game plays with, where anything fixes it. The seed asked for
// (--seed N, ?seed=N) wins; else a replay plays with its script's seed line,
// or kDefaultSeed without one, as the simulator plays any script, so that one
// script or replay link gives one game everywhere. `replay` is the script
// replayed, nullptr for none. Nothing for a fresh game: it draws a seed.
std::optional<std::uint64_t> chosenSeed(std::optional<std::uint64_t> asked, const ParsedScript* replay);

}  // namespace ostravel::sim
