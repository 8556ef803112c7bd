#pragma once

#include <cstdint>

namespace ostravel::runtime {

// A colour is either a fixed RGB value or one of the desktop's colours named
// by its role; the front end decides what a role looks like.
struct Colour {
    enum class Role : std::uint8_t { Rgb, Window, ButtonFace, ButtonText, HighlightText };

    Role role = Role::Rgb;
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    static constexpr Colour rgb(std::uint8_t r, std::uint8_t g, std::uint8_t b) { return {Role::Rgb, r, g, b}; }
    static constexpr Colour system(Role r) { return {r, 0, 0, 0}; }

    friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

inline constexpr Colour kBlack = Colour::rgb(0, 0, 0);

}  // namespace ostravel::runtime
