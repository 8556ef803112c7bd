#include "runtime/Timer.h"

namespace ostravel::runtime {

void Timer::switchOn()
{
    if (clock_ == nullptr) {
        // Not yet on a clock: the window is being built. Remember the flag.
        state_.enabledAtStart = true;
        return;
    }
    startCountdown();
}

}  // namespace ostravel::runtime
