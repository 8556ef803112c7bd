/*
 * Turns the command line into DesktopOptions plus the list of arguments left for Qt, before any
 * window opens. parseDesktopOptions takes one word at a time from Words. Each word is handled by
 * readGameOption, which tries readTheatreOption first, or matched against Qt's option tables, or
 * refused. Parsing stops at the first bad word. Unless --help or --version was given,
 * checkTogether then refuses options that do not go together, reads and checks the replay through
 * a ReadingNotice, and tries the record's place, in that order.
 */
#include "DesktopOptions.h"

#include "level/LevelProfile.h"
#include "records/RecordFile.h"
#include "sim/ByteSource.h"
#include "sim/Simulator.h"
#include "sim/Text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string_view>

namespace ostravel::app {

// Only the level count and the default limit named here are checked against the code, by the
// static_assert below; the other figures (the 4 MB, the speeds, the seed range) must be kept in
// step by hand.
const char* const kDesktopHelp =
    "usage: ostravel [--seed N] [--demo [LEVEL] | --replay FILE [--limit MS] [--at MS]] [--paused]\n"
    "                [--speed X] [--no-theatre] [--record FILE] [Qt options]\n"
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
    "                  yours if it runs out. Dump lines played as the game runs wait for a\n"
    "                  slow reader of standard output up to 4 MB; past that they are dropped\n"
    "                  (the count is told at the end); those a seek or --at passes over all\n"
    "                  wait for a reader that keeps reading. Once the reader is gone nothing\n"
    "                  more is printed; the game never waits for the reader. A last line cut\n"
    "                  short (as a killed game's journal may end) is left out, and said\n"
    "  --limit MS      refuse a replay that names a time after MS virtual milliseconds\n"
    "                  (default 86400000, a day)\n"
    "\n"
    "  A replay or the demo plays in the theatre: a small window of its own beside the\n"
    "  game's holds play and pause, a step of a frame back and on, the speed and a\n"
    "  timeline to drag, marked where each level opens and is won or lost and where the\n"
    "  script ends, with the time as m:ss.mmm. Its keys, in that window only: Space\n"
    "  pauses and plays, Left and Right seek a second back and on (with Shift, ten), \",\"\n"
    "  and \".\" step a frame back and on, \"[\" and \"]\" make it slower and faster. The\n"
    "  dump lines print as ostravel-sim prints them whatever is done meanwhile: each once,\n"
    "  when play first passes it. Click a button of a level to take over from that moment\n"
    "  on; with --record, the record holds the replay's clicks up to it and yours after.\n"
    "  Closing the theatre's window plays on without it.\n"
    "\n"
    "  --at MS         start the replay at MS virtual milliseconds: the script's lines up to\n"
    "                  then played unseen, the dump lines among them printed\n"
    "  --paused        start the replay or the demo paused\n"
    "  --speed X       play at X times real speed: 0.25, 0.5, 1, 2 or 4 (default 1). Without a\n"
    "                  replay or the demo too: the game is the same, only slower or faster\n"
    "                  (a record replays it exactly), and the theatre's window shows the speed\n"
    "  --no-theatre    play a replay or the demo straight through, without the theatre\n"
    "\n"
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

// Fails the build when either number changes, so the help text and the "--demo takes a level from
// 1 to 7" message cannot silently go stale.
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
    // For example "--platform" gives "platform", "-style" gives "style", and "xcb" gives empty; a
    // lone "-" or "--" also gives empty.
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
    // An empty name never matches, so plain words and a lone dash fall through to the
    // unknown-option and unexpected-argument branches of parseDesktopOptions.
    return !name.empty() && std::find(names.begin(), names.end(), name) != names.end();
}

// After this long still reading a replay, the game says so.
constexpr std::chrono::seconds kReadingNoticeAfter{1};

// A script source that says on standard error, once, that it is still being
// read, when reading takes more than a moment: a long replay is read and
// checked through before the first window opens.
class ReadingNotice final : public sim::ByteSource {
public:
    ReadingNotice(sim::ByteSource& source, std::string name) : source_(source), name_(std::move(name)) {}

    std::size_t read(std::span<char> buffer, std::string& failure) override
    {
        // The time is only checked when a read is asked for. If the first read blocks on standard
        // input for five seconds, the notice comes when the second read starts, and never when
        // that first read was the last.
        if (!told_ && std::chrono::steady_clock::now() - start_ > kReadingNoticeAfter) {
            std::fprintf(stderr, "ostravel: reading the replay %s; the game opens once it is read and checked\n",
                         name_.c_str());
            told_ = true;
        }
        return source_.read(buffer, failure);
    }

private:
    sim::ByteSource& source_;
    std::string name_;
    // Counts from when the source is wrapped, which readReplay does just before readScript starts.
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    bool told_ = false;
};

