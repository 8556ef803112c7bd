#include "runtime/Snapshot.h"

namespace ostravel::runtime {

namespace {

Program::Snapshot::ControlState stateOf(const Control& control)
{
    switch (control.kind()) {
    case Control::Kind::Box:
        return static_cast<const Box&>(control).state();
    case Control::Kind::Button:
        return static_cast<const Button&>(control).state();
    case Control::Kind::Label:
        break;
    }
    return static_cast<const Label&>(control).state();
}

// A window rebuilt the same way has the same kinds in the same places.
template <typename Kind>
void restoreAs(Control& control, const Program::Snapshot::ControlState& state)
{
    static_cast<Kind&>(control).setState(std::get<typename Kind::State>(state));
}

}  // namespace

Program::Snapshot Program::save() const
{
    Snapshot snapshot;
    snapshot.now = clock_.now_;
    snapshot.nextDue = clock_.nextDue_;
    snapshot.stopped = clock_.stopped_;
    snapshot.deliveredThrough = clock_.deliveredThrough_;
    snapshot.clockTimerCount = clock_.timers_.size();
    snapshot.random = random_;

    snapshot.windows.reserve(created_.size());
    for (const Window* window : created_) {
        snapshot.windows.push_back({window->state(), snapshot.controls.size(), snapshot.timers.size()});
        for (const auto& control : window->controls_)
            snapshot.controls.push_back(stateOf(*control));
        for (const auto& timer : window->timers_)
            snapshot.timers.push_back(timer->state());
    }
    return snapshot;
}

void Program::restore(const Snapshot& snapshot)
{
    // Windows created since the save go back to never having been shown.
    for (std::size_t i = snapshot.windows.size(); i < created_.size(); ++i) {
        Window& window = *created_[i];
        window.controls_.clear();
        window.timers_.clear();
        window.created_ = false;
        window.visible_ = false;
    }
    created_.resize(snapshot.windows.size());
    clock_.timers_.resize(snapshot.clockTimerCount);

    clock_.now_ = snapshot.now;
    clock_.nextDue_ = snapshot.nextDue;
    clock_.stopped_ = snapshot.stopped;
    clock_.deliveredThrough_ = snapshot.deliveredThrough;
    random_ = snapshot.random;

    for (std::size_t w = 0; w < created_.size(); ++w) {
        Window& window = *created_[w];
        const Snapshot::WindowState& saved = snapshot.windows[w];
        static_cast<WindowFields&>(window) = saved.own.fields;
        window.visible_ = saved.own.visible;
        for (std::size_t c = 0; c < window.controls_.size(); ++c) {
            Control& control = *window.controls_[c];
            const Snapshot::ControlState& state = snapshot.controls[saved.firstControl + c];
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
        for (std::size_t t = 0; t < window.timers_.size(); ++t)
            window.timers_[t]->state_ = snapshot.timers[saved.firstTimer + t];
    }
}

}  // namespace ostravel::runtime
