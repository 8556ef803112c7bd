/*
 * Picks a seed by precedence: an explicit request, then the replay's own seed, else none.
 */
#include "sim/SeedChoice.h"

namespace ostravel::sim {

std::optional<std::uint64_t> chosenSeed(std::optional<std::uint64_t> asked, const ParsedScript* replay)
{
    if (asked)
        return asked;
    if (replay != nullptr)
        return replay->seed.value_or(kDefaultSeed);
    return std::nullopt;
}

}  // namespace ostravel::sim
