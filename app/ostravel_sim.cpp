// ostravel-sim: the game without windows, driven by a script or by the autoplayer.

#include "level/LevelProfile.h"
#include "sim/Autoplayer.h"
#include "sim/DemoRun.h"
#include "sim/RecoveredRecord.h"
#include "sim/ReplayLink.h"
#include "sim/Script.h"
#include "sim/Simulator.h"
#include "sim/Text.h"

#include <cstdint>
#include <cstring>
#include <iostream>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kUsage = "usage: ostravel-sim [--seed N] [--limit MS] [--replay-link | --recover] SCRIPT\n"
                                    "       ostravel-sim --autoplay LEVEL [--seed N] [--limit MS]\n"
                                    "       ostravel-sim --demo LEVEL [--seed N] [--limit MS]\n";

constexpr std::string_view kHelp =
    "Runs Ostravel without windows, driven by a script or by the autoplayer, and prints what it shows.\n"
    "\n"
    "  SCRIPT          a file, or - for standard input\n"
    "  --autoplay N    instead of a script, let the autoplayer pick level N (1 to 7) and play it;\n"
    "                  prints a dump every second, then one line\n"
    "                  \"<ms> result LEVELn won|lost|undecided hits=<k>\"\n"
    "  --demo N        instead of a script, play the demo that `ostravel --demo N` shows, from\n"
    "                  level N to the win screen, and print it as a script that replays it,\n"
    "                  after one comment line \"# LEVELn won: <next screen> at <ms>\" a level\n"
    "  --limit MS      autoplay, demo: give up after MS virtual milliseconds (default 120000\n"
    "                  for autoplay, 900000 for the demo); a script: refuse it, before running\n"
    "                  anything, if it names a time after MS (default 86400000, a day)\n"
    "  --seed N        seed for the random numbers (default: the script's seed line, or 0)\n"
    "  --replay-link   instead of running the script, print it as the code of a replay link:\n"
    "                  the game's page plays it when its address ends in #replay=<code>\n"
    "  --recover       instead of running the script, print it as a whole record: its seed\n"
    "                  and clicks, then the game's state at its last line and an end. Keeps\n"
    "                  the journal of a game that ended without its record:\n"
    "                    ostravel-sim --recover JOURNAL > FILE\n"
    "                  (ostravel --drop-leftovers FILE then removes the journal)\n"
    "  --help          this text\n"
    "  --version       the program's version\n"
    "\n"
    "Script lines, times in whole virtual milliseconds since start-up, never decreasing:\n"
    "  <ms> click <window> <control>   click a button (window Form1, LEVEL1..LEVEL7 or Form2)\n"
    "  <ms> dump                       print the windows shown and each level's state\n"
    "  <ms> end                        stop\n"
    "  seed <N>                        the seed for the random numbers, 0 to 2^64-1: at most one\n"
    "                                  such line, before the first timed line; --seed wins over it\n"
    "Blank lines and lines starting with # are ignored, and so is a UTF-8 byte-order mark at\n"
    "the start. Times go up to the limit (--limit, at most 4611686018427387904 = 2^62) and\n"
    "lines up to 4096 bytes. The whole script is checked before anything runs: a bad line\n"
    "is reported with its number, and nothing runs. A last line that cannot be read and has\n"
    "no newline after it was cut short (a game's journal ends so when the disk fills or\n"
    "the power goes): it is left out, said on standard error with its number, and the lines\n"
    "before it run.\n"
    "\n"
    "Lines take effect in file order. At a line with time t, the ticks due before t are\n"
    "delivered first. Then:\n"
    "  click  is delivered at once, so a click at t comes before the ticks due at t;\n"
    "         if it ends the program, \"<t> ended\" is printed and the run stops\n"
    "  dump   delivers the ticks due at t, then prints: it shows every click before it\n"
    "         and every tick of its millisecond, and a click after it in the same\n"
    "         millisecond comes after that millisecond's ticks\n"
    "  end    stops at once; nothing after it runs and nothing more is printed\n";

static_assert(ostravel::sim::ScriptReader::kLatestTime == 4611686018427387904 &&
                  ostravel::sim::ScriptReader::kLongestLine == 4096 && ostravel::sim::kDefaultScriptLimit == 86400000 &&
                  ostravel::level::kLevelCount == 7,
              "the help text names the reader's limits and the levels");

