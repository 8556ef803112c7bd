#pragma once

#include <optional>

namespace ostravel::frontend {

// What a front end last applied to one property of a widget or element:
// `changed` is true, and remembers `value`, when the value differs from what
// was applied last (or nothing was applied yet). A sync that asks before
// every write touches only what changed.
template <typename T>
bool changed(std::optional<T>& applied, const T& value)
{
    if (applied && *applied == value)
        return false;
    applied = value;
    return true;
}

}  // namespace ostravel::frontend
