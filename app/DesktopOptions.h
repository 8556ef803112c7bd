#pragma once

#include "runtime/Units.h"
#include "sim/Script.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostravel::app {

// What `ostravel` was asked to do. With no option: the game, on its title
// screen, with a fresh random seed, writing nothing.
struct DesktopOptions {
    std::optional<std::uint64_t> seed;   // --seed
    int demoLevel = 0;                   // --demo [N]: 1 to 7; 0 for no demo
    std::string recordPath;              // --record FILE; empty for none
    std::string replayPath;              // --replay FILE; empty for none
    sim::ScriptEvents replay;            // the replay's lines, read and checked
    std::optional<std::uint64_t> replaySeed;  // the replay's seed line
    bool help = false;
    bool version = false;

    // The seed to play with: --seed, else the replay's seed line, else none.
    std::optional<std::uint64_t> chosenSeed() const { return seed ? seed : replaySeed; }
};

struct ParsedOptions {
    DesktopOptions options;
    std::vector<char*> qtArguments;  // the program's name, then whatever is left for Qt
    std::string error;               // empty when the command line is good
};

// Reads the game's own options, reads and checks a replay's script and makes
// sure a record can be written, all before any window opens, so that a bad
// command line costs nothing and writes nothing. Arguments it does not know
// that start with a single '-' are Qt's, and are left for it.
ParsedOptions parseDesktopOptions(int argc, char** argv);

extern const char* const kDesktopHelp;

}  // namespace ostravel::app
