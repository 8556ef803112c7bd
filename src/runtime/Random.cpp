/*
 * Seeds by stepping from zero, adding the seed, then stepping again.
 */
#include "runtime/Random.h"

namespace ostravel::runtime {

void Random::reseed(std::uint64_t seed)
{
    state_ = 0;
    nextBits();
    state_ += seed;
    nextBits();
}

}  // namespace ostravel::runtime
