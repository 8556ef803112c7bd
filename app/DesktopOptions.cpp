#include "DesktopOptions.h"

#include "RecordFile.h"
#include "level/LevelProfile.h"
#include "sim/ByteSource.h"
#include "sim/Simulator.h"
#include "sim/Text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>

namespace ostravel::app {

const char* const kDesktopHelp =
    "usage: ostravel [--seed N] [--demo [LEVEL] | --replay FILE [--limit MS]] [--record FILE] [Qt options]\n"
    "       ostravel --drop-leftovers FILE|FOLDER\n"
    "\n"
    "Plays Ostravel on the desktop. With no option the game opens on its title screen.\n"
    "\n"
    "  --demo [LEVEL]  watch the autoplayer choose LEVEL (1 to 7, default 1) and play it and\n"
    "                  every level after it, through to the win screen; click a button of a\n"
    "                  level to take over, or end it with Quit, Close or END PROGRAM\n"
    "  --replay FILE   play a recorded session (a script, as ostravel-sim reads it; - for\n"
    "                  standard input) in the windows, in real time, printing its dump lines\n"
    "                  as ostravel-sim does; the game ends where the script ends it, and is\n"
    "                  yours if it runs out. Dump lines wait for a slow reader of standard\n"
    "                  output up to 4 MB; past that they are dropped (the count is told at the\n"
    "                  end), and once the reader is gone nothing more is printed; the game\n"
    "                  never waits for the reader. A last line cut short (as a killed game's\n"
    "                  journal may end) is left out, and said\n"
    "  --limit MS      refuse a replay that names a time after MS virtual milliseconds\n"
    "                  (default 86400000, a day)\n"
    "  --record FILE   when the game ends, however it ends, write FILE: a script that\n"
    "                  replays the session exactly (ostravel --replay FILE, or ostravel-sim\n"
    "                  FILE). One game at a time records to a FILE. Meanwhile the clicks go\n"
    "                  as they happen to the journal .FILE.ostravel-journal beside it: should\n"
    "                  the game be killed outright, it replays the session up to its last\n"
    "                  click, and the next --record FILE names it; keep it as a record with\n"
    "                  ostravel-sim --recover JOURNAL > FILE, or drop it with\n"
    "                  ostravel --drop-leftovers FILE. Where FILE cannot be written at the\n"
    "                  end (its folder gone, the disk full), the record goes to\n"
    "                  $XDG_STATE_HOME/ostravel/ (~/.local/state/ostravel/), else to the\n"
    "                  working folder, and the game says where\n"
    "  --drop-leftovers FILE\n"
    "                  remove the journals that games recording to FILE left without writing\n"
    "                  their record (given a folder: every such journal in it), and nothing\n"
    "                  else: not a running game's, not a file the game did not make\n"
    "  --seed N        seed for the random numbers, 0 to 2^64-1 (default: the replay's seed\n"
    "                  line, else 0 for a replay, else a random one)\n"
    "  --help          this text\n"
    "  --version       the program's version\n"
    "\n"
    "Qt options: -platform NAME (xcb, wayland, ...), -display DISPLAY, -style STYLE,\n"
    "-geometry WxH+X+Y and the others Qt's applications take.\n";

static_assert(level::kLevelCount == 7 && sim::kDefaultScriptLimit == 86400000, "the help text names them");

namespace {

// Qt's own options that take a value, and those that do not (QGuiApplication,
// QApplication and the X and Wayland plugins); Qt also reads them with two
// dashes. A platform takes those it knows and ignores the rest.
// clang-format off
constexpr std::array kQtOptionsWithValue = {
    "platform", "platformpluginpath", "platformtheme", "plugin", "qmljsdebugger",
    "qwindowgeometry", "qwindowicon", "qwindowtitle", "session", "style", "stylesheet",
    "display", "geometry", "title", "icon", "name", "visual", "font", "fn",
    "background", "bg", "foreground", "fg", "button", "btn", "im", "inputstyle",
    "dialogs", "cmap", "ncols",
};
// clang-format on
constexpr std::array kQtFlags = {"reverse", "widgetcount", "sync", "nograb", "dograb", "testability"};

// The name of a Qt option written `-name` or `--name`; empty for anything else.
std::string_view qtOptionName(std::string_view arg)
{
    if (arg.starts_with("--"))
        arg.remove_prefix(2);
    else if (arg.starts_with("-"))
        arg.remove_prefix(1);
    else
        return {};
    return arg;
}

template <std::size_t N>
bool among(const std::array<const char*, N>& names, std::string_view name)
{
    return !name.empty() && std::find(names.begin(), names.end(), name) != names.end();
}

// A script source that says on standard error, once, that it is still being
// read, when reading takes more than a moment: a long replay is read and
// checked through before the first window opens.
class ReadingNotice final : public sim::ByteSource {
public:
    ReadingNotice(sim::ByteSource& source, std::string name) : source_(source), name_(std::move(name)) {}

