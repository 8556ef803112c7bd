#pragma once

#include <optional>

namespace ostravel::gui {

// For the widget caches: true, and remembers `value`, when it differs from
// what was applied last (or nothing was applied yet).
template <typename T>
bool changed(std::optional<T>& applied, const T& value)
{
    if (applied && *applied == value)
        return false;
    applied = value;
    return true;
}

}  // namespace ostravel::gui
