#pragma once

#include "desktop/ControlViews.h"
#include "desktop/WindowWidget.h"
#include "runtime/Window.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace ostravel::desktop {

// A created model window and its top-level widget with all its controls.
class WindowView {
public:
    using ClickHandler = std::function<void(runtime::Window&, runtime::Button&)>;

    WindowView(runtime::Window& window, ClickHandler onClick, std::function<void()> onCloseRequested);
    WindowView(const WindowView&) = delete;
    WindowView& operator=(const WindowView&) = delete;

    runtime::Window& window() const { return window_; }
    WindowWidget* widget() const { return widget_.get(); }

    // Brings the widgets in line with the model, touching only what changed.
    // Out of view (wholly covered by other windows) the controls are left as
    // they are until it comes back; the window itself always follows.
    void sync(bool inView = true);

private:
    void adoptNewControls();
    ControlView& viewFor(runtime::Control& control);
    void restack();
    void syncWindow(const QPalette& palette);

    runtime::Window& window_;
    ClickHandler onClick_;
    std::unique_ptr<WindowWidget> widget_;
    std::vector<std::unique_ptr<ControlView>> views_;  // in the order of window.controls()
    std::unordered_map<const runtime::Control*, ControlView*> byControl_;
    std::size_t adopted_ = 0;  // of window.controls()

    std::optional<std::string> caption_;
    std::optional<const runtime::Picture*> picture_;
    std::optional<const runtime::Picture*> icon_;
    std::optional<bool> visible_;
    bool shownBefore_ = false;
};

}  // namespace ostravel::desktop
