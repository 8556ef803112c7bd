#pragma once

#include "runtime/Window.h"

#include <cstddef>

namespace ostravel::frontend {

// Controls are made when a window is built; picking up any added later costs
// one size comparison per sync. Hands `adopt` each control of `window` past
// the first `adopted`, in the model's order (a box before the controls inside
// it), and counts it in. True when there was any.
template <typename Adopt>
bool adoptNewControls(const runtime::Window& window, std::size_t& adopted, Adopt&& adopt)
{
    const auto& controls = window.controls();
    if (adopted == controls.size())
        return false;
    for (; adopted < controls.size(); ++adopted)
        adopt(*controls[adopted]);
    return true;
}

}  // namespace ostravel::frontend
