#pragma once

#include "frontend/PixelGeometry.h"
#include "runtime/Controls.h"

#include <optional>
#include <string>

namespace ostravel::web {

// One control of the model and the element that shows it: a box, a button
// or a label. Each sync compares the control with what was last applied and
// crosses into the page only where they differ.
class ControlElement {
public:
    // Makes the element inside `parentElement`, behind its other children.
    ControlElement(const runtime::Control& control, int parentElement);
    ControlElement(const ControlElement&) = delete;
    ControlElement& operator=(const ControlElement&) = delete;

    const runtime::Control& control() const { return control_; }
    int element() const { return element_; }

    // Out of view (its window covered by another) only the control's
    // visibility follows; the rest waits until the window is back in view.
    void sync(bool inView = true);

private:
    void syncBox(const runtime::Box& box);
    void syncButton(const runtime::Button& button);
    void syncLabel(const runtime::Label& label, bool widthChanged);
    bool syncFont(const runtime::Font& font);
    void fitFont(const runtime::Font& font);

    const runtime::Control& control_;
    int element_;

    std::optional<frontend::PixelRect> rect_;
    std::optional<bool> visible_;
    std::optional<runtime::Colour> fill_;
    std::optional<runtime::Colour> ink_;
    std::optional<const runtime::Picture*> picture_;
    std::optional<std::string> text_;
    std::optional<bool> enabled_;
    std::optional<runtime::Font> font_;
    std::optional<runtime::Alignment> alignment_;
};

}  // namespace ostravel::web
