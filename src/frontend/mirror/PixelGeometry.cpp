/*
 * Converts twips to pixels for the widgets, clamped to the limit given.
 */
#include "frontend/mirror/PixelGeometry.h"

#include <algorithm>

namespace ostravel::frontend {

namespace {

runtime::Twips floorDiv(runtime::Twips twips)
{
    // C++ integer division truncates toward zero, so a negative value with a remainder steps down
    // one: -1 twip gives 0, then -1; -30 gives -2 with no step.
    runtime::Twips quotient = twips / runtime::kTwipsPerPixel;
    if (twips % runtime::kTwipsPerPixel != 0 && twips < 0)
        --quotient;
    return quotient;
}

}  // namespace

int PixelGeometry::clamped(runtime::Twips pixels, runtime::Twips low) const
{
    return static_cast<int>(std::clamp<runtime::Twips>(pixels, low, limit_));
}

int PixelGeometry::toPixels(runtime::Twips twips) const
{
    return clamped(floorDiv(twips), -limit_);
}

PixelRect PixelGeometry::rectOf(const runtime::Control& control) const
{
    // A position may go down to -limit, but a size stops at 0.
    return {toPixels(control.left), toPixels(control.top), clamped(floorDiv(control.width), 0),
            clamped(floorDiv(control.height), 0)};
}

}  // namespace ostravel::frontend
