#pragma once

#include "runtime/Controls.h"
#include "runtime/Units.h"

#include <QRect>

namespace ostravel::gui {

// Widgets take int coordinates and X11 only 16 bits of them; game values
// grow without bound (a falling hero), so every pixel value is held inside
// this range. Anything beyond it is far out of sight anyway.
inline constexpr int kPixelLimit = 30000;

// Twips to logical pixels, rounding toward minus infinity, clamped to
// ±kPixelLimit.
int toPixels(runtime::Twips twips);

// A control's rectangle in logical pixels relative to its parent widget;
// the size is never negative.
QRect pixelRect(const runtime::Control& control);

}  // namespace ostravel::gui
