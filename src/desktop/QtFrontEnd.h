#pragma once

#include "desktop/AfterRepaint.h"
#include "desktop/NativeWindowWatch.h"
#include "desktop/QtDriverPorts.h"
#include "desktop/WindowView.h"
#include "frontend/Session.h"
#include "frontend/SessionView.h"
#include "runtime/Program.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace ostravel::desktop {

// Puts a program on the desktop: one top-level widget per created window, the
// session (frontend::Session) on Qt's event loop, clicks and window closing fed
// back to it. The widgets follow the model after every step the session takes:
// at most once a display frame, and at once after a click. When the program
// ends, the application's event loop is told to finish with status 0. The
// program must outlive the front end.
class QtFrontEnd final : private frontend::SessionView {
public:
    // Milliseconds on a monotonic clock; the process's own unless given.
    using WallClockFunction = std::function<runtime::Millis()>;

    explicit QtFrontEnd(runtime::Program& program, WallClockFunction wallClock = {});
    ~QtFrontEnd();
    QtFrontEnd(const QtFrontEnd&) = delete;
    QtFrontEnd& operator=(const QtFrontEnd&) = delete;

    // Shows what the program shows and starts its clock.
    void start() { session_.start(); }

    // Brings every widget in line with the model right away.
    void syncNow() { session_.sync(); }

    // The top-level widget of a created window; nullptr before that.
    QWidget* widgetFor(const runtime::Window& window) const;

    frontend::Session& session() { return session_; }

    // How long a newly shown window ignores clicks; the desktop's
    // double-click interval unless set.
    void setFreshWindowDelay(runtime::Millis ms) { session_.setFreshWindowInterval(ms); }

private:
    void adoptWindow(runtime::Window& window) override;
    void syncWindows() override;
    void showPress(const runtime::Window& window, const runtime::Button& button, runtime::Millis duration) override;
    void thinkAfterPaint() override;

    void windowDestroyed(QWidget* widget);
    void programEnded();
    void syncSoon();
    void followViewState();

    std::unique_ptr<frontend::WallClock> wallClock_;
    QtWakeTimer wakeTimer_;
    frontend::Session session_;
    std::vector<std::unique_ptr<WindowView>> views_;  // in window creation order
    NativeWindowWatch native_;
    AfterRepaint thinking_;
};

}  // namespace ostravel::desktop