// Reads the replay into `options`; empty when it is good, otherwise why not.
// A last line cut short is left out and told in `notice`.
std::string readReplay(DesktopOptions& options, std::string& notice)
{
    // "-" means standard input; name is used in whole-source messages, and atLine prefixes
    // messages tied to a script line, as in "<stdin>:12: ...".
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
    // A cut last line is not an error: the script is kept without it, and the caller gets the
    // notice to tell before the game starts.
    if (parsed.cutTail)
        notice = atLine + std::to_string(parsed.cutTail->line) + ": the last line is cut short and left out (" +
                 parsed.cutTail->message + ")";
    options.play.replay = std::move(parsed);
    return {};
}

// The command line after the program's name, a word at a time.
class Words {
public:
    // next_ starts at 1 so that argv[0], the program's name, is never read as an option.
    Words(int argc, char** argv) : argc_(argc), argv_(argv) {}

    bool done() const { return next_ >= argc_; }
    char* take() { return argv_[next_++]; }

    // An option's value: the next word, unless there is none or it is an option.
    std::optional<std::string_view> value()
    {
        // Only a leading "--" marks the next word as an option here. So "--record --paused" gives
        // "--record needs a file", but "--record -out" takes "-out" as the file.
        if (done() || std::string_view(argv_[next_]).substr(0, 2) == "--")
            return std::nullopt;
        return take();
    }

    // A value the option may go without: the next word unless it is an
    // option. A negative number is a bad value, not an option.
    std::optional<std::string_view> optionalValue()
    {
        // The parsed number is discarded; it only tells whether a word starting with '-' is a
        // number. With "--demo -3", the "-3" is taken and then refused as a level; with "--demo
        // -platform", nothing is taken and the demo starts at level 1.
        int negative = 0;
        if (done() || (argv_[next_][0] == '-' && !sim::parseNumber(argv_[next_], negative)))
            return std::nullopt;
        return take();
    }

private:
    int argc_;
    char** argv_;
    int next_ = 1;
};

// What one of the theatre's options, `arg`, says, into `play`; "-" when it
// is none of them.
std::string readTheatreOption(std::string_view arg, Words& words, frontend::PlayRequest& play)
{
    using sim::quoted;
    if (arg == "--speed") {
        const auto value = words.value();
        // A missing value and a word Speed::parse refuses both leave speed empty and give the same
        // error. Only the second adds the word, as in "--speed takes 0.25, 0.5, 1, 2 or 4, not
        // '3'".
        play.speed = value ? frontend::Speed::parse(*value) : std::nullopt;
        if (!play.speed)
            return "--speed takes 0.25, 0.5, 1, 2 or 4" + (value ? ", not " + quoted(*value) : "");
    } else if (arg == "--at") {
        const auto value = words.value();
        // value() takes "-5" after "--at" since it has one dash, so a parsed negative is refused
        // by the at < 0 test rather than taken as a time.
        runtime::Millis at = -1;
        if (!value || !sim::parseNumber(*value, at) || at < 0)
            return "--at needs a whole number of milliseconds" + (value ? ", not " + quoted(*value) : "");
        play.at = at;
    } else if (arg == "--paused") {
        play.paused = true;
    } else if (arg == "--no-theatre") {
        play.theatre = false;
    } else {
        // "-" means "not a theatre option", as distinct from the empty string for success; no real
        // error message is "-", since each begins with "--".
        return "-";
    }
    return {};
}

// What one of the game's own options, `arg`, says, its value taken from
// `words`: into `options`. Returns the error, if any.
std::string readGameOption(std::string_view arg, Words& words, DesktopOptions& options, bool& limitGiven)
{
    // The theatre's options are tried first; only the "-" answer lets the game's own options be
    // looked at.
    if (std::string error = readTheatreOption(arg, words, options.play); error != "-")
        return error;
    using sim::parseNumber;
    using sim::quoted;
    if (arg == "--help" || arg == "-h") {
        options.help = true;
    } else if (arg == "--version") {
        options.version = true;
    } else if (arg == "--seed") {
        const auto value = words.value();
        if (!value)
            return "--seed needs a number";
        std::uint64_t seed = 0;
        if (!parseNumber(*value, seed))
            return "--seed needs a whole number from 0 to 2^64-1, not " + quoted(*value);
        options.play.seed = seed;
    } else if (arg == "--limit") {
        const auto value = words.value();
        // The number is parsed straight into options.limit, so the default alone cannot show
        // whether --limit was given; limitGiven records that for checkTogether.
        if (!value || !parseNumber(*value, options.limit) || options.limit < 0)
            return "--limit needs a whole number of milliseconds" + (value ? ", not " + quoted(*value) : "");
        limitGiven = true;
    } else if (arg == "--demo") {
        // Set before the optional level, so "--demo" alone, or followed by another option, plays
        // from level 1; elsewhere 0 means no demo.
        options.play.demoLevel = 1;
        if (const auto value = words.optionalValue()) {
            int first = 0;
            // Refuses anything outside 1 to kLevelCount; the message names 7, which the
            // static_assert above holds to kLevelCount.
            if (!parseNumber(*value, first) || first < 1 || first > level::kLevelCount)
                return "--demo takes a level from 1 to 7, not " + quoted(*value);
            options.play.demoLevel = first;
        }
    } else if (arg == "--drop-leftovers") {
        const auto value = words.value();
        if (!value || value->empty())
            return "--drop-leftovers needs a file or a folder";
        options.dropPath = std::string(*value);
    } else {  // --record, --replay
        // isGameOption lets only --record and --replay reach this branch. As with every option
        // here, a repeated one overwrites, so the last given wins.
        const auto value = words.value();
        if (!value || value->empty())
            return std::string(arg) + " needs a file";
        (arg == "--record" ? options.recordPath : options.replayPath) = std::string(*value);
    }
    return {};
}

