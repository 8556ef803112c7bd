/*
 * Runs the window lifecycle, the ending and clicks for Program. create builds a window once,
 * records its first layout (window, control and timer states taken before the clock adopts its
 * timers) and then hands the timers to the clock. uncreateLast undoes one create using that
 * record; it relies on created_ and the clock's timers being in the same order. end stops the
 * clock, which makes ended() true, hides every created window and then calls the ended listeners.
 */
#include "runtime/Program.h"

#include "runtime/Snapshot.h"

#include <stdexcept>
#include <utility>

namespace ostravel::runtime {

Program::Program(std::uint64_t seed) : random_(seed)
{
}

Program::~Program() = default;

Window* Program::find(std::string_view name) const
{
    for (Window* window : declared_) {
        if (window->name() == name)
            return window;
    }
    return nullptr;
}

void Program::show(Window& window)
{
    // Showing after the end does nothing, so no window is built and no timer is adopted once the
    // clock is stopped.
    if (ended())
        return;
    // Only the first showing, or the first after a restore took the window back, goes through
    // create; later showings only set visibility.
    if (!window.created_)
        create(window);
    window.visible_ = true;
}

void Program::hide(Window& window)
{
    window.visible_ = false;
}

void Program::create(Window& window)
{
    // built_ stays true after uncreateLast, so build runs once per window; a window created again
    // keeps its controls and its first recorded layout.
    if (!window.built_) {
        window.build();
        window.built_ = true;
        auto layout = std::make_unique<Layout>();
        layout->own = window.state();
        for (const auto& control : window.controls_)
            layout->controls.push_back(Snapshot::stateOf(*control));
        for (const auto& timer : window.timers_)
            layout->timers.push_back(timer->state());
        firstLayouts_.emplace_back(&window, std::move(layout));
    }
    window.created_ = true;
    created_.push_back(&window);
    // The window is pushed onto created_ before its timers are adopted, which keeps the clock's
    // timers grouped in creation order; uncreateLast's resize depends on that.
    clock_.adopt(window.timersByPriority());
}

const Program::Layout& Program::firstLayoutOf(const Window& window) const
{
    for (const auto& [built, layout] : firstLayouts_) {
        if (built == &window)
            return *layout;
    }
    // Reached only for a window that was never built, because create records a layout before it
    // marks a window created.
    throw std::logic_error("window '" + window.name() + "' has no layout");
}

void Program::uncreateLast()
{
    // Needs a non-empty created_; restore calls it only while created_ holds more windows than the
    // matching prefix.
    Window& window = *created_.back();
    const Layout& layout = firstLayoutOf(window);
    // Its timers are the last the clock adopted.
    clock_.timers_.resize(clock_.timers_.size() - window.timers_.size());
    static_cast<WindowFields&>(window) = layout.own.fields;
    window.visible_ = false;
    for (std::size_t c = 0; c < window.controls_.size(); ++c)
        Snapshot::setStateOf(*window.controls_[c], layout.controls[c]);
    for (std::size_t t = 0; t < window.timers_.size(); ++t) {
        window.timers_[t]->state_ = layout.timers[t];
        // With no clock, a later switchOn only records enabledAtStart, as it does while the window
        // is being built.
        window.timers_[t]->clock_ = nullptr;
    }
    window.created_ = false;
    created_.pop_back();
}

void Program::end()
{
    // A second call does nothing, so each listener runs at most once.
    if (ended())
        return;
    // The clock stops first, so ended() is already true while the listeners run, and a show from a
    // listener is ignored.
    clock_.stop();
    for (Window* window : created_)
        window->visible_ = false;
    // A copy: a listener may add or take off listeners.
    const auto listeners = endedListeners_;
    for (const auto& listener : listeners)
        listener.second();
}

Program::ListenerId Program::addEndedListener(std::function<void()> listener)
{
    endedListeners_.emplace_back(nextListener_, std::move(listener));
    // Ids come from a counter that only grows, so a removed id is not handed out again.
    return nextListener_++;
}

void Program::removeEndedListener(ListenerId id)
{
    std::erase_if(endedListeners_, [id](const auto& listener) { return listener.first == id; });
}

void Program::click(Window& window, Button& button)
{
    if (ended() || !window.visible() || !button.enabled || !button.visible)
        return;
    // Walks up the chain of boxes; any hidden ancestor blocks the click.
    for (const Box* box = button.parent; box != nullptr; box = box->parent) {
        if (!box->visible)
            return;
    }
    // An empty onClick is skipped.
    if (button.onClick)
        button.onClick();
}

}  // namespace ostravel::runtime
