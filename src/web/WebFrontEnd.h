#pragma once

#include "frontend/Session.h"
#include "frontend/SessionView.h"
#include "runtime/Program.h"
#include "web/BrowserPorts.h"
#include "web/WindowElement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ostravel::web {

// Puts a program in a page: one full-page layer per created window, a window
// shown later on top of those shown before; the session (frontend::Session)
// at the display's frames; clicks fed back to it. The
// elements follow the model after every step the driver takes: at most once a
// frame, and at once after a click. When the program ends, every layer goes
// and the page says so. One per page; the program must outlive it.
class WebFrontEnd final : private frontend::SessionView {
public:
    // The frame of a 60 Hz display: the driver asks for the next frame when
    // a wake-up is due within this, and the page wakes it at that frame.
    static constexpr runtime::Millis kFramePeriod = 16;
    // A window just shown ignores clicks this long: the desktop's default
    // double-click interval.
    static constexpr runtime::Millis kFreshWindowDelay = 400;
    // The page zooms the game's windows as one surface so that this much of
    // each, from its top-left, fits the screen (pixels): every screen's
    // controls lie within it at their start, the win screen's wide button
    // reaching furthest right and down.
    static constexpr int kSurfaceWidth = 617;
    static constexpr int kSurfaceHeight = 441;
    // The side of the game's smaller buttons (Stop, Jump, the level numbers),
    // which a touch needs at 24 CSS pixels at least: a portrait screen that
    // would zoom them below that asks to be turned instead.
    static constexpr int kButtonSide = 33;

    explicit WebFrontEnd(runtime::Program& program);
    ~WebFrontEnd();
    WebFrontEnd(const WebFrontEnd&) = delete;
    WebFrontEnd& operator=(const WebFrontEnd&) = delete;

    // Shows what the program shows and starts its clock.
    void start() { session_.start(); }

    // Brings every element in line with the model right away.
    void syncNow() { session_.sync(); }

    // Its ending listeners are called once the page has said that the game
    // has ended.
    frontend::Session& session() { return session_; }

    // Whether every tick due at the program's current millisecond has run: not
    // right after a click, whose millisecond's ticks come at the next frame.
    bool settled() const { return settled_; }

    // What the page reports.
    void woken();
    void clicked(int element);
    void pageHidden(bool hidden);
    void think();

private:
    void adoptWindow(runtime::Window& window) override;
    void syncWindows() override;
    void showPress(const runtime::Window& window, const runtime::Button& button, runtime::Millis duration) override;
    void thinkAfterPaint() override;
    bool showsModel() const override { return !endShown_; }

    const WindowElement* topmost() const;
    void programEnded();

    BrowserWallClock wallClock_;
    FrameWakeTimer wakeTimer_;
    frontend::Session session_;
    std::vector<std::unique_ptr<WindowElement>> windows_;  // in creation order
    std::vector<const WindowElement*> raised_;             // shown windows, bottom to top
    std::optional<std::string> title_;
    bool settled_ = true;
    bool endShown_ = false;
};

}  // namespace ostravel::web
