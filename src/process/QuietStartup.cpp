/*
 * Installs handleMessage as Qt's message handler, and until started() stores Qt's non-fatal
 * messages in the vector on the heap that held points to. A fatal message, arriving at any time
 * while the handler is installed, goes with the held texts to startupFailure, which turns them
 * into one line printed after the program name, followed by exit status 1. started() first checks
 * for a screen, then replays the held messages through the previous handler. The destructor
 * restores that handler. All of this state is in file-scope variables, shared by every instance.
 */
#include "process/QuietStartup.h"

#include "sim/Text.h"

#include <QGuiApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace ostravel::process {

namespace {

// Keeps its own copy of the category name, which is later put into a context rebuilt for the
// replay.
struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

const char* programName = "";
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* held = nullptr;
bool holding = false;

// The quoted name in `text` after `before`, as in: plugin "wayland".
std::string nameAfter(std::string_view text, std::string_view before)
{
    const std::size_t start = text.find(before);
    if (start == std::string_view::npos)
        return {};
    const std::string_view rest = text.substr(start + before.size());
    return std::string(rest.substr(0, rest.find('"')));
}

std::string lastSeen(const std::vector<std::string>& messages, std::string_view before)
{
    std::string name;
    for (const std::string& message : messages) {
        // A later match replaces an earlier one, so the name returned is the last one seen.
        if (std::string found = nameAfter(message, before); !found.empty())
            name = found;
    }
    return name;
}

bool anyContains(const std::vector<std::string>& messages, std::string_view part)
{
    for (const std::string& message : messages) {
        if (message.find(part) != std::string::npos)
            return true;
    }
    return false;
}

std::string displayLine(const char* variable, const std::string& value)
{
    std::string line = "cannot open the display ";
    if (value.empty())
        line.append("(").append(variable).append(" is not set)");
    else
        line += sim::quoted(value);
    return line + ": start it from a desktop session";
}

[[noreturn]] void failWith(const std::string& line)
{
    std::fprintf(stderr, "%s: %s\n", programName, line.c_str());
    std::fflush(stderr);
    // _Exit ends the process at once with status 1, running no atexit handlers or destructors.
    // Qt's abort after a fatal message is never reached.
    std::_Exit(1);
}

std::vector<std::string> heldTexts()
{
    std::vector<std::string> texts;
    if (held != nullptr) {
        for (const HeldMessage& message : *held)
            texts.push_back(message.text.toStdString());
    }
    return texts;
}

// Passes a message on as Qt would have shown it.
void deliver(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (previousHandler != nullptr)
        previousHandler(type, context, text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

void handleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (type == QtFatalMsg) {
        // This also runs after started(). By then held is null, so only the fatal text is used.
        failWith(startupFailure(heldTexts(), text.toStdString(), qEnvironmentVariable("WAYLAND_DISPLAY").toStdString(),
                                qEnvironmentVariable("DISPLAY").toStdString()));
    }
    if (holding)
        held->push_back({type, context.category != nullptr ? context.category : "", text});
    else
        deliver(type, context, text);
}

}  // namespace

std::string startupFailure(const std::vector<std::string>& messages, const std::string& fatal,
                           const std::string& waylandDisplay, const std::string& display)
{
    // The X plugin names the display it could not reach; the Wayland plugin
    // does not, and reaches WAYLAND_DISPLAY.
    for (const std::string& message : messages) {
        constexpr std::string_view kXcb = "could not connect to display";
        if (const std::size_t at = message.find(kXcb); at != std::string::npos) {
            std::string name = message.substr(at + kXcb.size());
            name.erase(0, name.find_first_not_of(' '));
            return displayLine("DISPLAY", name.empty() ? display : name);
        }
    }
    if (anyContains(messages, "Failed to create wl_display") || anyContains(messages, "failed to connect to"))
        return displayLine("WAYLAND_DISPLAY", waylandDisplay);
    // The checks go from the most specific to the least: an unreachable display, then a missing
    // plugin, then a plugin that failed to load, then a generic line.
    if (const std::string missing = lastSeen(messages, "Could not find the Qt platform plugin \""); !missing.empty()) {
        std::string line = "there is no Qt platform plugin " + sim::quoted(missing);
        if (missing == "wayland")
            return line + " (install qt6-wayland)";
        constexpr std::string_view kAvailable = "Available platform plugins are: ";
        const std::size_t start = fatal.find(kAvailable);
        if (start == std::string::npos)
            return line;
        std::string names = fatal.substr(start + kAvailable.size());
        // From "Available platform plugins are: xcb, offscreen.\n" this keeps "xcb, offscreen".
        names = names.substr(0, names.find_first_of(".\n"));
        return line + " (installed: " + names + ")";
    }
    if (const std::string failed = lastSeen(messages, "Could not load the Qt platform plugin \""); !failed.empty())
        return "the Qt platform plugin " + sim::quoted(failed) + " could not start";
    const std::string platform = qEnvironmentVariable("QT_QPA_PLATFORM").toStdString();
    const std::string firstLine = fatal.substr(0, fatal.find('\n'));
    // A platform named in QT_QPA_PLATFORM was chosen explicitly, so the line names it.
    if (!platform.empty())
        return "the Qt platform plugin " + sim::quoted(platform) + " failed: " + sim::quoted(firstLine);
    return "the window system failed: " + sim::quoted(firstLine);
}

QuietStartup::QuietStartup(const char* program)
{
    programName = program;
    held = new std::vector<HeldMessage>;
    holding = true;
    // The handler is installed last, once held and holding are ready for the messages it will
    // store.
    previousHandler = qInstallMessageHandler(handleMessage);
}

void QuietStartup::started()
{
    if (!holding)
        return;
    // A plugin that started without a screen aborts at the first window.
    if (QGuiApplication::primaryScreen() == nullptr)
        failWith("the Qt platform plugin " + sim::quoted(QGuiApplication::platformName().toStdString()) +
                 " found no screen to show the game on");
    // Clearing holding before the replay means a message logged during the replay is delivered
    // straight away. Otherwise it would be pushed into the vector being walked.
    holding = false;
    for (const HeldMessage& message : *held) {
        // The rebuilt context has only the category, with no file, line or function.
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        deliver(message.type, context, message.text);
    }
    delete held;
    held = nullptr;
}

QuietStartup::~QuietStartup()
{
    // If this object goes before started() was called, the held messages are discarded unshown.
    if (holding) {
        holding = false;
        delete held;
        held = nullptr;
    }
    qInstallMessageHandler(previousHandler);
}

}  // namespace ostravel::process
