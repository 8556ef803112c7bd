#pragma once

#include <cstdint>

namespace ostravel::runtime {

// Uniform single-precision numbers in [0, 1), reproducible from a seed
// (PCG32: small state, good statistics, identical on every platform).
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed);

    // Inline: the last level draws three numbers every millisecond.
    float next()
    {
        // The top 24 bits fill a float's mantissa exactly, so the result is < 1.
        return static_cast<float>(nextBits() >> 8U) * (1.0F / 16777216.0F);
    }

    friend bool operator==(const Random&, const Random&) = default;

private:
    std::uint32_t nextBits()
    {
        const std::uint64_t old = state_;
        state_ = old * kMultiplier + kIncrement;
        const auto xorshifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
        const auto rotation = static_cast<std::uint32_t>(old >> 59U);
        return (xorshifted >> rotation) | (xorshifted << ((32U - rotation) & 31U));
    }

    static constexpr std::uint64_t kMultiplier = 6364136223846793005ULL;
    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;

    std::uint64_t state_ = 0;
};

}  // namespace ostravel::runtime
