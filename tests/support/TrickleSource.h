#pragma once

#include "sim/ByteSource.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace ostravel::support {

// Hands out its text one to seven bytes a read in turn, so that lines straddle
// reads anywhere. A stalling one has no bytes ready on every other read, as a
// non-blocking source may not.
class TrickleSource final : public sim::ByteSource {
public:
    enum class Stalls { Never, EveryOtherRead };

    explicit TrickleSource(std::string_view text, Stalls stalls = Stalls::Never) : rest_(text), stalls_(stalls) {}

    std::size_t read(std::span<char> buffer, std::string&) override
    {
        if (stalls_ == Stalls::EveryOtherRead) {
            stalled_ = !stalled_;
            if (stalled_)
                return kWouldBlock;
        }
        step_ = step_ % 7 + 1;
        const std::size_t count = std::min({buffer.size(), rest_.size(), step_});
        std::copy_n(rest_.data(), count, buffer.data());
        rest_.remove_prefix(count);
        return count;
    }

private:
    std::string_view rest_;
    Stalls stalls_;
    bool stalled_ = false;
    std::size_t step_ = 0;
};

}  // namespace ostravel::support
