/*
 * Connects one frontend Theatre to page.js. exposeTheatre stores it in a file-scope pointer that
 * each exported ostravel_theatre_* entry point checks before acting; when the theatre is shown, it
 * also asks the page to build its bar and to hear of every change. Commands arrive as integers
 * range-checked against TheatreCommand, seeks as doubles that are clamped and floored, and speeds
 * as factors that must match a known Speed. theatreStateJson assembles the state by hand as a JSON
 * object, marks included, for the page to read.
 */
#include "WebTheatre.h"

#include "frontend/TheatreControls.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Null until exposeTheatre runs; while it is null, each entry point does nothing or returns 0 or
// "null".
ostravel::frontend::Theatre* theatre = nullptr;

}  // namespace

extern "C" {
// page.js: the theatre changed; the bar follows.
void ostravel_page_theatre_changed();
// page.js: makes the theatre's bar and keys.
void ostravel_page_theatre_show();

EMSCRIPTEN_KEEPALIVE void ostravel_theatre_command(int command)
{
    using ostravel::frontend::TheatreCommand;
    // Only numbers from 0 through Faster's value are cast to the enum; any other number is
    // dropped.
    if (theatre != nullptr && command >= 0 && command <= static_cast<int>(TheatreCommand::Faster))
        apply(*theatre, static_cast<TheatreCommand>(command));
}

// Any number the page passes: cut to the timeline and to a whole millisecond.
EMSCRIPTEN_KEEPALIVE void ostravel_theatre_seek(double ms)
{
    if (theatre == nullptr || !std::isfinite(ms))
        return;
    const auto length = static_cast<double>(theatre->state().length);
    // Example: -20 becomes 0, 1234.9 becomes 1234, and a value past the length becomes the length.
    theatre->seek(static_cast<ostravel::runtime::Millis>(std::floor(std::clamp(ms, 0.0, length))));
}

// 1 when `factor` is one of the five speeds, 0 (and nothing done) otherwise.
EMSCRIPTEN_KEEPALIVE int ostravel_theatre_set_speed(double factor)
{
    const auto speed = ostravel::frontend::Speed::ofFactor(factor);
    if (theatre == nullptr || !speed)
        return 0;
    theatre->setSpeed(*speed);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void ostravel_theatre_pause()
{
    if (theatre != nullptr)
        theatre->pause();
}

EMSCRIPTEN_KEEPALIVE void ostravel_theatre_play()
{
    if (theatre != nullptr)
        theatre->play();
}

EMSCRIPTEN_KEEPALIVE const char* ostravel_theatre_state()
{
    // Static, so the returned pointer stays valid after the return, until the next call overwrites
    // it.
    static std::string json;
    json = theatre != nullptr ? ostravel::app::theatreStateJson(theatre->state()) : "null";
    return json.c_str();
}
}

namespace ostravel::app {

namespace {

const char* kindName(frontend::Mark::Kind kind)
{
    switch (kind) {
    case frontend::Mark::Kind::Opened:
        return "opened";
    case frontend::Mark::Kind::Won:
        return "won";
    case frontend::Mark::Kind::GameOver:
        return "gameover";
    case frontend::Mark::Kind::End:
        // End, and any value outside the listed kinds, falls through to "end".
        break;
    }
    return "end";
}

// The texts here are the game's own, without quotes or backslashes.
std::string quotedJson(const std::string& text)
{
    return '"' + text + '"';
}

const char* boolJson(bool value)
{
    return value ? "true" : "false";
}

}  // namespace

void exposeTheatre(frontend::Theatre& shownTheatre, bool shown)
{
    theatre = &shownTheatre;
    if (!shown)
        return;
    // Only a shown theatre notifies the page; a hidden one still answers commands and state
    // queries.
    shownTheatre.onChange([] { ostravel_page_theatre_changed(); });
    ostravel_page_theatre_show();
}

std::string theatreStateJson(const frontend::Theatre::State& state)
{
    std::string json = "{\"now\":" + std::to_string(state.now) + ",\"speed\":" + std::to_string(state.speed.factor()) +
                       ",\"paused\":" + boolJson(state.paused) + ",\"length\":" + std::to_string(state.length) +
                       ",\"timeline\":" + boolJson(state.timeline) + ",\"replaying\":" + boolJson(state.replaying) +
                       ",\"workedOut\":" + std::to_string(state.workedOut) +
                       ",\"time\":" + quotedJson(frontend::clockText(state.now)) +
                       ",\"speedText\":" + quotedJson(frontend::speedText(state.speed)) + ",\"marks\":[";
    for (std::size_t i = 0; i < state.marks.size(); ++i) {
        const frontend::Mark& mark = state.marks[i];
        json += std::string(i == 0 ? "" : ",") + "{\"kind\":\"" + kindName(mark.kind) +
                "\",\"at\":" + std::to_string(mark.at) + ",\"level\":" + std::to_string(mark.level) +
                ",\"text\":" + quotedJson(frontend::markText(mark)) + "}";
    }
    return json + "]}";
}

}  // namespace ostravel::app