bool isGameOption(std::string_view arg)
{
    // Must name exactly the options readGameOption and readTheatreOption handle: a name listed
    // here but handled by neither falls into the --record/--replay branch.
    constexpr std::array kGameOptions = {"--help", "-h",       "--version",   "--seed",           "--limit",
                                         "--demo", "--record", "--replay",    "--drop-leftovers", "--speed",
                                         "--at",   "--paused", "--no-theatre"};
    return std::find(kGameOptions.begin(), kGameOptions.end(), arg) != kGameOptions.end();
}

// What the options say together, once all are read: the replay is read and
// checked, and the record's place tried. Sets the error, if any, and whether
// it is a misused option rather than a bad script or record place.
void checkTogether(ParsedOptions& result, bool limitGiven, int argc)
{
    DesktopOptions& options = result.options;
    // Every combination error below counts as misuse; misused is cleared before the replay and
    // record checks, whose errors are about files, not usage.
    result.misused = true;
    // argc 3 is exactly the program's name, --drop-leftovers and its path. "ostravel
    // --drop-leftovers f -platform xcb" has argc 5 and is refused, Qt option and all.
    if (!options.dropPath.empty() && argc != 3)
        result.error = "--drop-leftovers goes alone";
    else if (options.play.demoLevel != 0 && !options.replayPath.empty())
        result.error = "--demo and --replay do not go together";
    else if (limitGiven && options.replayPath.empty())
        result.error = "--limit goes with --replay";
    else if (options.play.at && options.replayPath.empty())
        result.error = "--at goes with --replay";
    else if (options.play.paused && options.replayPath.empty() && options.play.demoLevel == 0)
        result.error = "--paused goes with --replay or --demo";
    else if (!options.play.theatre && (options.play.speed || options.play.at || options.play.paused))
        result.error = "--no-theatre does not go with --speed, --at or --paused";
    if (!result.error.empty())
        return;
    result.misused = false;
    // The replay is read only once the options are known to go together, so a misused line never
    // reads a file or standard input. A bad replay is told before the record's place is tried.
    if (!options.replayPath.empty()) {
        if (result.error = readReplay(options, result.notice); !result.error.empty())
            return;
    }
    if (!options.recordPath.empty()) {
        if (std::string error = records::RecordFile::check(options.recordPath); !error.empty()) {
            result.error = "cannot record to " + sim::quoted(options.recordPath) + ": " + error;
            return;
        }
        // Recording is requested of the game only after RecordFile::check found the place usable.
        options.play.record = true;
    }
}

}  // namespace

ParsedOptions parseDesktopOptions(int argc, char** argv)
{
    ParsedOptions result;
    DesktopOptions& options = result.options;
    // Qt expects the program's name first. The entries point into argv rather than copying it, so
    // they are valid only as long as argv is.
    result.qtArguments.push_back(argv[0]);
    bool limitGiven = false;
    Words words(argc, argv);
    while (!words.done()) {
        char* word = words.take();
        const std::string_view arg = word;
        if (isGameOption(arg)) {
            // Any error ends parsing at once, so only the first bad word is reported.
            result.error = readGameOption(arg, words, options, limitGiven);
        } else if (among(kQtOptionsWithValue, qtOptionName(arg))) {
            // The value is the next word whatever it is: "-style --demo" hands "--demo" to Qt as
            // the style.
            if (words.done())
                result.error = "the Qt option " + sim::quoted(arg) + " needs a value";
            else
                result.qtArguments.insert(result.qtArguments.end(), {word, words.take()});
        } else if (among(kQtFlags, qtOptionName(arg))) {
            result.qtArguments.push_back(word);
        } else if (arg.size() > 1 && arg.front() == '-') {
            result.error = "unknown option " + sim::quoted(arg);
        } else {
            result.error = "unexpected argument " + sim::quoted(arg);
        }
        if (!result.error.empty()) {
            result.misused = true;
            return result;
        }
    }
    // With --help or --version nothing is checked together or read, so "--help --replay missing"
    // still shows the help.
    if (!options.help && !options.version)
        checkTogether(result, limitGiven, argc);
    return result;
}

}  // namespace ostravel::app
