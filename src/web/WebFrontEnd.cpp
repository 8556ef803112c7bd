#include "web/WebFrontEnd.h"

#include "frontend/mirror/ChangeCache.h"
#include "frontend/mirror/LayoutExtent.h"
#include "frontend/session/FrameDriver.h"
#include "web/Dom.h"

#include <emscripten/emscripten.h>

namespace ostravel::web {

namespace {

// The frame of a 60 Hz display: the driver asks for the next frame when a
// wake-up is due within this, and the page wakes it at that frame.
constexpr runtime::Millis kFramePeriod = frontend::FrameDriver::kDefaultFramePeriod;

}  // namespace

WebFrontEnd::WebFrontEnd(runtime::Program& program) : Mirror(program), wakeTimer_(wallClock_, kFramePeriod)
{
    openSession(wallClock_, wakeTimer_, kFreshWindowDelay);
    session().setFramePeriod(kFramePeriod);
    session().addEndedListener([this] { programEnded(); });
    ostravel_dom_listen(this);
    // The page zooms the windows' layers as one so that every screen's
    // controls at their start fit; a portrait screen that would zoom the
    // smaller buttons below a touch's size asks to be turned instead.
    ostravel_dom_surface(frontend::kLayoutExtent.width, frontend::kLayoutExtent.height, frontend::kSmallButtonSide);
}

WebFrontEnd::~WebFrontEnd()
{
    ostravel_dom_listen(nullptr);
}

std::unique_ptr<frontend::WindowPeer> WebFrontEnd::makeWindowPeer(runtime::Window& window)
{
    return std::make_unique<WindowElement>(window, clicks_);
}

// The page is named after the window on top.
void WebFrontEnd::windowsSynced()
{
    const frontend::WindowMirror* top = topmost();
    if (top != nullptr && frontend::changed(title_, top->window().caption))
        ostravel_dom_title(title_->data(), static_cast<int>(title_->size()));
}

// The demo thinks after a frame has been drawn, a slice at a time.
void WebFrontEnd::thinkAfterPaint()
{
    ostravel_dom_think_soon();
}

void WebFrontEnd::think()
{
    session().think();
}

void WebFrontEnd::woken()
{
    session().wake();
}

void WebFrontEnd::clicked(int element)
{
    if (const auto found = clicks_.find(element); found != clicks_.end())
        found->second();
}

// A hidden tab gets no frames: the driver wakes no more than it would for
// windows nobody sees, and the browser holds even those until the tab shows
// again, when the pacing catches up at most its stall allowance.
void WebFrontEnd::pageHidden(bool hidden)
{
    session().setInView(!hidden);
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
