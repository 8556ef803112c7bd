// ostravel-sim: the game without windows, driven by a script or by the autoplayer.

#include "level/LevelProfile.h"
#include "runtime/Units.h"
#include "sim/Autoplayer.h"
#include "sim/DemoRun.h"
#include "sim/RecoveredRecord.h"
#include "sim/ReplayLink.h"
#include "sim/Script.h"
#include "sim/SeedChoice.h"
#include "sim/Simulator.h"
#include "sim/Text.h"

#include <cstdint>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Printed after every usage error, and at the head of --help before kHelp, so kHelp only has to
// explain the options and the script format.
constexpr std::string_view kUsage = "usage: ostravel-sim [--seed N] [--limit MS] [--replay-link | --recover] SCRIPT\n"
                                    "       ostravel-sim --autoplay LEVEL [--seed N] [--limit MS]\n"
                                    "       ostravel-sim --demo LEVEL [--seed N] [--limit MS]\n";

// The numbers this text quotes (limits, line length, level count) are tied to the constants in sim
// and level by the static_assert below, so a changed constant stops the build until this text is
// brought in line.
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

using namespace ostravel;

// Also guards the "1 to 7" in the --autoplay and --demo messages, which is checked against
// level::kLevelCount.
static_assert(sim::ScriptReader::kLatestTime == 4611686018427387904 && sim::ScriptReader::kLongestLine == 4096 &&
                  sim::kDefaultScriptLimit == 86400000 && sim::kAutoplayLimit == 120000 && sim::kDemoLimit == 900000 &&
                  level::kLevelCount == 7,
              "the help text names the limits and the levels");

// What the command line asks for.
struct SimOptions {
    // Empty when --seed is absent; sim::chosenSeed then decides what takes its place.
    std::optional<std::uint64_t> seed;     // --seed
    // Set only to 1 through level::kLevelCount once reading succeeds, so any nonzero value means
    // the mode was asked for.
    int autoplayLevel = 0;                 // --autoplay; 0: none
    int demoLevel = 0;                     // --demo; 0: none
    bool replayLink = false;               // --replay-link
    bool recover = false;                  // --recover
    // Empty means each mode's own default: kAutoplayLimit, kDemoLimit or kDefaultScriptLimit.
    std::optional<runtime::Millis> limit;  // --limit
    // Points into argv, so it stays valid for the whole of main; a second positional argument is
    // refused rather than replacing it.
    const char* scriptPath = nullptr;      // the script; - for standard input
};

// Usage errors end with status 2, the same status runScript gives an unreadable or bad script.
int usageError(std::string_view message)
{
    std::cerr << "ostravel-sim: " << message << '\n' << kUsage;
    return 2;
}

// Whether everything printed reached standard output: main's status.
int printed()
{
    // Flushing first makes a failed write show in the stream's state before it is tested;
    // otherwise buffered output could fail after the status was already decided.
    std::cout.flush();
    return std::cout ? 0 : 1;
}

// Reads the command line into `options`. The status to end with at once
// (after --help, --version or a usage error), or nothing to go on.
std::optional<int> readCommandLine(int argc, char** argv, SimOptions& options)
{
    using sim::parseNumber;
    using sim::quoted;
    // Options are read left to right and a repeated one overwrites the earlier value: --seed 1
    // --seed 2 leaves 2.
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // --help and --version end at once with status 0; a bad argument before them has already
        // ended the run, and anything after them is never looked at.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage << '\n' << kHelp;
            return 0;
        }
        if (arg == "--version") {
            std::cout << "ostravel-sim " << OSTRAVEL_VERSION << '\n';
            return 0;
        }
        if (arg == "--seed") {
            // The pre-increment claims the next argument as the value, so the loop skips it; when
            // the option is the last argument there is none.
            if (++i >= argc)
                return usageError("--seed needs a number");
            const std::string_view value = argv[i];
            std::uint64_t seed = 0;
            if (!parseNumber(value, seed))
                return usageError("--seed needs a whole number, not " + quoted(value));
            options.seed = seed;
        } else if (arg == "--autoplay" || arg == "--demo") {
            // One branch serves both options by binding a reference to whichever field the flag
            // names.
            int& chosen = arg == "--autoplay" ? options.autoplayLevel : options.demoLevel;
            const std::string need = std::string(arg) + " needs a level from 1 to 7";
            if (++i >= argc)
                return usageError(need);
            const std::string_view value = argv[i];
            if (!parseNumber(value, chosen) || chosen < 1 || chosen > level::kLevelCount)
                return usageError(need + ", not " + quoted(value));
        } else if (arg == "--replay-link") {
            options.replayLink = true;
        } else if (arg == "--recover") {
            options.recover = true;
        } else if (arg == "--limit") {
            if (++i >= argc)
                return usageError("--limit needs a number of milliseconds");
            const std::string_view value = argv[i];
            runtime::Millis limit = 0;
            // Zero is the smallest limit accepted; a negative one is refused even if it reads as a
            // number.
            if (!parseNumber(value, limit) || limit < 0)
                return usageError("--limit needs a whole number of milliseconds, not " + quoted(value));
            options.limit = limit;
        } else if (arg.size() > 1 && arg.front() == '-') {
            return usageError("unknown option " + quoted(arg));
        } else if (options.scriptPath != nullptr) {
            return usageError("only one script at a time");
        } else {
            options.scriptPath = argv[i];
        }
    }
    // Combinations are checked only after the whole command line is read, so option order never
    // matters: --seed 3 --demo 2 equals --demo 2 --seed 3.
    if (options.autoplayLevel != 0 && options.demoLevel != 0)
        return usageError("--autoplay and --demo do not go together");
    if (options.replayLink && (options.autoplayLevel != 0 || options.demoLevel != 0))
        return usageError("--replay-link goes with a script");
    // --recover also excludes --replay-link, so a script is either run, turned into a link or
    // turned into a record, never two of these.
    if (options.recover && (options.autoplayLevel != 0 || options.demoLevel != 0 || options.replayLink))
        return usageError("--recover goes with a script alone");
    if (options.demoLevel != 0 && options.scriptPath != nullptr)
        return usageError("--demo takes no script");
    if (options.autoplayLevel != 0 && options.scriptPath != nullptr)
        return usageError("--autoplay takes no script");
    // After these checks exactly one of demoLevel, autoplayLevel and scriptPath is set, which the
    // dispatch in main relies on.
    if (options.demoLevel == 0 && options.autoplayLevel == 0 && options.scriptPath == nullptr)
        return usageError("no script given");
    return std::nullopt;
}

