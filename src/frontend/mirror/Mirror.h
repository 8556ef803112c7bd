#pragma once

#include "frontend/mirror/Peers.h"
#include "frontend/mirror/WindowMirror.h"
#include "frontend/session/DriverPorts.h"
#include "frontend/session/Session.h"
#include "frontend/session/SessionView.h"
#include "runtime/Program.h"

#include <memory>
#include <optional>
#include <vector>

namespace ostravel::frontend {

// The toolkit-free half of showing a program in a toolkit, and the session
// that plays it: a binding derives from it and adds only its own, the peers
// that show windows and controls (Peers.h), whether a window can be seen, and
// what it does after a sync.
//
// The session syncs after every step it takes. A sync first brings every
// created window itself in line, its look and whether it is shown, a window
// just shown going on top of the others; then the controls of each window in
// view; then the binding follows. Out of view, covered by other windows, a
// window's controls wait: nobody can see them, and the sync that brings the
// window back into view brings them up to date before anything is painted.
class Mirror : private SessionView {
public:
    Mirror(const Mirror&) = delete;
    Mirror& operator=(const Mirror&) = delete;

    Session& session() { return *session_; }
    const Session& session() const { return *session_; }

protected:
    explicit Mirror(runtime::Program& program) : program_(program) {}
    ~Mirror();

    // Opens the session on the binding's clock and wake-ups, which must
    // outlive it; once, in the binding's constructor. A window just shown
    // ignores clicks for `freshWindowInterval` ms.
    void openSession(const WallClock& clock, WakeTimer& timer, runtime::Millis freshWindowInterval);

    // The peer for a window the program has just created.
    virtual std::unique_ptr<WindowPeer> makeWindowPeer(runtime::Window& window) = 0;
    // Whether anything of a window can be seen: not while other windows
    // cover it.
    virtual bool inView(const WindowMirror& window) const = 0;
    // At the end of every sync.
    virtual void windowsSynced() {}

    // In creation order.
    const std::vector<std::unique_ptr<WindowMirror>>& windows() const { return windows_; }
    // The window shown last of those shown now, on top of the others; nullptr
    // when none is shown.
    const WindowMirror* topmost() const;

private:
    void adoptWindow(runtime::Window& window) final;
    void windowWithdrawn(runtime::Window& window) final;
    void syncWindows() final;
    void showPress(const runtime::Window& window, const runtime::Button& button, runtime::Millis duration) final;

    runtime::Program& program_;
    std::optional<Session> session_;
    std::vector<std::unique_ptr<WindowMirror>> windows_;
    std::vector<const WindowMirror*> stacked_;  // each window shown so far, bottom to top
};

}  // namespace ostravel::frontend
