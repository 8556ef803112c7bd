#include "process/EndingSignals.h"

#include <array>
#include <csignal>

#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace ostravel::process {

namespace {

constexpr std::array<int, 4> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// The signals caught here: not those the game was started with ignored, as
// nohup starts it with SIGHUP.
std::array<bool, kSignals.size()> caught{};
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
    // A launcher may start the game with these blocked: caught but never
    // delivered, they would leave only SIGKILL to end it, without a record.
    sigset_t unblock;
    sigemptyset(&unblock);
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction before {};
        caught[i] = ::sigaction(kSignals[i], nullptr, &before) == 0 && before.sa_handler != SIG_IGN &&
                    ::sigaction(kSignals[i], &action, nullptr) == 0;
        if (caught[i])
            sigaddset(&unblock, kSignals[i]);
    }
    ::pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
}

EndingSignals::~EndingSignals()
{
    if (!notifier_)
        return;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        if (caught[i])
            std::signal(kSignals[i], SIG_DFL);
        caught[i] = false;
    }
    notifier_.reset();
    ::close(readEnd);
    ::close(writeEnd);
    readEnd = writeEnd = -1;
}

}  // namespace ostravel::process
