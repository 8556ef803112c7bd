#include "frontend/mirror/WindowMirror.h"

#include "frontend/mirror/ChangeCache.h"

namespace ostravel::frontend {

WindowMirror::WindowMirror(runtime::Window& window, std::unique_ptr<WindowPeer> peer, ClickHandler onClick)
    : window_(window), peer_(std::move(peer)), onClick_(std::move(onClick))
{
}

bool WindowMirror::syncWindow()
{
    peer_->syncLook();
    if (!changed(visible_, window_.visible()))
        return false;
    if (!window_.visible()) {
        peer_->hide();
        return false;
    }
    peer_->show(shownBefore_);
    shownBefore_ = true;
    return true;
}

void WindowMirror::syncControls(bool inView)
{
    // Controls are made when a window is built; picking up any added later
    // costs one size comparison a sync.
    const auto& controls = window_.controls();
    for (; adopted_ < controls.size(); ++adopted_)
        adopt(*controls[adopted_]);
    if (!inView)
        return;
    for (auto& control : controls_)
        control->sync();
}

void WindowMirror::adopt(runtime::Control& control)
{
    // A control inside a box is shown inside that box's peer; the model lists
    // the box first.
    ControlPeer* parent = control.parent != nullptr ? &byControl_.at(control.parent)->peer() : nullptr;
    std::function<void()> click;
    if (control.kind() == runtime::Control::Kind::Button) {
        auto& button = static_cast<runtime::Button&>(control);
        click = [this, &button] { onClick_(window_, button); };
    }
    controls_.push_back(std::make_unique<ControlMirror>(control, peer_->makePeer(control, parent, std::move(click))));
    byControl_.emplace(&control, controls_.back().get());
}

ControlPeer* WindowMirror::peerOf(const runtime::Control& control) const
{
    const auto found = byControl_.find(&control);
    return found != byControl_.end() ? &found->second->peer() : nullptr;
}

}  // namespace ostravel::frontend
