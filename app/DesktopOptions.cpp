#include "DesktopOptions.h"

#include "RecordFile.h"
#include "sim/ByteSource.h"
#include "sim/Simulator.h"

#include <charconv>
#include <string_view>

namespace ostravel::app {

const char* const kDesktopHelp =
    "usage: ostravel [--seed N] [--demo [LEVEL] | --replay FILE] [--record FILE] [Qt options]\n"
    "\n"
    "Plays Ostravel on the desktop. With no option the game opens on its title screen.\n"
    "\n"
    "  --demo [LEVEL]  watch the autoplayer choose LEVEL (1 to 7, default 1) and play it and\n"
    "                  every level after it, through to the win screen; click a button of a\n"
    "                  level to take over, or end it with Quit, Close or END PROGRAM\n"
    "  --replay FILE   play a recorded session (a script, as ostravel-sim reads it) in the\n"
    "                  windows, in real time, printing its dump lines as ostravel-sim does;\n"
    "                  the game ends where the script ends it, and is yours if it runs out\n"
    "  --record FILE   when the game ends, however it ends, write FILE: a script that\n"
    "                  replays the session exactly (ostravel --replay FILE, or ostravel-sim FILE)\n"
    "  --seed N        seed for the random numbers, 0 to 2^64-1 (default: the replay's seed\n"
    "                  line, else a random one)\n"
    "  --help          this text\n"
    "  --version       the program's version\n";

namespace {

template <typename Number>
bool parseNumber(std::string_view text, Number& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A word of the command line as an error message quotes it: short, printable.
std::string quoted(std::string_view word)
{
    std::string text = "'";
    for (std::size_t i = 0; i < word.size() && i < 40; ++i) {
        const auto byte = static_cast<unsigned char>(word[i]);
        text += byte < 0x20 || byte >= 0x7f ? '?' : word[i];
    }
    return text + (word.size() > 40 ? "...'" : "'");
}

std::string readReplay(DesktopOptions& options)
{
    sim::FileSource source = sim::FileSource::open(options.replayPath.c_str());
    sim::ParsedScript parsed = sim::readScript(source, sim::Simulator::vocabulary());
    if (parsed.error) {
        if (parsed.error->line == 0)
            return "cannot read " + quoted(options.replayPath) + ": " + parsed.error->message;
        return options.replayPath + ":" + std::to_string(parsed.error->line) + ": " + parsed.error->message;
    }
    options.replay = std::move(parsed.events);
    options.replaySeed = parsed.seed;
    return {};
}

}  // namespace

ParsedOptions parseDesktopOptions(int argc, char** argv)
{
    ParsedOptions result;
    DesktopOptions& options = result.options;
    result.qtArguments.push_back(argv[0]);
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    // An option's value: the next word, unless there is none or it is an option.
    auto valueOf = [&](int& i) -> std::optional<std::string_view> {
        if (i + 1 >= argc || std::string_view(argv[i + 1]).substr(0, 2) == "--")
            return std::nullopt;
        return std::string_view(argv[++i]);
    };

    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--seed") {
            const auto value = valueOf(i);
            if (!value)
                return fail("--seed needs a number");
            std::uint64_t seed = 0;
            if (!parseNumber(*value, seed))
                return fail("--seed needs a whole number from 0 to 2^64-1, not " + quoted(*value));
            options.seed = seed;
        } else if (arg == "--demo") {
            options.demoLevel = 1;
            // The level is optional: a following word that is no option is it.
            if (i + 1 < argc && argv[i + 1][0] != '-') {
                const std::string_view value = argv[++i];
                int level = 0;
                if (!parseNumber(value, level) || level < 1 || level > 7)
                    return fail("--demo takes a level from 1 to 7, not " + quoted(value));
                options.demoLevel = level;
            }
        } else if (arg == "--record" || arg == "--replay") {
            const auto value = valueOf(i);
            if (!value || value->empty())
                return fail(std::string(arg) + " needs a file");
            (arg == "--record" ? options.recordPath : options.replayPath) = std::string(*value);
        } else if (arg.size() > 2 && arg.substr(0, 2) == "--") {
            return fail("unknown option " + quoted(arg));
        } else if (arg.size() > 1 && arg.front() == '-') {
            result.qtArguments.push_back(argv[i]);  // Qt's, such as -platform
        } else {
            return fail("unexpected argument " + quoted(arg));
        }
    }
    if (options.help || options.version)
        return result;
    if (options.demoLevel != 0 && !options.replayPath.empty())
        return fail("--demo and --replay do not go together");
    if (!options.replayPath.empty()) {
        if (std::string error = readReplay(options); !error.empty())
            return fail(error);
    }
    if (!options.recordPath.empty()) {
        if (std::string error = RecordFile::checkWritable(options.recordPath); !error.empty())
            return fail("cannot record to " + quoted(options.recordPath) + ": " + error);
    }
    return result;
}

}  // namespace ostravel::app
