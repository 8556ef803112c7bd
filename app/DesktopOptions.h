#pragma once

#include "frontend/wiring/PlayRequest.h"
#include "runtime/Units.h"
#include "sim/Script.h"

#include <string>
#include <vector>

namespace ostravel::app {

// What `ostravel` was asked to do. With no option: the game, on its title
// screen, with a fresh random seed, writing nothing.
struct DesktopOptions {
    frontend::PlayRequest play;                        // --seed N, --demo [N], the replay's script, --record
    std::string recordPath;                            // --record FILE; empty for none
    std::string dropPath;                              // --drop-leftovers PATH: that instead of a game
    std::string replayPath;                            // --replay FILE (- for standard input); empty for none
    runtime::Millis limit = sim::kDefaultScriptLimit;  // --limit MS: the latest time a replay may name
    bool help = false;
    bool version = false;
};

struct ParsedOptions {
    DesktopOptions options;
    std::vector<char*> qtArguments;  // the program's name, then Qt's own options and their values
    std::string error;               // empty when the command line is good
    bool misused = false;            // the error is a misused option, which --help explains
    std::string notice;              // a line to tell before the game starts (a replay's last line cut short)
};

// Reads the game's own options, reads and checks a replay's script and makes
// sure a record can be kept, all before any window opens, so that a bad
// command line costs nothing and writes nothing. Qt's own options (-platform
// NAME, -display D, -style S, -geometry G and the rest QApplication reads)
// are known by name and left for it with their values; any other word is an
// error.
ParsedOptions parseDesktopOptions(int argc, char** argv);

extern const char* const kDesktopHelp;

}  // namespace ostravel::app
