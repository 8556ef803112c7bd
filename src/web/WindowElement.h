#pragma once

#include "frontend/mirror/Peers.h"
#include "runtime/Window.h"
#include "web/ControlElement.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace ostravel::web {

// What a click on each button's element does, by element number.
using ClickTargets = std::unordered_map<int, std::function<void()>>;

// A created model window's full-page layer, the page's peer of it
// (frontend/Peers.h), and the maker of its controls' elements. Every layer
// fills the page with its opaque background: a window under another shown
// one is wholly covered.
class WindowElement final : public frontend::WindowPeer {
public:
    // A button's element goes into `clicks` with its click.
    WindowElement(const runtime::Window& window, ClickTargets& clicks);
    WindowElement(const WindowElement&) = delete;
    WindowElement& operator=(const WindowElement&) = delete;

    void syncLook() override;
    void show(bool again) override;
    void hide() override;
    std::unique_ptr<frontend::ControlPeer> makePeer(const runtime::Control& control, frontend::ControlPeer* parent,
                                                    std::function<void()> onClick) override;

private:
    const runtime::Window& window_;
    ClickTargets& clicks_;
    int element_;

    std::optional<runtime::Colour> fill_;
    std::optional<const runtime::Picture*> picture_;
};

}  // namespace ostravel::web
