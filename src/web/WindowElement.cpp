#include "web/WindowElement.h"

#include "frontend/ChangeCache.h"
#include "frontend/NewControls.h"
#include "web/Css.h"
#include "web/Dom.h"
#include "web/ShowPicture.h"

namespace ostravel::web {

using frontend::changed;

WindowElement::WindowElement(runtime::Window& window)
    : window_(window), element_(ostravel_dom_window(window.name().data(), static_cast<int>(window.name().size())))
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
    if (changed(picture_, window_.backgroundPicture))
        showPicture(element_, window_.backgroundPicture);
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

// Each new element goes behind its siblings, so that the model's
// front-to-back order is the page's.
void WindowElement::adoptNewControls()
{
    frontend::adoptNewControls(window_, adopted_, [this](runtime::Control& control) {
        // A control inside a box is a child of that box's element.
        const runtime::Box* parent = control.parent;
        const int parentElement = parent != nullptr ? byControl_.at(parent)->element() : element_;
        controls_.push_back(std::make_unique<ControlElement>(control, parentElement));
        byControl_.emplace(&control, controls_.back().get());
    });
}

const ControlElement* WindowElement::elementOf(const runtime::Control& control) const
{
    const auto found = byControl_.find(&control);
    return found != byControl_.end() ? found->second : nullptr;
}

}  // namespace ostravel::web
