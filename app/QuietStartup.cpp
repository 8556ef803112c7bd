/*
 * Holds back Qt's log messages from construction until started(). The constructor installs a
 * handler that stores each message in a heap vector kept in file-scope globals; a fatal message
 * instead prints one line naming the display and exits. started() restores the earlier handler and
 * replays the held messages once.
 */
#include "QuietStartup.h"

#include <QtGlobal>
#include <QString>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace ostravel::app {

namespace {

struct HeldMessage {
    QtMsgType type;
    std::string category;
    QString text;
};

const char* programName = "";
QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage>* held = nullptr;
bool holding = false;

// The display Qt was asked to open, as the player would name it.
QByteArray displayName()
{
    const char* variable = qgetenv("QT_QPA_PLATFORM").startsWith("wayland") ? "WAYLAND_DISPLAY" : "DISPLAY";
    const QByteArray value = qgetenv(variable);
    if (value.isEmpty())
        return QByteArray("(") + variable + " is not set)";
    return '\'' + value + '\'';
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // _Exit(1) ends the process at once, running no atexit handlers or static destructors.
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: cannot open the display %s: start it from a desktop session\n", programName,
                     displayName().constData());
        std::_Exit(1);
    }
    held->push_back({type, context.category != nullptr ? context.category : "", text});
}

}  // namespace

QuietStartup::QuietStartup(const char* program)
{
    programName = program;
    held = new std::vector<HeldMessage>;
    holding = true;
    previousHandler = qInstallMessageHandler(holdMessage);
}

void QuietStartup::started()
{
    // The destructor calls this too, so the flag makes every later call do nothing.
    if (!holding)
        return;
    holding = false;
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : *held) {
        // Only the category was kept, so file, line and function are replayed as none.
        const QMessageLogContext context(nullptr, 0, nullptr, message.category.c_str());
        qt_message_output(message.type, context, message.text);
    }
    delete held;
    held = nullptr;
}

QuietStartup::~QuietStartup()
{
    started();
}

}  // namespace ostravel::app
