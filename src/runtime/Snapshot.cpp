/*
 * Saves and restores Program's state as flat vectors. save walks the created windows in creation
 * order and stores, for each one, its place among the declared windows and the offsets at which
 * its control and timer states begin in the shared vectors. restore lines up the created windows,
 * takes back or creates windows to match, checks the clock's timer count, and then copies the
 * clock, the random generator and each window's states back using those offsets. stateOf and
 * setStateOf convert a control to and from the variant according to its kind.
 */
#include "runtime/Snapshot.h"

#include <algorithm>
#include <stdexcept>

namespace ostravel::runtime {

namespace {

// The window's index in declared_ is what identifies it in a snapshot, so a window that was never
// declared cannot be saved.
std::size_t placeOf(const std::vector<Window*>& declared, const Window& window)
{
    const auto found = std::find(declared.begin(), declared.end(), &window);
    if (found == declared.end())
        throw std::logic_error("window '" + window.name() + "' was never declared");
    return static_cast<std::size_t>(found - declared.begin());
}

// A window built the same way has the same kinds in the same places.
template <typename Kind>
void restoreAs(Control& control, const Program::Snapshot::ControlState& state)
{
    // std::get throws bad_variant_access if the saved variant holds another kind, which happens
    // only between programs built differently.
    static_cast<Kind&>(control).setState(std::get<typename Kind::State>(state));
}

}  // namespace

Program::Snapshot::ControlState Program::Snapshot::stateOf(const Control& control)
{
    switch (control.kind()) {
    case Control::Kind::Box:
        return static_cast<const Box&>(control).state();
    case Control::Kind::Button:
        return static_cast<const Button&>(control).state();
    case Control::Kind::Label:
        // The Label case leaves the switch so that the function ends in a return statement on
        // every path.
        break;
    }
    return static_cast<const Label&>(control).state();
}

void Program::Snapshot::setStateOf(Control& control, const ControlState& state)
{
    switch (control.kind()) {
    case Control::Kind::Box:
        restoreAs<Box>(control, state);
        break;
    case Control::Kind::Button:
        restoreAs<Button>(control, state);
        break;
    case Control::Kind::Label:
        restoreAs<Label>(control, state);
        break;
    }
}

Program::Snapshot Program::save() const
{
    Snapshot snapshot;
    // The clock's fields are copied directly, with no call into the clock, so saving changes
    // nothing.
    snapshot.now = clock_.now_;
    snapshot.nextDue = clock_.nextDue_;
    snapshot.stopped = clock_.stopped_;
    snapshot.deliveredThrough = clock_.deliveredThrough_;
    // Lets restore confirm that both clocks hold the same number of timers.
    snapshot.clockTimerCount = clock_.timers_.size();
    snapshot.random = random_;

    snapshot.windows.reserve(created_.size());
    for (const Window* window : created_) {
        snapshot.windows.push_back(
            {placeOf(declared_, *window), window->state(), snapshot.controls.size(), snapshot.timers.size()});
        for (const auto& control : window->controls_)
            snapshot.controls.push_back(Snapshot::stateOf(*control));
        for (const auto& timer : window->timers_)
            snapshot.timers.push_back(timer->state());
    }
    return snapshot;
}

void Program::restore(const Snapshot& snapshot)
{
    // The windows created in the same order here and in the snapshot stay;
    // the rest go back, the last first, so that the clock's timers stay in
    // creation order; then those the snapshot has are created in its order.
    std::size_t same = 0;
    // Example: created here [A,B,C] and in the snapshot [A,C]: same is 1, C and then B are taken
    // back, and C is created again.
    while (same < created_.size() && same < snapshot.windows.size() &&
           created_[same] == declared_.at(snapshot.windows[same].declared))
        ++same;
    while (created_.size() > same)
        uncreateLast();
    // After this loop created_ lists the snapshot's windows in its order; create reuses the layout
    // of a window that was already built.
    for (std::size_t w = same; w < snapshot.windows.size(); ++w)
        create(*declared_.at(snapshot.windows[w].declared));
    // The same windows but a different timer count means the windows' timers differ, so the saved
    // offsets could not be trusted.
    if (clock_.timers_.size() != snapshot.clockTimerCount)
        throw std::logic_error("a snapshot of a program built another way");

    // The clock's fields are written after the windows are created, so the saved values replace
    // whatever adopting the timers set.
    clock_.now_ = snapshot.now;
    clock_.nextDue_ = snapshot.nextDue;
    clock_.stopped_ = snapshot.stopped;
    clock_.deliveredThrough_ = snapshot.deliveredThrough;
    random_ = snapshot.random;

    for (std::size_t w = 0; w < created_.size(); ++w) {
        Window& window = *created_[w];
        const Snapshot::WindowState& saved = snapshot.windows[w];
        static_cast<WindowFields&>(window) = saved.own.fields;
        // Visibility is restored separately because WindowFields does not include it.
        window.visible_ = saved.own.visible;
        for (std::size_t c = 0; c < window.controls_.size(); ++c)
            Snapshot::setStateOf(*window.controls_[c], snapshot.controls[saved.firstControl + c]);
        for (std::size_t t = 0; t < window.timers_.size(); ++t)
            window.timers_[t]->state_ = snapshot.timers[saved.firstTimer + t];
    }
}

}  // namespace ostravel::runtime
