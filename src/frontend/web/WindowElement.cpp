#include "frontend/web/WindowElement.h"

#include "frontend/ChangeCache.h"
#include "frontend/web/Css.h"
#include "frontend/web/Dom.h"

#include <cstddef>

namespace ostravel::web {

using frontend::changed;

WindowElement::WindowElement(runtime::Window& window)
    : window_(window),
      element_(ostravel_dom_window(window.name().data(), static_cast<int>(window.name().size())))
{
}

void WindowElement::syncControls(bool inView)
{
    adoptNewControls();
    for (auto& control : controls_)
        control->sync(inView);
}

bool WindowElement::syncLayer()
{
    if (changed(fill_, window_.background)) {
        const std::string css = cssColour(window_.background);
        ostravel_dom_fill(element_, css.data(), static_cast<int>(css.size()));
    }
    if (changed(picture_, window_.backgroundPicture)) {
        const std::string_view name =
            window_.backgroundPicture != nullptr ? window_.backgroundPicture->name : std::string_view();
        ostravel_dom_picture(element_, name.data(), static_cast<int>(name.size()));
    }
    if (!changed(visible_, window_.visible()))
        return false;
    if (window_.visible())
        ostravel_dom_raise(element_);
    ostravel_dom_shown(element_, window_.visible());
    return window_.visible();
}

const ControlElement* WindowElement::find(int element) const
{
    for (const auto& control : controls_) {
        if (control->element() == element)
            return control.get();
    }
    return nullptr;
}

// Controls are made when the window is built; picking up any added later
// costs one size comparison per frame. Each new element goes behind its
// siblings, so that the model's front-to-back order is the page's.
void WindowElement::adoptNewControls()
{
    const auto& controls = window_.controls();
    if (controls_.size() == controls.size())
        return;
    for (auto control = controls.begin() + static_cast<std::ptrdiff_t>(controls_.size()); control != controls.end();
         ++control) {
        // A control inside a box is a child of that box's element; a box is
        // always added before the controls inside it.
        const runtime::Box* parent = (*control)->parent;
        const int parentElement = parent != nullptr ? byControl_.at(parent)->element() : element_;
        controls_.push_back(std::make_unique<ControlElement>(**control, parentElement));
        byControl_.emplace(control->get(), controls_.back().get());
    }
}

const ControlElement* WindowElement::elementOf(const runtime::Control& control) const
{
    const auto found = byControl_.find(&control);
    return found != byControl_.end() ? found->second : nullptr;
}

}  // namespace ostravel::web
