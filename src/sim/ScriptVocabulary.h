#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostravel::sim {

// The windows and buttons a script may name. A script's events refer to them
// by their indices here, so that a long script costs no strings.
class ScriptVocabulary {
public:
    struct Window {
        std::string name;
        std::vector<std::string> buttons;
    };

    // At most 256 windows of at most 256 buttons each (indices are bytes).
    explicit ScriptVocabulary(std::vector<Window> windows);

    std::optional<std::uint8_t> findWindow(std::string_view name) const;
    std::optional<std::uint8_t> findButton(std::uint8_t window, std::string_view name) const;

    const std::string& windowName(std::uint8_t window) const { return windows_.at(window).name; }
    const std::string& buttonName(std::uint8_t window, std::uint8_t button) const
    {
        return windows_.at(window).buttons.at(button);
    }
    std::size_t windowCount() const { return windows_.size(); }
    std::size_t buttonCount(std::uint8_t window) const { return windows_.at(window).buttons.size(); }

private:
    std::vector<Window> windows_;
};

}  // namespace ostravel::sim
