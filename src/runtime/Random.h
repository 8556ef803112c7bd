#pragma once

#include <cstdint>

namespace ostravel::runtime {

// Uniform single-precision numbers in [0, 1), reproducible from a seed
// (PCG32: small state, good statistics, identical on every platform).
class Random {
public:
    explicit Random(std::uint64_t seed = 0) { reseed(seed); }

    void reseed(std::uint64_t seed);
    float next();

private:
    std::uint32_t nextBits();

    std::uint64_t state_ = 0;
};

}  // namespace ostravel::runtime
