/*
 * Keeps a bounded run of program snapshots along a timeline for seeking. The constructor plants
 * the start keyframe; add() appends one, and when the list is full it first thins it, keeping the
 * start and every second one, and doubles the spacing; latest() finds the keyframe to restore from
 * by binary search.
 */
#include "frontend/theatre/Keyframes.h"

#include <algorithm>

namespace ostravel::frontend {

Keyframes::Keyframes(std::size_t capacity, runtime::Millis spacing, Keyframe start)
    : capacity_(std::max<std::size_t>(capacity, 2)), spacing_(std::max<runtime::Millis>(spacing, 1))
{
    keyframes_.reserve(capacity_);
    keyframes_.push_back(std::move(start));
}

void Keyframes::add(runtime::Millis at, std::size_t nextLine, runtime::Program::Snapshot snapshot)
{
    // With capacity 4, keyframes at 0, 10, 20 and 30 and spacing 10, thinning leaves 0 and 20 with
    // spacing 20. A new one at 40 is added, but one at 35 is dropped.
    if (keyframes_.size() == capacity_) {
        // The start and every second one after it stay.
        std::size_t kept = 1;
        for (std::size_t i = 2; i < keyframes_.size(); i += 2)
            keyframes_[kept++] = std::move(keyframes_[i]);
        keyframes_.erase(keyframes_.begin() + static_cast<std::ptrdiff_t>(kept), keyframes_.end());
        spacing_ *= 2;
        if (at < keyframes_.back().at + spacing_)
            return;
    }
    keyframes_.push_back({at, nextLine, std::move(snapshot)});
}

const Keyframes::Keyframe& Keyframes::latest(runtime::Millis t, std::size_t lineLimit) const
{
    // Both times and lines only grow along the keyframes.
    const auto after = std::partition_point(keyframes_.begin() + 1, keyframes_.end(), [&](const Keyframe& keyframe) {
        return keyframe.at <= t && keyframe.nextLine <= lineLimit;
    });
    return *(after - 1);
}

}  // namespace ostravel::frontend
