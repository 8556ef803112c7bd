#pragma once

#include <QSocketNotifier>

#include <functional>
#include <memory>

namespace ostravel::process {

// SIGINT, SIGTERM, SIGHUP and SIGQUIT, caught and handed to the event loop,
// so that a game being recorded can end as a closed window ends it and write
// its record before the process goes. While one of these lives the signals do
// not kill; one the process was started with ignored stays ignored, and one
// it was started with blocked is unblocked on the thread that makes this.
class EndingSignals {
public:
    explicit EndingSignals(std::function<void(int signal)> onSignal);
    ~EndingSignals();
    EndingSignals(const EndingSignals&) = delete;
    EndingSignals& operator=(const EndingSignals&) = delete;

private:
    std::function<void(int)> onSignal_;
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace ostravel::process
