#include "runtime/Snapshot.h"

namespace ostravel::runtime {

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
        snapshot.windows.push_back({window->visible_, snapshot.controls.size(), snapshot.timers.size()});
        for (const auto& control : window->controls_) {
            Snapshot::ControlState& state = snapshot.controls.emplace_back();
            state.left = control->left;
            state.top = control->top;
            state.width = control->width;
            state.height = control->height;
            state.visible = control->visible;
            if (control->kind() == Control::Kind::Button)
                state.enabled = static_cast<const Button&>(*control).enabled;
            else if (control->kind() == Control::Kind::Label)
                state.caption = static_cast<const Label&>(*control).caption();
        }
        for (const auto& timer : window->timers_) {
            snapshot.timers.push_back({timer->interval_, timer->due_, static_cast<int>(timer->phase_),
                                       timer->enabledAtStart_});
        }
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
        window.visible_ = saved.visible;
        for (std::size_t c = 0; c < window.controls_.size(); ++c) {
            Control& control = *window.controls_[c];
            const Snapshot::ControlState& state = snapshot.controls[saved.firstControl + c];
            control.left = state.left;
            control.top = state.top;
            control.width = state.width;
            control.height = state.height;
            control.visible = state.visible;
            if (control.kind() == Control::Kind::Button) {
                static_cast<Button&>(control).enabled = state.enabled;
            } else if (control.kind() == Control::Kind::Label) {
                // A counter kept as a number reads back the same from its text.
                auto& label = static_cast<Label&>(control);
                if (label.caption() != state.caption)
                    label.setCaption(state.caption);
            }
        }
        for (std::size_t t = 0; t < window.timers_.size(); ++t) {
            Timer& timer = *window.timers_[t];
            const Snapshot::TimerState& state = snapshot.timers[saved.firstTimer + t];
            timer.interval_ = state.interval;
            timer.due_ = state.due;
            timer.phase_ = static_cast<Timer::Phase>(state.phase);
            timer.enabledAtStart_ = state.enabledAtStart;
        }
    }
}

}  // namespace ostravel::runtime
