#pragma once

#include "frontend/session/Speed.h"
#include "frontend/theatre/MarkFinder.h"
#include "frontend/theatre/Theatre.h"
#include "runtime/Units.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ostravel::frontend {

// What the theatre's controls do and say, the same in every binding: each
// binding draws them in its own toolkit and maps its keys to these commands.
//
// Space pauses and plays; Left and Right seek a second back or on (with
// Shift, ten); "," and "." step a frame back or on; "[" and "]" make the
// speed slower or faster.
enum class TheatreCommand : std::uint8_t {
    PlayPause,
    SeekBack,
    SeekForward,
    SeekFarBack,
    SeekFarForward,
    StepBack,
    StepForward,
    Slower,
    Faster,
};

// A theatre key by the name the DOM's KeyboardEvent.key gives it, and the
// command it gives without Shift and with it. The page takes this table as
// it is; the desktop names its keys the same way, the four of "," "." "["
// "]" by the character typed, wherever a keyboard layout puts it.
struct TheatreKey {
    std::string_view name;
    TheatreCommand command;
    TheatreCommand withShift;
};

inline constexpr std::array<TheatreKey, 7> kTheatreKeys = {{
    {" ", TheatreCommand::PlayPause, TheatreCommand::PlayPause},
    {"ArrowLeft", TheatreCommand::SeekBack, TheatreCommand::SeekFarBack},
    {"ArrowRight", TheatreCommand::SeekForward, TheatreCommand::SeekFarForward},
    {",", TheatreCommand::StepBack, TheatreCommand::StepBack},
    {".", TheatreCommand::StepForward, TheatreCommand::StepForward},
    {"[", TheatreCommand::Slower, TheatreCommand::Slower},
    {"]", TheatreCommand::Faster, TheatreCommand::Faster},
}};

// The command of the key named `name` (kTheatreKeys); nothing for any other.
std::optional<TheatreCommand> theatreCommandOf(std::string_view name, bool shift);

// How far the seek keys go, in virtual milliseconds.
inline constexpr runtime::Millis kSeekKeyStep = 1000;
inline constexpr runtime::Millis kSeekKeyFarStep = 10000;

// Does what the command says; a seek or a step back needs a timeline, and
// does nothing without one.
void apply(Theatre& theatre, TheatreCommand command);

// A virtual time as m:ss.mmm ("0:00.000", "12:03.450", "61:00.000"); negative
// times as 0.
std::string clockText(runtime::Millis t);
// "0.25x", "0.5x", "1x", "2x", "4x".
std::string speedText(Speed speed);
// What a mark is, for the timeline's tips: "LEVEL3 opens", "LEVEL3 won",
// "GAME OVER on LEVEL3", "the end".
std::string markText(const Mark& mark);
// A mark's tip on the timeline: "LEVEL3 won at 1:02.250".
std::string markTip(const Mark& mark);
// The time the theatre shows: "1:02.250 / 3:21.749" on a timeline, the time
// alone without one; while a seek is worked out, where it goes and how far
// it has come: "seeking 3:21.749, at 0:45.250".
std::string timeText(const Theatre::State& state);

}  // namespace ostravel::frontend
