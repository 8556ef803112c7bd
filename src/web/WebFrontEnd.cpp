#include "web/WebFrontEnd.h"

#include "frontend/ChangeCache.h"
#include "web/Dom.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace ostravel::web {

WebFrontEnd::WebFrontEnd(runtime::Program& program)
    : wakeTimer_(wallClock_, kFramePeriod), session_(program, wallClock_, wakeTimer_, *this, kFreshWindowDelay)
{
    session_.setFramePeriod(kFramePeriod);
    session_.addEndedListener([this] { programEnded(); });
    ostravel_dom_listen(this);
    ostravel_dom_surface(kSurfaceWidth, kSurfaceHeight, kButtonSide);
}

WebFrontEnd::~WebFrontEnd()
{
    ostravel_dom_listen(nullptr);
}

void WebFrontEnd::adoptWindow(runtime::Window& window)
{
    windows_.push_back(std::make_unique<WindowElement>(window));
}

void WebFrontEnd::syncWindows()
{
    for (auto& window : windows_) {
        if (window->syncLayer()) {
            raised_.erase(std::remove(raised_.begin(), raised_.end(), window.get()), raised_.end());
            raised_.push_back(window.get());
        }
    }
    const WindowElement* top = topmost();
    for (auto& window : windows_)
        window->syncControls(window.get() == top);
    if (top != nullptr && frontend::changed(title_, top->window().caption))
        ostravel_dom_title(title_->data(), static_cast<int>(title_->size()));
}

void WebFrontEnd::showPress(const runtime::Window& window, const runtime::Button& button, runtime::Millis duration)
{
    for (const auto& shown : windows_) {
        if (&shown->window() != &window)
            continue;
        if (const ControlElement* element = shown->elementOf(button))
            ostravel_dom_press(element->element(), static_cast<double>(duration));
    }
}

// The demo thinks after a frame has been drawn, a slice at a time.
void WebFrontEnd::thinkAfterPaint()
{
    ostravel_dom_think_soon();
}

void WebFrontEnd::think()
{
    session_.think();
}

// The shown window raised last: the one the player sees, and the tab is named after.
const WindowElement* WebFrontEnd::topmost() const
{
    for (auto window = raised_.rbegin(); window != raised_.rend(); ++window) {
        if ((*window)->window().visible())
            return *window;
    }
    return nullptr;
}

void WebFrontEnd::woken()
{
    session_.wake();
    settled_ = true;
}

void WebFrontEnd::clicked(int element)
{
    for (const auto& window : windows_) {
        const ControlElement* control = window->find(element);
        if (control == nullptr)
            continue;
        runtime::Window& target = window->window();
        runtime::Button* button = control->control().kind() == runtime::Control::Kind::Button
                                      ? target.findButton(control->control().name())
                                      : nullptr;
        if (button != nullptr && session_.click(target, *button))
            settled_ = false;
        return;
    }
}

// A hidden tab gets no frames: the driver wakes no more than it would for
// windows nobody sees, and the browser holds even those until the tab shows
// again, when the pacing catches up at most its stall allowance.
void WebFrontEnd::pageHidden(bool hidden)
{
    session_.setInView(!hidden);
}

void WebFrontEnd::programEnded()
{
    endShown_ = true;
    ostravel_dom_ended();
}

}  // namespace ostravel::web

// The page's calls back into the front end it was given (ostravel_dom_listen).
extern "C" {

EMSCRIPTEN_KEEPALIVE void ostravel_web_woken(void* owner)
{
    static_cast<ostravel::web::WebFrontEnd*>(owner)->woken();
}

EMSCRIPTEN_KEEPALIVE void ostravel_web_clicked(void* owner, int element)
{
    static_cast<ostravel::web::WebFrontEnd*>(owner)->clicked(element);
}

EMSCRIPTEN_KEEPALIVE void ostravel_web_hidden(void* owner, int hidden)
{
    static_cast<ostravel::web::WebFrontEnd*>(owner)->pageHidden(hidden != 0);
}

EMSCRIPTEN_KEEPALIVE void ostravel_web_think(void* owner)
{
    static_cast<ostravel::web::WebFrontEnd*>(owner)->think();
}

}  // extern "C"
