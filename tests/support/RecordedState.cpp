/*
 * Copies out the comment block that follows a session record's last-state marker, stripping each
 * line's "# " prefix.
 */
#include "support/RecordedState.h"

#include <sstream>

namespace ostravel::support {

std::string liveLastState(const std::string& script)
{
    std::string state;
    std::istringstream lines(script);
    bool inState = false;
    for (std::string line; std::getline(lines, line);) {
        // The marker line itself is not kept; a second marker appends another block to the same
        // result.
        if (line.rfind("# The game's last state", 0) == 0) {
            inState = true;
        } else if (inState && line.rfind("# ", 0) == 0) {
            state += line.substr(2) + '\n';
        } else {
            inState = false;
        }
    }
    return state;
}

}  // namespace ostravel::support
