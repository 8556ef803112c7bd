#pragma once

#include <algorithm>
#include <cmath>
#include <optional>

namespace ostravel::frontend {

// A label keeps its own font size unless its text would not fit across it: a
// counter past a million must show every digit. It then takes the largest
// smaller pixel size at which the text fits, or 1. `widthAt(size)` is the
// text's width in pixels at a pixel size, as the toolkit measures it; `room`
// the label's width (none: nothing to fit). Returns the smaller size, or
// nothing when the own size fits.
template <typename WidthAt>
std::optional<int> fittedPixelSize(int ownSize, int room, WidthAt widthAt)
{
    if (room <= 0)
        return std::nullopt;
    const double wide = widthAt(ownSize);
    if (wide <= room)
        return std::nullopt;
    // A first guess from the width's proportion, then down a pixel at a time.
    int size = std::max(1, static_cast<int>(std::floor(static_cast<double>(ownSize) * room / wide)));
    while (size > 1 && widthAt(size) > room)
        --size;
    return size;
}

}  // namespace ostravel::frontend