// Without a script nothing names a seed but --seed.
std::uint64_t seedWithoutScript(const SimOptions& options)
{
    // With no parsed script, only --seed can supply a value; when it is absent, sim::kDefaultSeed
    // is used.
    return sim::chosenSeed(options.seed, nullptr).value_or(sim::kDefaultSeed);
}

int playDemo(const SimOptions& options)
{
    const auto run =
        sim::runDemo(seedWithoutScript(options), options.demoLevel, options.limit.value_or(sim::kDemoLimit));
    // Each win becomes a line starting with #, which the script reader ignores, so the whole
    // output still replays as a script.
    for (const auto& win : run.wins)
        std::cout << "# LEVEL" << win.level << " won: " << level::levelProfile(win.level).next << " at "
                  << win.shownNextAt << '\n';
    std::cout << run.script;
    return printed();
}

int autoplay(const SimOptions& options)
{
    // The autoplayer writes its per-second dumps and the closing result line straight to standard
    // output while it plays.
    sim::autoplay({.level = options.autoplayLevel,
                   .seed = seedWithoutScript(options),
                   .limit = options.limit.value_or(sim::kAutoplayLimit)},
                  std::cout);
    return printed();
}

int runScript(const SimOptions& options)
{
    // Only the exact argument "-" selects standard input; a file really named "-" can still be
    // given as ./-.
    const bool fromStdin = std::strcmp(options.scriptPath, "-") == 0;
    sim::FileSource source = fromStdin ? sim::FileSource::standardInput() : sim::FileSource::open(options.scriptPath);
    // The whole script is read and checked against the simulator's vocabulary before anything
    // runs, and any time past the limit is refused.
    const auto parsed =
        sim::readScript(source, sim::Simulator::vocabulary(), options.limit.value_or(sim::kDefaultScriptLimit));
    const std::string name = fromStdin ? "<stdin>" : options.scriptPath;
    if (parsed.error) {
        if (parsed.error->line == 0)
            std::cerr << "ostravel-sim: cannot read " << sim::quoted(name) << ": " << parsed.error->message << '\n';
        else
            std::cerr << "ostravel-sim: " << sim::escaped(name) << ':' << parsed.error->line << ": "
                      << parsed.error->message << (parsed.error->pastLimit ? "; --limit MS allows more" : "") << '\n';
        // Nothing has run or been printed to standard output at this point, so a bad script leaves
        // no partial output.
        return 2;
    }
    // A cut-short last line is not an error: it is reported on standard error, and the lines
    // before it still run.
    if (parsed.cutTail)
        std::cerr << "ostravel-sim: " << sim::escaped(name) << ':' << parsed.cutTail->line
                  << ": the last line is cut short and left out (" << parsed.cutTail->message << ")\n";

    // With the parsed script passed in, chosenSeed is relied on to give a value; --seed wins over
    // the script's seed line.
    const std::uint64_t seed = *sim::chosenSeed(options.seed, &parsed);
    // --replay-link and --recover only convert the parsed events and the seed; the simulator never
    // runs for them.
    if (options.replayLink) {
        std::cout << sim::encodeReplayLink(parsed.events, seed) << '\n';
        return printed();
    }
    if (options.recover) {
        std::cout << sim::recoveredRecord(parsed.events, seed);
        return printed();
    }
    sim::Simulator simulator(seed);
    // Events are delivered in file order, with dumps and any "ended" line going to standard
    // output.
    simulator.run(parsed.events, std::cout);
    return printed();
}

}  // namespace

int main(int argc, char** argv)
{
    SimOptions options;
    if (const auto status = readCommandLine(argc, argv, options))
        return *status;
    // readCommandLine has already ensured that exactly one mode is chosen, so the order of these
    // tests only decides which branch is tried first.
    if (options.demoLevel != 0)
        return playDemo(options);
    if (options.autoplayLevel != 0)
        return autoplay(options);
    return runScript(options);
}
