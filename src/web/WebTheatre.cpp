/*
 * Connects the theatre to the page's script. Globals hold the one exposed theatre and whether its
 * bar is shown. The page's calls arrive through exported C functions that check their input before
 * acting, and the theatre's change callback forwards its state as JSON. Each exported call that
 * can change the theatre holds a PageCall, so changes made during the call are gathered and the
 * bar gets the state once, as the outermost call returns. A change outside any page call reaches
 * the bar at once. The JSON is built by hand from small naming and quoting helpers.
 */
#include "web/WebTheatre.h"

#include "frontend/theatre/TheatreControls.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

extern "C" {
// theatre.js: makes the theatre's bar and keys, from the controls and the
// state as JSON.
void ostravel_theatre_bar_show(const char* controls, const char* state);
// theatre.js: the theatre changed; the bar follows `state`, as JSON.
void ostravel_theatre_bar_changed(const char* state);
}

namespace ostravel::web {

namespace {

// Null until exposeTheatre; every exported call checks it before using it.
frontend::Theatre* theatre = nullptr;
// Read when the outermost page call ends; the change callback is registered only when this is set.
bool barShown = false;

// The depth of calls from the page under way, and whether the theatre has
// changed in them: the bar hears of it once, as the outermost returns.
int pageCalls = 0;
bool changedInCall = false;

// Needs `theatre` set: it runs only from the change callback or a page call's end, and both come
// after exposeTheatre.
void tellBar()
{
    const std::string json = theatreStateJson(theatre->state());
    ostravel_theatre_bar_changed(json.c_str());
}

// The theatre's change callback. Inside a page call it only marks the change, so several changes
// in one call reach the bar once.
void changed()
{
    if (pageCalls > 0)
        changedInCall = true;
    else
        tellBar();
}

// For the length of one call from the page.
class PageCall {
public:
    PageCall() { ++pageCalls; }
    ~PageCall()
    {
        // Only the outermost end sends: with calls nested two deep, the inner end leaves the count
        // at 1 and the flag set. The flag is cleared even when no bar is shown.
        if (--pageCalls == 0 && changedInCall) {
            changedInCall = false;
            if (barShown)
                tellBar();
        }
    }
    PageCall(const PageCall&) = delete;
    PageCall& operator=(const PageCall&) = delete;
};

// Gives the bar's JSON names for mark kinds; End and any value outside the enum both come out as
// "end".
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
        break;
    }
    return "end";
}

// Gives camelCase command names for the controls JSON; Faster and any value past the named ones
// give "faster".
const char* commandName(frontend::TheatreCommand command)
{
    using frontend::TheatreCommand;
    switch (command) {
    case TheatreCommand::PlayPause:
        return "playPause";
    case TheatreCommand::SeekBack:
        return "seekBack";
    case TheatreCommand::SeekForward:
        return "seekForward";
    case TheatreCommand::SeekFarBack:
        return "seekFarBack";
    case TheatreCommand::SeekFarForward:
        return "seekFarForward";
    case TheatreCommand::StepBack:
        return "stepBack";
    case TheatreCommand::StepForward:
        return "stepForward";
    case TheatreCommand::Slower:
        return "slower";
    case TheatreCommand::Faster:
        break;
    }
    return "faster";
}

// Makes a JSON string from `text`, escaping quotes and backslashes and copying every other byte
// unchanged.
std::string quotedJson(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            json += '\\';
        json += c;
    }
    return json + '"';
}

const char* boolJson(bool value)
{
    return value ? "true" : "false";
}

// Gives a command as its enum number, the same number ostravel_theatre_command takes back.
std::string numberJson(frontend::TheatreCommand command)
{
    return std::to_string(static_cast<int>(command));
}

}  // namespace

void exposeTheatre(frontend::Theatre& shownTheatre, bool shown)
{
    // The theatre is always recorded, so the page's calls work on it even without a bar. Only a
    // shown bar gets the change callback and the first controls and state.
    theatre = &shownTheatre;
    barShown = shown;
    if (!shown)
        return;
    shownTheatre.onChange(changed);
    const std::string controls = theatreControlsJson();
    const std::string state = theatreStateJson(shownTheatre.state());
    ostravel_theatre_bar_show(controls.c_str(), state.c_str());
}