int usageError(std::string_view message)
{
    std::cerr << "ostravel-sim: " << message << '\n' << kUsage;
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    using ostravel::sim::parseNumber;
    using ostravel::sim::quoted;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    int autoplayLevel = 0;  // 0: run a script
    int demoLevel = 0;      // 0: no demo
    bool replayLink = false;
    bool recover = false;
    std::int64_t limit = 120000;
    bool limitGiven = false;
    const char* scriptPath = nullptr;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << '\n' << kHelp;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "ostravel-sim " << OSTRAVEL_VERSION << '\n';
            return 0;
        }
        if (arg == "--seed") {
            if (++i >= argc)
                return usageError("--seed needs a number");
            const std::string_view value = argv[i];
            if (!parseNumber(value, seed))
                return usageError("--seed needs a whole number, not " + quoted(value));
            seedGiven = true;
        } else if (arg == "--autoplay" || arg == "--demo") {
            int& level = arg == "--autoplay" ? autoplayLevel : demoLevel;
            const std::string need = std::string(arg) + " needs a level from 1 to 7";
            if (++i >= argc)
                return usageError(need);
            const std::string_view value = argv[i];
            if (!parseNumber(value, level) || level < 1 || level > ostravel::level::kLevelCount)
                return usageError(need + ", not " + quoted(value));
        } else if (arg == "--replay-link") {
            replayLink = true;
        } else if (arg == "--recover") {
            recover = true;
        } else if (arg == "--limit") {
            if (++i >= argc)
                return usageError("--limit needs a number of milliseconds");
            const std::string_view value = argv[i];
            if (!parseNumber(value, limit) || limit < 0)
                return usageError("--limit needs a whole number of milliseconds, not " + quoted(value));
            limitGiven = true;
        } else if (arg.size() > 1 && arg.front() == '-') {
            return usageError("unknown option " + quoted(arg));
        } else if (scriptPath != nullptr) {
            return usageError("only one script at a time");
        } else {
            scriptPath = argv[i];
        }
    }
    if (autoplayLevel != 0 && demoLevel != 0)
        return usageError("--autoplay and --demo do not go together");
    if (replayLink && (autoplayLevel != 0 || demoLevel != 0))
        return usageError("--replay-link goes with a script");
    if (recover && (autoplayLevel != 0 || demoLevel != 0 || replayLink))
        return usageError("--recover goes with a script alone");
    if (demoLevel != 0) {
        if (scriptPath != nullptr)
            return usageError("--demo takes no script");
        const auto run = ostravel::sim::runDemo(seed, demoLevel, limitGiven ? limit : 900000);
        for (const auto& win : run.wins) {
            std::cout << "# LEVEL" << win.level << " won: " << ostravel::level::levelProfile(win.level).next << " at "
                      << win.shownNextAt << '\n';
        }
        std::cout << run.script;
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    if (autoplayLevel != 0) {
        if (scriptPath != nullptr)
            return usageError("--autoplay takes no script");
        ostravel::sim::autoplay({.level = autoplayLevel, .seed = seed, .limit = limit}, std::cout);
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    if (scriptPath == nullptr)
        return usageError("no script given");

    const bool fromStdin = std::strcmp(scriptPath, "-") == 0;
    ostravel::sim::FileSource source =
        fromStdin ? ostravel::sim::FileSource::standardInput() : ostravel::sim::FileSource::open(scriptPath);
    const auto parsed = ostravel::sim::readScript(source, ostravel::sim::Simulator::vocabulary(),
                                                  limitGiven ? limit : ostravel::sim::kDefaultScriptLimit);
    const std::string name = fromStdin ? "<stdin>" : scriptPath;
    if (parsed.error) {
        if (parsed.error->line == 0)
            std::cerr << "ostravel-sim: cannot read " << quoted(name) << ": " << parsed.error->message << '\n';
        else
            std::cerr << "ostravel-sim: " << ostravel::sim::escaped(name) << ':' << parsed.error->line << ": "
                      << parsed.error->message << (parsed.error->pastLimit ? "; --limit MS allows more" : "") << '\n';
        return 2;
    }
    if (parsed.cutTail)
        std::cerr << "ostravel-sim: " << ostravel::sim::escaped(name) << ':' << parsed.cutTail->line
                  << ": the last line is cut short and left out (" << parsed.cutTail->message << ")\n";

    const std::uint64_t chosenSeed = seedGiven ? seed : parsed.seed.value_or(seed);
    if (replayLink) {
        std::cout << ostravel::sim::encodeReplayLink(parsed.events, chosenSeed) << '\n';
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    if (recover) {
        std::cout << ostravel::sim::recoveredRecord(parsed.events, chosenSeed);
        std::cout.flush();
        return std::cout ? 0 : 1;
    }
    ostravel::sim::Simulator simulator(chosenSeed);
    simulator.run(parsed.events, std::cout);
    std::cout.flush();
    return std::cout ? 0 : 1;
}
