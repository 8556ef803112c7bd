#pragma once

#include "runtime/Units.h"

#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ostravel::sim {

// One line of a simulator script:
//   <ms> click <window> <control>
//   <ms> dump
//   <ms> end
struct ScriptEvent {
    enum class Kind { Click, Dump, End };

    runtime::Millis time = 0;
    Kind kind = Kind::Dump;
    std::string window;
    std::string control;
    int line = 0;
};

struct ScriptError {
    int line = 0;  // 0 when the error is not on a line (an unreadable file)
    std::string message;
};

// The names a script may use.
struct ScriptVocabulary {
    std::function<bool(std::string_view window)> hasWindow;
    std::function<bool(std::string_view window, std::string_view button)> hasButton;
};

struct ParsedScript {
    std::vector<ScriptEvent> events;
    std::optional<ScriptError> error;
};

// Reads a whole script. Blank lines and lines starting with '#' are skipped;
// times never decrease. The first bad line makes the whole script an error.
ParsedScript parseScript(std::istream& in, const ScriptVocabulary& names);

}  // namespace ostravel::sim
