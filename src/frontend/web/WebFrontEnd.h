#pragma once

#include "frontend/FrameDriver.h"
#include "frontend/FreshWindowGuard.h"
#include "frontend/web/BrowserPorts.h"
#include "frontend/web/WindowElement.h"
#include "runtime/Program.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostravel::web {

// Puts a program in a page: one full-page layer per created window, a window
// shown later on top of those shown before; its clock driven in real time by
// the frame driver at the display's frames; clicks fed back to it. The
// elements follow the model after every step the driver takes: at most once a
// frame, and at once after a click. When the program ends, every layer goes
// and the page says so. One per page; the program must outlive it.
class WebFrontEnd {
public:
    // The frame of a 60 Hz display: the driver asks for the next frame when
    // a wake-up is due within this, and the page wakes it at that frame.
    static constexpr runtime::Millis kFramePeriod = 16;
    // A window just shown ignores clicks this long: the desktop's default
    // double-click interval.
    static constexpr runtime::Millis kFreshWindowDelay = 400;

    explicit WebFrontEnd(runtime::Program& program);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Shows what the program shows and starts its clock.
    void start();

    // Brings every element in line with the model right away.
    void syncNow();

    frontend::FrameDriver& driver() { return driver_; }

    // Shows a button pressed for a moment, as a click on it would: for the
    // clicks of a replay or the demo, which come from no mouse.
    void showPressed(const runtime::Window& window, const runtime::Button& button);

    // Called once the page has said that the game has ended.
    std::function<void()> afterEnd;

    // Whether every tick due at the program's current millisecond has run: not
    // right after a click, whose millisecond's ticks come at the next frame.
    bool settled() const { return settled_; }

    // What the page reports.
    void woken();
    void clicked(int element);
    void pageHidden(bool hidden);
    void think();

private:
    const WindowElement* topmost() const;
    void programEnded();
    void pressPending();

    runtime::Program& program_;
    BrowserWallClock wallClock_;
    FrameWakeTimer wakeTimer_;
    frontend::FrameDriver driver_;
    frontend::FreshWindowGuard freshWindows_;
    std::vector<std::unique_ptr<WindowElement>> windows_;  // in creation order
    std::vector<const WindowElement*> raised_;  // shown windows, bottom to top
    std::optional<std::string> title_;
    std::vector<std::pair<const runtime::Window*, const runtime::Button*>> pendingPresses_;
    runtime::Program::ListenerId endedListener_ = 0;
    bool settled_ = true;
    bool endShown_ = false;
};

}  // namespace ostravel::web
