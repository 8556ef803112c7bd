#pragma once

#include "runtime/Controls.h"
#include "runtime/Units.h"

namespace ostravel::frontend {

// Widgets take int coordinates and X11 only 16 bits of them. Every front end
// holds pixel values within this range, so that all show the same.
inline constexpr int kPixelLimit = 30000;

// A rectangle in logical pixels (1/96 inch), relative to the parent.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const PixelRect&, const PixelRect&) = default;
};

// Twips to pixels, 15 to one, rounding toward minus infinity. Game values grow
// without bound (a falling hero), toolkits do not: every value is held within
// ±limit, far out of sight anyway.
class PixelGeometry {
public:
    explicit PixelGeometry(int limit) : limit_(limit) {}

    int toPixels(runtime::Twips twips) const;

    // A control's rectangle relative to its parent; the size is never negative.
    PixelRect rectOf(const runtime::Control& control) const;

private:
    int clamped(runtime::Twips pixels, runtime::Twips low) const;

    int limit_;
};

}  // namespace ostravel::frontend
