#pragma once

#include "runtime/Units.h"

namespace ostravel::runtime {
class Button;
class Window;
}  // namespace ostravel::runtime

namespace ostravel::frontend {

// What a session asks of the toolkit that shows its game. The toolkit also
// gives the session its clock and wake-ups (DriverPorts.h), and measures a
// label's text for the font fit (LabelFit.h) while it syncs.
class SessionView {
public:
    // Makes the toolkit's window for one the program has just created; windows
    // come in creation order, each once.
    virtual void adoptWindow(runtime::Window& window) = 0;

    // A seek has taken an adopted window back to before its first showing:
    // the model has it hidden, every control in the layout its first showing
    // built, and the next sync shows it so. Its controls are the same as
    // before. A toolkit that treats a window's first showing apart (where it
    // is placed, what is raised) treats its next showing as a first again.
    virtual void windowWithdrawn(runtime::Window& window) { (void)window; }

    // Brings every adopted window and its controls in line with the model,
    // touching only what changed; controls added to a window since the last
    // sync get their widgets first.
    virtual void syncWindows() = 0;

    // Shows a button pressed for `duration` ms, as a click on it would; nothing
    // when the button has no widget.
    virtual void showPress(const runtime::Window& window, const runtime::Button& button, runtime::Millis duration) = 0;

    // Asks for one Session::think() once the frame just synced is painted.
    virtual void thinkAfterPaint() = 0;

    // False once there is nothing left to show the model on (the page has
    // taken every window away at the end): syncs stop then.
    virtual bool showsModel() const { return true; }

protected:
    ~SessionView() = default;
};

}  // namespace ostravel::frontend
