#pragma once

// The page's side of the web binding (dom.js). Elements are known by number;
// strings are UTF-8, with their length in bytes.

extern "C" {

// The object the page reports wakes, clicks and its visibility to (WebFrontEnd).
void ostravel_dom_listen(void* owner);
// Zooms the windows' layers by one factor so that `width` x `height` of them
// fits the viewport, and keeps it so as the viewport changes. A portrait
// viewport that would show `buttonSide` below a touch's size shows a hint to
// turn the device instead, and the page counts as hidden meanwhile.
void ostravel_dom_surface(int width, int height, int buttonSide);

// A full-page layer for a window, hidden until shown. Returns its number.
int ostravel_dom_window(const char* name, int nameLength);
// A control's element in its parent's (a window's or a box's), behind the
// parent's other children. `kind` is a runtime::Control::Kind. Returns its number.
int ostravel_dom_control(int parent, int kind, const char* name, int nameLength);

void ostravel_dom_rect(int element, int x, int y, int width, int height);
void ostravel_dom_shown(int element, int shown);
// Puts a window's layer above every layer raised before.
void ostravel_dom_raise(int element);
void ostravel_dom_fill(int element, const char* css, int length);
void ostravel_dom_ink(int element, const char* css, int length);
// A picture drawn at the top-left at its natural size, `width` x `height`
// pixels, at the density the screen needs; an empty name for none.
void ostravel_dom_picture(int element, const char* name, int length, int width, int height);
void ostravel_dom_text(int element, const char* text, int length);
void ostravel_dom_enabled(int element, int enabled);
void ostravel_dom_font(int element, int pixelSize, const char* family, int familyLength);
// `alignment` is a runtime::Alignment.
void ostravel_dom_align(int element, int alignment);
// The width in pixels of an element's text in its font family at `pixelSize`.
double ostravel_dom_text_width(int element, int pixelSize);
// The size a label's font is shown at: its own, or a smaller one that fits.
void ostravel_dom_font_size(int element, int pixelSize);

void ostravel_dom_title(const char* text, int length);
// Shows a button pressed for `duration` ms, as a click on it would.
void ostravel_dom_press(int element, double duration);
// Asks for one call of ostravel_web_think once the page has done its own
// work: after the frame has been drawn.
void ostravel_dom_think_soon();
// Removes every window's layer and says that the game has ended.
void ostravel_dom_ended();

// Asks for one wake-up after `delay` ms: at the first display frame from
// then on. `frame` is the display's frame in ms. Replaces the pending one.
void ostravel_dom_wake_in(double delay, double frame);
void ostravel_dom_cancel_wake();

}  // extern "C"
