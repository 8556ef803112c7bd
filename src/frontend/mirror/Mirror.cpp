/*
 * Holds one WindowMirror per window the session reports and the order in which windows were shown.
 * Each sync first updates every window's look and visibility, moving each newly shown one to the
 * top, then the controls of the windows the binding reports in view. Clicks from any button go
 * through the session, and scripted presses reach the button's peer.
 */
#include "frontend/mirror/Mirror.h"

#include <algorithm>

namespace ostravel::frontend {

Mirror::~Mirror() = default;

void Mirror::openSession(const WallClock& clock, WakeTimer& timer, runtime::Millis freshWindowInterval)
{
    session_.emplace(program_, clock, timer, static_cast<SessionView&>(*this), freshWindowInterval);
}

void Mirror::adoptWindow(runtime::Window& window)
{
    windows_.push_back(std::make_unique<WindowMirror>(
        window, makeWindowPeer(window),
        [this](runtime::Window& shown, runtime::Button& button) { session_->click(shown, button); }));
}

// Shown again, it goes on top as on its first showing.
void Mirror::windowWithdrawn(runtime::Window& window)
{
    for (const auto& mirror : windows_) {
        if (&mirror->window() != &window)
            continue;
        mirror->withdrawn();
        stacked_.erase(std::remove(stacked_.begin(), stacked_.end(), mirror.get()), stacked_.end());
    }
}

void Mirror::syncWindows()
{
    for (const auto& window : windows_) {
        if (window->syncWindow()) {
            // A window shown again leaves its old place and goes to the top, so stacked_ holds
            // each window at most once.
            stacked_.erase(std::remove(stacked_.begin(), stacked_.end(), window.get()), stacked_.end());
            stacked_.push_back(window.get());
        }
    }
    for (const auto& window : windows_)
        window->syncControls(inView(*window));
    windowsSynced();
}

const WindowMirror* Mirror::topmost() const
{
    // Searches from the top down and skips windows hidden since, so hiding the top window makes
    // the one shown before it topmost.
    for (auto window = stacked_.rbegin(); window != stacked_.rend(); ++window) {
        if ((*window)->window().visible())
            return *window;
    }
    return nullptr;
}

void Mirror::showPress(const runtime::Window& window, const runtime::Button& button, runtime::Millis duration)
{
    for (const auto& shown : windows_) {
        if (&shown->window() != &window)
            continue;
        // A button that has no peer yet gets no press.
        if (ControlPeer* peer = shown->peerOf(button))
            peer->press(duration);
    }
}

}  // namespace ostravel::frontend
