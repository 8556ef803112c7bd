/*
 * Maps key names to theatre commands, turns each command into calls on the theatre, and formats
 * the times, speeds and marks that the controls show. Each command reads the theatre's state
 * before it acts: play-pause toggles on the paused flag, seeks are taken from the shown time and
 * clamped into the timeline, and a back step is only asked for on a timeline. The text helpers all
 * build on clockText.
 */
#include "frontend/theatre/TheatreControls.h"

#include <algorithm>

namespace ostravel::frontend {

namespace {

// Seeks relative to the shown time, clamped to 0 through the length: at 500 ms a one-second step
// back lands on 0. Without a timeline it does nothing.
void seekBy(Theatre& theatre, runtime::Millis by)
{
    const Theatre::State state = theatre.state();
    if (state.timeline)
        theatre.seek(std::clamp<runtime::Millis>(state.now + by, 0, state.length));
}

std::string padded(runtime::Millis value, int width)
{
    std::string text = std::to_string(value);
    // Left-pads with zeros up to `width`, so padded(7, 3) gives "007"; the max with 0 leaves a
    // value already that wide or wider as it is.
    return std::string(static_cast<std::size_t>(std::max<int>(0, width - static_cast<int>(text.size()))), '0') + text;
}

}  // namespace

std::optional<TheatreCommand> theatreCommandOf(std::string_view name, bool shift)
{
    // First exact match in the seven-key table; Shift picks the key's withShift command.
    for (const TheatreKey& key : kTheatreKeys) {
        if (key.name == name)
            return shift ? key.withShift : key.command;
    }
    return std::nullopt;
}

void apply(Theatre& theatre, TheatreCommand command)
{
    switch (command) {
    case TheatreCommand::PlayPause:
        if (theatre.state().paused)
            theatre.play();
        else
            theatre.pause();
        break;
    case TheatreCommand::SeekBack:
        seekBy(theatre, -kSeekKeyStep);
        break;
    case TheatreCommand::SeekForward:
        seekBy(theatre, kSeekKeyStep);
        break;
    case TheatreCommand::SeekFarBack:
        seekBy(theatre, -kSeekKeyFarStep);
        break;
    case TheatreCommand::SeekFarForward:
        seekBy(theatre, kSeekKeyFarStep);
        break;
    case TheatreCommand::StepBack:
        // Stepping back is a seek, so it is only asked for on a timeline; stepping forward works
        // without one.
        if (theatre.state().timeline)
            theatre.step(Theatre::Step::Frame, true);
        break;
    case TheatreCommand::StepForward:
        theatre.step(Theatre::Step::Frame);
        break;
    case TheatreCommand::Slower:
        theatre.setSpeed(theatre.state().speed.slower());
        break;
    case TheatreCommand::Faster:
        theatre.setSpeed(theatre.state().speed.faster());
        break;
    }
}

std::string clockText(runtime::Millis t)
{
    t = std::max<runtime::Millis>(t, 0);
    // Minutes are never folded into hours: 123450 gives 2, then 123 % 60 = 3, then 450, so
    // "2:03.450".
    return std::to_string(t / 60000) + ':' + padded(t / 1000 % 60, 2) + '.' + padded(t % 1000, 3);
}

std::string speedText(Speed speed)
{
    switch (speed.quarters()) {
    case 1:
        return "0.25x";
    case 2:
        return "0.5x";
    default:
        // Whole speeds by integer division of the quarters: 8 quarters give "2x".
        return std::to_string(speed.quarters() / 4) + 'x';
    }
}

std::string markText(const Mark& mark)
{
    const std::string level = "LEVEL" + std::to_string(mark.level);
    switch (mark.kind) {
    case Mark::Kind::Opened:
        return level + " opens";
    case Mark::Kind::Won:
        return level + " won";
    case Mark::Kind::GameOver:
        return "GAME OVER on " + level;
    case Mark::Kind::End:
        break;
    }
    // Kind::End breaks out of the switch to reach this return.
    return "the end";
}

std::string markTip(const Mark& mark)
{
    return markText(mark) + " at " + clockText(mark.at);
}

std::string timeText(const Theatre::State& state)
{
    // While a seek is pending, it shows the target and how far the timeline has been worked out,
    // rather than `now`, where the game still stands.
    if (state.seeking)
        return "seeking " + clockText(*state.seeking) + ", at " + clockText(state.workedOut);
    if (!state.timeline)
        return clockText(state.now);
    return clockText(state.now) + " / " + clockText(state.length);
}

}  // namespace ostravel::frontend
