#pragma once

#include "runtime/Snapshot.h"
#include "runtime/Units.h"

#include <cstddef>
#include <vector>

namespace ostravel::frontend {

// Whole-program snapshots along a timeline, one every `spacing` ms of virtual
// time at most `capacity` of them. When they are all taken, every other one
// goes and the spacing doubles: memory stays bounded however long the
// timeline grows, and a seek re-simulates at most one spacing.
class Keyframes {
public:
    struct Keyframe {
        // Every line at or before `at` has been played, and every tick due
        // by then delivered; `nextLine` is the first line still to play.
        runtime::Millis at;
        std::size_t nextLine;
        runtime::Program::Snapshot snapshot;
    };

    // The first keyframe is the start of the timeline, kept whatever happens.
    Keyframes(std::size_t capacity, runtime::Millis spacing, Keyframe start);

    bool dueAt(runtime::Millis t) const { return t >= keyframes_.back().at + spacing_; }
    void add(runtime::Millis at, std::size_t nextLine, runtime::Program::Snapshot snapshot);

    // The latest keyframe at or before `t` whose next line is no later than
    // `lineLimit`: the start at least.
    const Keyframe& latest(runtime::Millis t, std::size_t lineLimit) const;

    std::size_t size() const { return keyframes_.size(); }
    runtime::Millis spacing() const { return spacing_; }

private:
    std::size_t capacity_;
    runtime::Millis spacing_;
    std::vector<Keyframe> keyframes_;  // in time order
};

}  // namespace ostravel::frontend
