#include "runtime/Random.h"

namespace ostravel::runtime {

namespace {
constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
}  // namespace

void Random::reseed(std::uint64_t seed)
{
    state_ = 0;
    nextBits();
    state_ += seed;
    nextBits();
}

std::uint32_t Random::nextBits()
{
    const std::uint64_t old = state_;
    state_ = old * kMultiplier + kIncrement;
    const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    return (xorshifted >> rotation) | (xorshifted << ((32U - rotation) & 31U));
}

float Random::next()
{
    // The top 24 bits fill a float's mantissa exactly, so the result is < 1.
    return static_cast<float>(nextBits() >> 8U) * (1.0F / 16777216.0F);
}

}  // namespace ostravel::runtime
