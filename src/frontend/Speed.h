#pragma once

#include <array>
#include <optional>

namespace ostravel::frontend {

// How fast virtual time runs against wall time: a quarter, a half, once,
// twice or four times as fast. Kept in quarters, so that the pace is exact
// in whole milliseconds.
class Speed {
public:
    static constexpr Speed quarter() { return Speed(1); }
    static constexpr Speed half() { return Speed(2); }
    static constexpr Speed normal() { return Speed(4); }
    static constexpr Speed twice() { return Speed(8); }
    static constexpr Speed fourTimes() { return Speed(16); }

    constexpr int quarters() const { return quarters_; }
    constexpr double factor() const { return quarters_ / 4.0; }

    // One of the five by its factor (0.25, 0.5, 1, 2, 4); nothing for any other.
    static std::optional<Speed> ofFactor(double factor);

    // The next speed up or down; the fastest and slowest stay as they are.
    Speed faster() const;
    Speed slower() const;

    friend constexpr bool operator==(Speed, Speed) = default;

private:
    constexpr explicit Speed(int quarters) : quarters_(quarters) {}

    int quarters_;
};

inline constexpr std::array<Speed, 5> kSpeeds = {Speed::quarter(), Speed::half(), Speed::normal(), Speed::twice(),
                                                 Speed::fourTimes()};

inline std::optional<Speed> Speed::ofFactor(double factor)
{
    for (const Speed speed : kSpeeds) {
        if (speed.factor() == factor)
            return speed;
    }
    return std::nullopt;
}

inline Speed Speed::faster() const
{
    for (const Speed speed : kSpeeds) {
        if (speed.quarters_ > quarters_)
            return speed;
    }
    return *this;
}

inline Speed Speed::slower() const
{
    for (auto speed = kSpeeds.rbegin(); speed != kSpeeds.rend(); ++speed) {
        if (speed->quarters_ < quarters_)
            return *speed;
    }
    return *this;
}

}  // namespace ostravel::frontend
