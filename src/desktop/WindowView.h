#pragma once

#include "desktop/ControlViews.h"
#include "desktop/WindowWidget.h"
#include "frontend/mirror/Peers.h"
#include "runtime/Window.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace ostravel::desktop {

// A created model window's top-level widget, the desktop's peer of it
// (frontend/Peers.h), and the maker of its controls' widgets.
class WindowView final : public frontend::WindowPeer {
public:
    // Closing the widget from the window manager calls `onCloseRequested`;
    // a button's press shown calls `afterPress` once it is over.
    WindowView(runtime::Window& window, std::function<void()> onCloseRequested, std::function<void()> afterPress);
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    runtime::Window& window() const { return window_; }

    // Asked as the window is shown: true when it is to come up without
    // taking the keyboard (the theatre's window has it).
    std::function<bool()> showWithoutActivating;
    WindowWidget* widget() const { return widget_.get(); }

    void syncLook() override;
    void show(bool again) override;
    void hide() override;
    std::unique_ptr<frontend::ControlPeer> makePeer(const runtime::Control& control, frontend::ControlPeer* parent,
                                                    std::function<void()> onClick) override;

private:
    runtime::Window& window_;
    std::unique_ptr<WindowWidget> widget_;
    std::function<void()> afterPress_;

    std::optional<std::string> caption_;
    std::optional<const runtime::Picture*> picture_;
    std::optional<const runtime::Picture*> icon_;
};

}  // namespace ostravel::desktop
