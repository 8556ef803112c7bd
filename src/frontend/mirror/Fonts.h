#pragma once

#include <array>
#include <string_view>

namespace ostravel::frontend {

// The old bitmap sans the game names, which no Linux machine has.
inline constexpr std::string_view kOldSansFamily = "MS Sans Serif";

// The sans fonts shown in its place, the closest first: metric-compatible or
// close to the old one; DejaVu Sans is always there on Debian
// (fonts-dejavu-core).
inline constexpr std::array<std::string_view, 3> kSansStandIns = {"Liberation Sans", "Arimo", "DejaVu Sans"};

// A font size in points as pixels. The layout is in pixels of 1/96 inch (15
// twips), so points become pixels at that same rate: text keeps its size
// relative to the controls whatever resolution the display claims.
constexpr int pixelsOfPoints(int points)
{
    return (points * 4 + 1) / 3;
}

}  // namespace ostravel::frontend
