/*
 * Keeps window and button names and maps them to byte indices by linear search. The constructor
 * rejects any list longer than a byte can index, so every position found converts to std::uint8_t
 * without loss.
 */
#include "sim/ScriptVocabulary.h"

#include <limits>
#include <stdexcept>

namespace ostravel::sim {

namespace {

// One more than the largest byte value, so positions 0 through 255 all fit.
constexpr std::size_t kMostIndices = std::numeric_limits<std::uint8_t>::max() + std::size_t{1};

template <typename Names, typename NameOf>
std::optional<std::uint8_t> indexOf(const Names& names, std::string_view name, NameOf nameOf)
{
    // The scan returns the first match, so a duplicate name always resolves to its earliest
    // position.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (nameOf(names[i]) == name)
            return static_cast<std::uint8_t>(i);
    }
    return std::nullopt;
}

}  // namespace

ScriptVocabulary::ScriptVocabulary(std::vector<Window> windows) : windows_(std::move(windows))
{
    if (windows_.size() > kMostIndices)
        throw std::length_error("a script vocabulary holds at most 256 windows");
    for (const Window& window : windows_) {
        if (window.buttons.size() > kMostIndices)
            throw std::length_error("a script vocabulary holds at most 256 buttons a window");
    }
}

std::optional<std::uint8_t> ScriptVocabulary::findWindow(std::string_view name) const
{
    return indexOf(windows_, name, [](const Window& window) -> std::string_view { return window.name; });
}

std::optional<std::uint8_t> ScriptVocabulary::findButton(std::uint8_t window, std::string_view name) const
{
    // at() throws std::out_of_range for a window index past the list.
    return indexOf(windows_.at(window).buttons, name,
                   [](const std::string& button) -> std::string_view { return button; });
}

}  // namespace ostravel::sim
