#pragma once

#include "frontend/FrameDriver.h"
#include "frontend/FreshWindowGuard.h"
#include "frontend/qt/AfterRepaint.h"
#include "frontend/qt/NativeWindowWatch.h"
#include "frontend/qt/QtDriverPorts.h"
#include "frontend/qt/WindowView.h"
#include "runtime/Program.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class QWidget;

namespace ostravel::gui {

// Puts a program on the desktop: one top-level widget per created window, its
// clock driven in real time by the frame driver, clicks and window closing fed
// back to it. The widgets follow the model after every step the driver takes:
// at most once a display frame, and at once after a click. When the program
// ends, the application's event loop is told to finish with status 0. The
// program must outlive the front end.
class QtFrontEnd {
public:
    // Milliseconds on a monotonic clock; the process's own unless given.
    using WallClockFunction = std::function<runtime::Millis()>;

    explicit QtFrontEnd(runtime::Program& program, WallClockFunction wallClock = {});
    ~QtFrontEnd();
    QtFrontEnd(const QtFrontEnd&) = delete;
    QtFrontEnd& operator=(const QtFrontEnd&) = delete;

    // Shows what the program shows and starts its clock.
    void start();

    // Brings every widget in line with the model right away.
    void syncNow();

    // The top-level widget of a created window; nullptr before that.
    QWidget* widgetFor(const runtime::Window& window) const;

    frontend::FrameDriver& driver() { return driver_; }

    // How long a newly shown window ignores clicks; the desktop's
    // double-click interval unless set.
    void setFreshWindowDelay(runtime::Millis ms) { freshWindows_.setInterval(ms); }

    // Shows a button pressed for a moment, as a click on it would: for the
    // clicks of a replay or the demo, which come from no mouse.
    void showPressed(const runtime::Window& window, const runtime::Button& button);

private:
    void clicked(runtime::Window& window, runtime::Button& button);
    void windowDestroyed(QWidget* widget);
    void programEnded();
    void syncSoon();
    void followViewState();
    void thinkSoon();
    void pressPending();

    runtime::Program& program_;
    std::unique_ptr<frontend::WallClock> wallClock_;
    QtWakeTimer wakeTimer_;
    frontend::FrameDriver driver_;
    std::vector<std::unique_ptr<WindowView>> views_;  // in window creation order
    NativeWindowWatch native_;
    frontend::FreshWindowGuard freshWindows_;
    runtime::Program::ListenerId endedListener_ = 0;
    std::vector<std::pair<const runtime::Window*, const runtime::Button*>> pendingPresses_;
    AfterRepaint thinking_;
};

}  // namespace ostravel::gui
