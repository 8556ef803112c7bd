#pragma once

#include "runtime/Window.h"
#include "web/ControlElement.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace ostravel::web {

// A created model window and its full-page layer with all its controls.
class WindowElement {
public:
    explicit WindowElement(runtime::Window& window);
    WindowElement(const WindowElement&) = delete;
    WindowElement& operator=(const WindowElement&) = delete;

    runtime::Window& window() const { return window_; }
    int element() const { return element_; }

    // Brings the layer itself in line with the model, touching only what
    // changed. Returns true when it has just been shown: it is then raised
    // above every other layer.
    bool syncLayer();

    // Brings the controls in line with the model. A window under another
    // shown one is wholly covered (every layer fills the page with its
    // opaque background): out of view, only the controls' visibility
    // follows, and one sync in view brings the rest up to date.
    void syncControls(bool inView);

    // The element of one of its controls by number, or nullptr.
    const ControlElement* find(int element) const;
    // The element that shows one of its controls, or nullptr before it has one.
    const ControlElement* elementOf(const runtime::Control& control) const;

private:
    void adoptNewControls();

    runtime::Window& window_;
    int element_;
    std::vector<std::unique_ptr<ControlElement>> controls_;
    std::unordered_map<const runtime::Control*, ControlElement*> byControl_;
    std::size_t adopted_ = 0;  // of window.controls()

    std::optional<runtime::Colour> fill_;
    std::optional<const runtime::Picture*> picture_;
    std::optional<bool> visible_;
};

}  // namespace ostravel::web
