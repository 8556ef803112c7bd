/*
 * Keeps one control's peer in step with the model: each sync turns the control's twips into a
 * clamped pixel rectangle, then hands the peer only the values that differ from those last
 * applied, a label's text and font included, and visibility last.
 */
#include "frontend/mirror/ControlMirror.h"

#include "frontend/mirror/ChangeCache.h"

namespace ostravel::frontend {

namespace {

const PixelGeometry kGeometry{kPixelLimit};

}  // namespace

ControlMirror::ControlMirror(const runtime::Control& control, std::unique_ptr<ControlPeer> peer)
    : control_(control), peer_(std::move(peer))
{
}

void ControlMirror::sync()
{
    const PixelRect rect = kGeometry.rectOf(control_);
    // Read before changed() replaces rect_; with nothing applied yet it counts as a change, so a
    // label's text is fitted on its first sync.
    const bool widthChanged = !rect_ || rect_->width != rect.width;
    if (changed(rect_, rect))
        peer_->place(rect);
    if (control_.kind() == runtime::Control::Kind::Label)
        syncText(static_cast<const runtime::Label&>(control_), widthChanged);
    peer_->syncDetails();
    if (changed(visible_, control_.visible))
        peer_->show(control_.visible);
}

void ControlMirror::syncText(const runtime::Label& label, bool widthChanged)
{
    bool refit = widthChanged;
    if (changed(text_, label.caption())) {
        peer_->setText(*text_);
        refit = true;
    }
    if (changed(font_, label.font)) {
        peer_->setFont(*font_);
        refit = true;
    }
    if (refit)
        peer_->fitText(*font_);
}

}  // namespace ostravel::frontend
