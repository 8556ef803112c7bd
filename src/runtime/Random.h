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
    float next() { return toFloat(nextBits() >> 8U); }

    // A whole number from 0 to limit - 1: next() times the limit, truncated,
    // in double so that a float just below 1 never rounds up to the limit. Up
    // to kExactBelow that product is exact, and integers alone give the same
    // number without the conversions' latency.
    std::int64_t below(std::int64_t limit)
    {
        const std::uint32_t top = nextBits() >> 8U;
        if (limit > 0 && limit <= kExactBelow)
            return static_cast<std::int64_t>((std::uint64_t{top} * static_cast<std::uint64_t>(limit)) >> 24U);
        return static_cast<std::int64_t>(static_cast<double>(toFloat(top)) * static_cast<double>(limit));
    }
    // A 24-bit draw times a limit up to 2^29 stays within a double's 53 bits.
    static constexpr std::int64_t kExactBelow = std::int64_t{1} << 29U;

    friend bool operator==(const Random&, const Random&) = default;

private:
    // The top 24 bits fill a float's mantissa exactly, so the result is < 1.
    static float toFloat(std::uint32_t top) { return static_cast<float>(top) * (1.0F / 16777216.0F); }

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
