#include "runtime/Program.h"

#include <utility>

namespace ostravel::runtime {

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
    if (ended())
        return;
    if (!window.created_)
        create(window);
    window.visible_ = true;
}

void Program::hide(Window& window)
{
    window.visible_ = false;
}

void Program::end()
{
    if (ended())
        return;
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
    for (const Box* box = button.parent; box != nullptr; box = box->parent) {
        if (!box->visible)
            return;
    }
    if (button.onClick)
        button.onClick();
}

}  // namespace ostravel::runtime
