#pragma once

#include "desktop/AfterRepaint.h"
#include "desktop/NativeWindowWatch.h"
#include "desktop/QtDriverPorts.h"
#include "desktop/TheatreWindow.h"
#include "desktop/WindowView.h"
#include "frontend/mirror/Mirror.h"
#include "runtime/Program.h"

#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace ostravel::desktop {

// Puts a program on the desktop: one top-level widget per created window, one
// widget per control (frontend::Mirror), the session on Qt's event loop,
// clicks and window closing fed back to it. The widgets follow the model after
// every step the session takes: at most once a display frame, and at once
// after a click. A window is out of view while the X server says other windows
// cover it. When the program ends, the application's event loop is told to
// finish with status 0. The program must outlive the front end.
class QtFrontEnd final : public frontend::Mirror {
public:
    // Milliseconds on a monotonic clock; the process's own unless given.
    using WallClockFunction = std::function<runtime::Millis()>;

    // The session's frames follow the primary screen's refresh rate, and a
    // window just shown ignores clicks for the desktop's double-click
    // interval.
    explicit QtFrontEnd(runtime::Program& program, WallClockFunction wallClock = {});
    ~QtFrontEnd();

    // The top-level widget of a created window; nullptr before that.
    QWidget* widgetFor(const runtime::Window& window) const;

    // Opens the theatre's window (TheatreWindow.h) beside the game's, for a
    // replay or the demo played in the theatre, or live play at another
    // speed. A game window shown later does not take the keyboard from it.
    void showTheatre(frontend::Theatre& theatre);
    // nullptr until shown.
    TheatreWindow* theatreWindow() const { return theatre_.get(); }

private:
    std::unique_ptr<frontend::WindowPeer> makeWindowPeer(runtime::Window& window) override;
    bool inView(const frontend::WindowMirror& window) const override;
    void windowsSynced() override;
    void thinkAfterPaint() override;

    void windowDestroyed(QWidget* widget);
    void programEnded();
    void syncSoon();

    std::unique_ptr<frontend::WallClock> wallClock_;
    QtWakeTimer wakeTimer_;
    std::vector<const WindowView*> views_;  // the windows' peers, in creation order
    NativeWindowWatch native_;
    AfterRepaint thinking_;
    std::unique_ptr<TheatreWindow> theatre_;
};

}  // namespace ostravel::desktop
