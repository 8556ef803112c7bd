/*
 * Converts twip coordinates into clamped int pixel values for Qt widgets.
 */
#include "runtime/qt/PixelGeometry.h"

#include <algorithm>

namespace ostravel::gui {

namespace {

runtime::Twips floorDiv(runtime::Twips twips)
{
    // Integer division truncates toward zero, so a negative value with a remainder is moved one
    // lower: -1 twip gives quotient 0, corrected to -1.
    runtime::Twips quotient = twips / runtime::kTwipsPerPixel;
    if (twips % runtime::kTwipsPerPixel != 0 && twips < 0)
        --quotient;
    return quotient;
}

int clamped(runtime::Twips pixels, runtime::Twips low)
{
    return static_cast<int>(std::clamp<runtime::Twips>(pixels, low, kPixelLimit));
}

}  // namespace

int toPixels(runtime::Twips twips)
{
    return clamped(floorDiv(twips), -kPixelLimit);
}

QRect pixelRect(const runtime::Control& control)
{
    // Width and height are clamped at 0 from below, so a negative size gives an empty rectangle.
    return {toPixels(control.left), toPixels(control.top), clamped(floorDiv(control.width), 0),
            clamped(floorDiv(control.height), 0)};
}

}  // namespace ostravel::gui
