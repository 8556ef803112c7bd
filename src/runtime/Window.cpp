/*
 * Fills a window with controls and timers during build(). Each add creates the object, appends it
 * to the owning vector and returns a reference that lasts as long as the window, because the
 * unique_ptr keeps the object's address when the vector grows. controls_ is in add order, which
 * Window.h treats as front to back, and timers_ is in add order too. timersByPriority gives the
 * clock its tick order, and the find functions search by name.
 */
#include "runtime/Window.h"

#include <algorithm>

namespace ostravel::runtime {

template <typename T>
T& Window::place(std::unique_ptr<T> control, Twips left, Twips top, Twips width, Twips height, Box* parent)
{
    control->left = left;
    control->top = top;
    control->width = width;
    control->height = height;
    control->parent = parent;
    // The reference is taken before the move, which leaves control empty.
    T& placed = *control;
    controls_.push_back(std::move(control));
    return placed;
}

Box& Window::addBox(std::string name, Twips left, Twips top, Twips width, Twips height, Box* parent)
{
    return place(std::make_unique<Box>(std::move(name)), left, top, width, height, parent);
}

Button& Window::addButton(std::string name, std::string text, Twips left, Twips top, Twips width, Twips height,
                          Box* parent)
{
    Button& button = place(std::make_unique<Button>(std::move(name)), left, top, width, height, parent);
    button.caption = std::move(text);
    return button;
}

Label& Window::addLabel(std::string name, std::string text, Twips left, Twips top, Twips width, Twips height)
{
    // Labels are always placed with a nullptr parent, directly on the window.
    Label& label = place(std::make_unique<Label>(std::move(name)), left, top, width, height, nullptr);
    // The caption goes through LabelText::set, which keeps the text form rather than a number.
    label.setCaption(std::move(text));
    return label;
}

Timer& Window::addTimer(std::string name, Millis interval, bool enabledAtStart, int priority,
                        std::function<void()> onTick)
{
    // Timer stores onTick in itself and points its target at that copy; the heap object never
    // moves, so the pointer stays valid.
    timers_.push_back(std::make_unique<Timer>(std::move(name), interval, enabledAtStart, priority, std::move(onTick)));
    return *timers_.back();
}

Timer& Window::addTimer(std::string name, Millis interval, bool enabledAtStart, int priority, Timer::Handler handler,
                        void* target)
{
    timers_.push_back(std::make_unique<Timer>(std::move(name), interval, enabledAtStart, priority, handler, target));
    return *timers_.back();
}

std::vector<Timer*> Window::timersByPriority() const
{
    std::vector<Timer*> ordered;
    ordered.reserve(timers_.size());
    for (const auto& timer : timers_)
        ordered.push_back(timer.get());
    // stable_sort keeps equal priorities in add order. Example: timers added with priorities 2, 1
    // and 2 come out as the second, then the first, then the third.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Timer* a, const Timer* b) { return a->priority() < b->priority(); });
    return ordered;
}

Button* Window::findButton(std::string_view name) const
{
    for (const auto& control : controls_) {
        // The kind is checked before the cast, so a box or label with that name is skipped; among
        // duplicate names the first wins.
        if (control->kind() == Control::Kind::Button && control->name() == name)
            return static_cast<Button*>(control.get());
    }
    return nullptr;
}

Timer* Window::findTimer(std::string_view name) const
{
    for (const auto& timer : timers_) {
        // Among timers that share a name, the first one added wins.
        if (timer->name() == name)
            return timer.get();
    }
    return nullptr;
}

}  // namespace ostravel::runtime
