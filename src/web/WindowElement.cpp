/*
 * Mirrors one runtime window onto a page element. The constructor creates the element from the
 * window's name. syncLook sends the background colour and picture to the page only when `changed`
 * reports them changed. show raises and reveals the element, and hide conceals it. makePeer builds
 * each control's element under the window's element or under its parent control's element, and
 * records the control's click by element number.
 */
#include "web/WindowElement.h"

#include "frontend/mirror/ChangeCache.h"
#include "web/Css.h"
#include "web/Dom.h"
#include "web/ShowPicture.h"

#include <string>

namespace ostravel::web {

using frontend::changed;

WindowElement::WindowElement(const runtime::Window& window, ClickTargets& clicks)
    : window_(window),
      clicks_(clicks),
      element_(ostravel_dom_window(window.name().data(), static_cast<int>(window.name().size())))
{
}

void WindowElement::syncLook()
{
    if (changed(fill_, window_.background)) {
        const std::string css = cssColour(window_.background);
        ostravel_dom_fill(element_, css.data(), static_cast<int>(css.size()));
    }
    if (changed(picture_, window_.backgroundPicture))
        showPicture(element_, window_.backgroundPicture);
}

// The flag is ignored, so showing again raises the element just as a first show does, and the
// window shown last ends up on top.
void WindowElement::show(bool)
{
    ostravel_dom_raise(element_);
    ostravel_dom_shown(element_, true);
}

void WindowElement::hide()
{
    ostravel_dom_shown(element_, false);
}

std::unique_ptr<frontend::ControlPeer> WindowElement::makePeer(const runtime::Control& control,
                                                               frontend::ControlPeer* parent,
                                                               std::function<void()> onClick)
{
    // Every control peer here is a ControlElement, a box's the element of its
    // children.
    const int parentElement = parent != nullptr ? static_cast<ControlElement*>(parent)->element() : element_;
    std::unique_ptr<ControlElement> made = makeControlElement(control, parentElement);
    // Only controls given a click get an entry. Because emplace keeps an existing entry, a second
    // click for the same element number is dropped.
    if (onClick)
        clicks_.emplace(made->element(), std::move(onClick));
    return made;
}

}  // namespace ostravel::web
