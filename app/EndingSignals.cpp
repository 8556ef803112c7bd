/*
 * Turns SIGINT, SIGTERM and SIGHUP into calls of onSignal_ on the thread running the Qt event
 * loop. The handler only writes the signal's number as one byte into a socket pair, and a
 * QSocketNotifier on the other end reads each byte and passes it on. The ends sit at file scope
 * because a handler receives only the signal number. If the pair cannot be made, nothing is
 * installed.
 */
#include "EndingSignals.h"

#include <array>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace ostravel::app {

namespace {

constexpr std::array<int, 3> kSignals = {SIGINT, SIGTERM, SIGHUP};
int writeEnd = -1;
int readEnd = -1;

// Only what is safe in a signal handler: one write.
void noteSignal(int signal)
{
    const auto byte = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(writeEnd, &byte, 1);
}

}  // namespace

EndingSignals::EndingSignals(std::function<void(int)> onSignal) : onSignal_(std::move(onSignal))
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, ends) != 0)
        return;  // the signals keep their usual effect
    readEnd = ends[0];
    writeEnd = ends[1];
    notifier_ = std::make_unique<QSocketNotifier>(readEnd, QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] {
        unsigned char byte = 0;
        while (::read(readEnd, &byte, 1) == 1) {
            if (onSignal_)
                onSignal_(byte);
        }
    });
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
}

EndingSignals::~EndingSignals()
{
    if (!notifier_)
        return;
    // The default actions come back before the ends close, so no later signal writes to a closed
    // or reused descriptor.
    for (int signal : kSignals)
        std::signal(signal, SIG_DFL);
    notifier_.reset();
    ::close(readEnd);
    ::close(writeEnd);
    readEnd = writeEnd = -1;
}

}  // namespace ostravel::app
