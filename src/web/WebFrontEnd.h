#pragma once

#include "frontend/mirror/Mirror.h"
#include "runtime/Program.h"
#include "web/BrowserPorts.h"
#include "web/WindowElement.h"

#include <memory>
#include <optional>
#include <string>

namespace ostravel::web {

// Puts a program in a page: one full-page layer per created window, a window
// shown later on top of those shown before, one element per control
// (frontend::Mirror); the session at the display's frames; clicks fed back to
// it. The elements follow the model after every step the session takes: at
// most once a frame, and at once after a click. Only the window on top is in
// view. When the program ends, every layer goes and the page says so. One per
// page; the program must outlive it.
class WebFrontEnd final : public frontend::Mirror {
public:
    // A window just shown ignores clicks this long: the desktop's default
    // double-click interval.
    static constexpr runtime::Millis kFreshWindowDelay = 400;

    explicit WebFrontEnd(runtime::Program& program);
    ~WebFrontEnd();

    // What the page reports.
    void woken();
    void clicked(int element);
    void pageHidden(bool hidden);
    void think();

private:
    std::unique_ptr<frontend::WindowPeer> makeWindowPeer(runtime::Window& window) override;
    bool inView(const frontend::WindowMirror& window) const override { return &window == topmost(); }
    void windowsSynced() override;
    void thinkAfterPaint() override;
    bool showsModel() const override { return !endShown_; }

    void programEnded();

    BrowserWallClock wallClock_;
    FrameWakeTimer wakeTimer_;
    ClickTargets clicks_;
    std::optional<std::string> title_;
    bool endShown_ = false;
};

}  // namespace ostravel::web
