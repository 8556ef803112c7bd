#pragma once

#include <array>
#include <optional>
#include <string_view>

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
    // One of the five written as a plain decimal number ("0.25", ".5", "2",
    // "4.0"); nothing for any other text. For untrusted input: an option's
    // value, an address's parameter.
    static std::optional<Speed> parse(std::string_view text);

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

// Read digit by digit, in hundredths: no floating point, the same on every
// platform the game is built for.
inline std::optional<Speed> Speed::parse(std::string_view text)
{
    // Longer than any way of writing the five that anyone means.
    constexpr std::size_t kLongest = 16;
    if (text.empty() || text.size() > kLongest || text == ".")
        return std::nullopt;
    int whole = 0;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != '.'; ++i) {
        if (text[i] < '0' || text[i] > '9' || whole > 100)
            return std::nullopt;
        whole = whole * 10 + (text[i] - '0');
    }
    int hundredths = whole * 100;
    // The digits after the point: tenths, hundredths, then only zeros.
    for (int place = 10; ++i < text.size(); place /= 10) {
        if (text[i] < '0' || text[i] > '9' || (place == 0 && text[i] != '0'))
            return std::nullopt;
        hundredths += (text[i] - '0') * place;
    }
    for (const Speed speed : kSpeeds) {
        if (speed.quarters_ * 25 == hundredths)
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