std::string theatreStateJson(const frontend::Theatre::State& state)
{
    // "seeking" is a number when the state holds one and null otherwise. "slower" and "faster" are
    // false when stepping the speed that way gives the same speed back.
    std::string json = "{\"now\":" + std::to_string(state.now) + ",\"speed\":" + std::to_string(state.speed.factor()) +
                       ",\"paused\":" + boolJson(state.paused) + ",\"length\":" + std::to_string(state.length) +
                       ",\"timeline\":" + boolJson(state.timeline) + ",\"replaying\":" + boolJson(state.replaying) +
                       ",\"workedOut\":" + std::to_string(state.workedOut) +
                       ",\"time\":" + quotedJson(frontend::clockText(state.now)) +
                       ",\"lengthText\":" + quotedJson(frontend::clockText(state.length)) +
                       ",\"timeText\":" + quotedJson(frontend::timeText(state)) +
                       ",\"seeking\":" + (state.seeking ? std::to_string(*state.seeking) : std::string("null")) +
                       ",\"speedText\":" + quotedJson(frontend::speedText(state.speed)) +
                       ",\"slower\":" + boolJson(state.speed.slower() != state.speed) +
                       ",\"faster\":" + boolJson(state.speed.faster() != state.speed) + ",\"marks\":[";
    // Marks are joined by index, with no comma before the first, so an empty list gives
    // "marks":[].
    for (std::size_t i = 0; i < state.marks.size(); ++i) {
        const frontend::Mark& mark = state.marks[i];
        json += std::string(i == 0 ? "" : ",") + "{\"kind\":\"" + kindName(mark.kind) +
                "\",\"at\":" + std::to_string(mark.at) + ",\"level\":" + std::to_string(mark.level) +
                ",\"text\":" + quotedJson(frontend::markText(mark)) +
                ",\"tip\":" + quotedJson(frontend::markTip(mark)) + "}";
    }
    return json + "]}";
}

std::string theatreControlsJson()
{
    using frontend::TheatreCommand;
    std::string json = "{\"commands\":{";
    // Covers each number from 0 through Faster, the same range ostravel_theatre_command accepts,
    // so every accepted number has a name here.
    for (int i = 0; i <= static_cast<int>(TheatreCommand::Faster); ++i) {
        const auto command = static_cast<TheatreCommand>(i);
        json += std::string(i == 0 ? "" : ",") + quotedJson(commandName(command)) + ":" + numberJson(command);
    }
    json += "},\"keys\":{";
    // Each key maps to a pair: its command without Shift, then its command with Shift.
    for (std::size_t i = 0; i < frontend::kTheatreKeys.size(); ++i) {
        const frontend::TheatreKey& key = frontend::kTheatreKeys[i];
        json += std::string(i == 0 ? "" : ",") + quotedJson(key.name) + ":[" + numberJson(key.command) + "," +
                numberJson(key.withShift) + "]";
    }
    return json + "}}";
}

}  // namespace ostravel::web

extern "C" {

using ostravel::web::PageCall;
using ostravel::web::theatre;

EMSCRIPTEN_KEEPALIVE void ostravel_theatre_command(int command)
{
    using ostravel::frontend::TheatreCommand;
    const PageCall call;
    // Numbers outside 0 through Faster are dropped, so only a named command is ever cast from the
    // page's int.
    if (theatre != nullptr && command >= 0 && command <= static_cast<int>(TheatreCommand::Faster))
        apply(*theatre, static_cast<TheatreCommand>(command));
}

// Any number the page passes: cut to the timeline and to a whole millisecond.
EMSCRIPTEN_KEEPALIVE void ostravel_theatre_seek(double ms)
{
    const PageCall call;
    // NaN and infinities are dropped here, before clamp and floor see them.
    if (theatre == nullptr || !std::isfinite(ms))
        return;
    const auto length = static_cast<double>(theatre->state().length);
    // Clamped to 0 through the length, then floored: with a length of 1000, -5 seeks to 0, 500.9
    // to 500 and 1234.7 to 1000.
    theatre->seek(static_cast<ostravel::runtime::Millis>(std::floor(std::clamp(ms, 0.0, length))));
}

// 1 when `factor` is one of the five speeds, 0 (and nothing done) otherwise.
EMSCRIPTEN_KEEPALIVE int ostravel_theatre_set_speed(double factor)
{
    const PageCall call;
    // ofFactor gives nothing for a factor that is not one of the speeds, and the page then gets 0.
    const auto speed = ostravel::frontend::Speed::ofFactor(factor);
    if (theatre == nullptr || !speed)
        return 0;
    theatre->setSpeed(*speed);
    return 1;
}

EMSCRIPTEN_KEEPALIVE void ostravel_theatre_pause()
{
    const PageCall call;
    if (theatre != nullptr)
        theatre->pause();
}

EMSCRIPTEN_KEEPALIVE void ostravel_theatre_play()
{
    const PageCall call;
    if (theatre != nullptr)
        theatre->play();
}

// A display frame's worth on, as the bar's "." does.
EMSCRIPTEN_KEEPALIVE void ostravel_theatre_step()
{
    const PageCall call;
    if (theatre != nullptr)
        apply(*theatre, ostravel::frontend::TheatreCommand::StepForward);
}

EMSCRIPTEN_KEEPALIVE const char* ostravel_theatre_state()
{
    // Static, so the returned pointer stays valid after return until the next call overwrites it.
    static std::string json;
    // Gives the JSON null when no theatre has been exposed.
    json = theatre != nullptr ? ostravel::web::theatreStateJson(theatre->state()) : "null";
    return json.c_str();
}
}
