#pragma once

#include "frontend/mirror/PixelGeometry.h"
#include "runtime/Controls.h"
#include "runtime/Units.h"
#include "runtime/Window.h"

#include <functional>
#include <memory>
#include <string>

namespace ostravel::frontend {

// What a toolkit shows the model with: a widget or a page element for each
// window and control. The mirror (Mirror.h) works out what changed and in
// which order; a peer applies it in its toolkit and decides nothing.

// A control's peer. A kind's own calls do nothing for the other kinds.
class ControlPeer {
public:
    virtual ~ControlPeer() = default;

    // Its rectangle relative to its parent, in pixels.
    virtual void place(const PixelRect& rect) = 0;
    virtual void show(bool visible) = 0;
    // The rest of what its kind shows (a box's fill and picture; a button's
    // caption, state and font; a label's alignment and colours), touching
    // only what changed.
    virtual void syncDetails() = 0;

    // A label's text, and its own font; the fit that always follows may
    // shrink the font.
    virtual void setText(const std::string& text) { (void)text; }
    virtual void setFont(const runtime::Font& font) { (void)font; }
    // A label's width, text or font has changed: it shows its text in `font`,
    // or at the largest smaller pixel size at which the text fits across it
    // (LabelFit.h), measured as the toolkit draws it.
    virtual void fitText(const runtime::Font& font) { (void)font; }

    // A button's: shows it pressed for `duration` ms, as a click on it would.
    virtual void press(runtime::Millis duration) { (void)duration; }
};

// A window's peer, which makes the peers of its controls.
class WindowPeer {
public:
    virtual ~WindowPeer() = default;

    // The window's own look (caption, fill, picture, icon), touching only
    // what changed.
    virtual void syncLook() = 0;
    // Shows it on top of every other window; `again` when it has been shown
    // before.
    virtual void show(bool again) = 0;
    virtual void hide() = 0;

    // The peer of a control the window has gained. Controls come in the
    // model's order, front to back, a box before those inside it: each peer
    // goes behind those made before it in `parent`, the peer of the box that
    // holds it, or in the window when that is nullptr. `onClick` is what a
    // click on a button does.
    virtual std::unique_ptr<ControlPeer> makePeer(const runtime::Control& control, ControlPeer* parent,
                                                  std::function<void()> onClick) = 0;
};

}  // namespace ostravel::frontend
