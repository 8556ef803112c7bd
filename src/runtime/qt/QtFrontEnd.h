#pragma once

#include "runtime/Program.h"
#include "runtime/qt/NativeWindowWatch.h"
#include "runtime/qt/FreshWindowGuard.h"
#include "runtime/qt/RealTimeDriver.h"
#include "runtime/qt/WindowView.h"

#include <QElapsedTimer>
#include <QTimer>

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace ostravel::gui {

// Puts a program on the desktop: one top-level widget per created window,
// its clock driven in real time, clicks and window closing fed back to it.
// The widgets follow the model at most once a display frame. When the
// program ends, the application's event loop is told to finish with status 0.
// The program must outlive the front end.
class QtFrontEnd {
public:
    explicit QtFrontEnd(runtime::Program& program, RealTimeDriver::WallClock wallClock = {});
    ~QtFrontEnd();
    QtFrontEnd(const QtFrontEnd&) = delete;
    QtFrontEnd& operator=(const QtFrontEnd&) = delete;

    // Shows what the program shows and starts its clock.
    void start();

    // Brings every widget in line with the model right away.
    void syncNow();

    // The top-level widget of a created window; nullptr before that.
    QWidget* widgetFor(const runtime::Window& window) const;

    RealTimeDriver& driver() { return driver_; }

    // How long a newly shown window ignores clicks; the desktop's
    // double-click interval unless set.
    void setFreshWindowDelay(runtime::Millis ms) { freshWindows_.setInterval(ms); }

private:
    void requestSync();
    void programEnded();
    void clicked(runtime::Window& window, runtime::Button& button);
    void windowDestroyed(QWidget* widget);

    runtime::Program& program_;
    RealTimeDriver driver_;
    std::vector<std::unique_ptr<WindowView>> views_;  // in window creation order
    NativeWindowWatch native_;
    FreshWindowGuard freshWindows_;
    QTimer frameTimer_;
    QElapsedTimer sinceSync_;
    int frameMillis_ = 16;
    std::function<void()> previousOnEnded_;
};

}  // namespace ostravel::gui