    std::size_t read(std::span<char> buffer, std::string& failure) override
    {
        if (!told_ && std::chrono::steady_clock::now() - start_ > std::chrono::seconds(1)) {
            std::fprintf(stderr, "ostravel: reading the replay %s; the game opens once it is read and checked\n",
                         name_.c_str());
            told_ = true;
        }
        return source_.read(buffer, failure);
    }

private:
    sim::ByteSource& source_;
    std::string name_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool told_ = false;
};

// Reads the replay into `options`; empty when it is good, otherwise why not.
// A last line cut short is left out and told in `notice`.
std::string readReplay(DesktopOptions& options, std::string& notice)
{
    const bool fromStdin = options.replayPath == "-";
    const std::string name = fromStdin ? "'<stdin>'" : sim::quoted(options.replayPath);
    const std::string atLine = (fromStdin ? "<stdin>" : sim::escaped(options.replayPath)) + ":";
    sim::FileSource file =
        fromStdin ? sim::FileSource::standardInput() : sim::FileSource::open(options.replayPath.c_str());
    ReadingNotice source(file, name);
    sim::ParsedScript parsed = sim::readScript(source, sim::Simulator::vocabulary(), options.limit);
    if (parsed.error) {
        if (parsed.error->line == 0)
            return "cannot read " + name + ": " + parsed.error->message;
        return atLine + std::to_string(parsed.error->line) + ": " + parsed.error->message +
               (parsed.error->pastLimit ? "; --limit MS allows more" : "");
    }
    if (parsed.cutTail)
        notice = atLine + std::to_string(parsed.cutTail->line) + ": the last line is cut short and left out (" +
                 parsed.cutTail->message + ")";
    options.replay = std::move(parsed.events);
    options.replaySeed = parsed.seed;
    return {};
}

}  // namespace

ParsedOptions parseDesktopOptions(int argc, char** argv)
{
    using sim::parseNumber;
    using sim::quoted;
    ParsedOptions result;
    DesktopOptions& options = result.options;
    result.qtArguments.push_back(argv[0]);
    bool limitGiven = false;
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        result.misused = true;
        return result;
    };
    // Not a misused option: the script or the record's place is at fault.
    auto refuse = [&result](std::string message) {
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
        } else if (arg == "--limit") {
            const auto value = valueOf(i);
            if (!value || !parseNumber(*value, options.limit) || options.limit < 0)
                return fail("--limit needs a whole number of milliseconds" + (value ? ", not " + quoted(*value) : ""));
            limitGiven = true;
        } else if (arg == "--demo") {
            options.demoLevel = 1;
            // The level is optional: a following word that is no option is it.
            int negative = 0;  // --demo -1 is a bad level, not a Qt option
            if (i + 1 < argc && (argv[i + 1][0] != '-' || parseNumber(argv[i + 1], negative))) {
                const std::string_view value = argv[++i];
                int level = 0;
                if (!parseNumber(value, level) || level < 1 || level > level::kLevelCount)
                    return fail("--demo takes a level from 1 to 7, not " + quoted(value));
                options.demoLevel = level;
            }
        } else if (arg == "--record" || arg == "--replay") {
            const auto value = valueOf(i);
            if (!value || value->empty())
                return fail(std::string(arg) + " needs a file");
            (arg == "--record" ? options.recordPath : options.replayPath) = std::string(*value);
        } else if (arg == "--drop-leftovers") {
            const auto value = valueOf(i);
            if (!value || value->empty())
                return fail("--drop-leftovers needs a file or a folder");
            options.dropPath = std::string(*value);
        } else if (among(kQtOptionsWithValue, qtOptionName(arg))) {
            if (i + 1 >= argc)
                return fail("the Qt option " + quoted(arg) + " needs a value");
            result.qtArguments.push_back(argv[i]);
            result.qtArguments.push_back(argv[++i]);
        } else if (among(kQtFlags, qtOptionName(arg))) {
            result.qtArguments.push_back(argv[i]);
        } else if (arg.size() > 1 && arg.front() == '-') {
            return fail("unknown option " + quoted(arg));
        } else {
            return fail("unexpected argument " + quoted(arg));
        }
    }
    if (options.help || options.version)
        return result;
    if (!options.dropPath.empty() && (argc != 3))
        return fail("--drop-leftovers goes alone");
    if (options.demoLevel != 0 && !options.replayPath.empty())
        return fail("--demo and --replay do not go together");
    if (limitGiven && options.replayPath.empty())
        return fail("--limit goes with --replay");
    if (!options.replayPath.empty()) {
        if (std::string error = readReplay(options, result.notice); !error.empty())
            return refuse(error);
    }
    if (!options.recordPath.empty()) {
        if (std::string error = RecordFile::check(options.recordPath); !error.empty())
            return refuse("cannot record to " + quoted(options.recordPath) + ": " + error);
    }
    return result;
}

}  // namespace ostravel::app
