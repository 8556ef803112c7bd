#pragma once

#include "frontend/mirror/ControlMirror.h"
#include "frontend/mirror/Peers.h"
#include "runtime/Window.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ostravel::frontend {

// A created window of the model, its peer, and a ControlMirror for each of
// its controls.
class WindowMirror {
public:
    // What a click on one of its buttons does.
    using ClickHandler = std::function<void(runtime::Window&, runtime::Button&)>;

    WindowMirror(runtime::Window& window, std::unique_ptr<WindowPeer> peer, ClickHandler onClick);
    WindowMirror(const WindowMirror&) = delete;
    WindowMirror& operator=(const WindowMirror&) = delete;

    runtime::Window& window() const { return window_; }
    WindowPeer& peer() const { return *peer_; }

    // The window itself: its look, and whether it is shown. True when it has
    // just been shown.
    bool syncWindow();

    // Its controls. Those the window has gained since the last sync get their
    // peers first, in or out of view. Out of view their peers are left as
    // they are, and the first sync back in view brings them up to date.
    void syncControls(bool inView);

    // The model took the window back to never shown (a seek): its next
    // showing is a first one again.
    void withdrawn() { shownBefore_ = false; }

    // The peer of one of its controls; nullptr before it has one.
    ControlPeer* peerOf(const runtime::Control& control) const;

private:
    void adopt(runtime::Control& control);

    runtime::Window& window_;
    std::unique_ptr<WindowPeer> peer_;
    ClickHandler onClick_;
    std::vector<std::unique_ptr<ControlMirror>> controls_;  // in the order of window.controls()
    std::unordered_map<const runtime::Control*, ControlMirror*> byControl_;
    std::size_t adopted_ = 0;  // of window.controls()
    std::optional<bool> visible_;
    bool shownBefore_ = false;
};

}  // namespace ostravel::frontend
