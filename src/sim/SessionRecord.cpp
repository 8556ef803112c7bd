/*
 * Records a session as text. Each click becomes a script line appended to one string, and before
 * the first click of each new millisecond the game's state is noted as dump text. The player calls
 * clickComing just before a click and endingNow when the program ends some other way; keepClicks
 * and addClick rewrite the clicks after a seek. scriptParts splits the click text where the noted
 * state falls, so the script can be written out without copying the clicks.
 */
#include "sim/SessionRecord.h"

#include "sim/Dump.h"
#include "sim/GameVocabulary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace ostravel::sim {

SessionRecord::SessionRecord(screens::Game& game, std::uint64_t seed) : game_(game), seed_(seed)
{
}

void SessionRecord::makeRoomFor(const ScriptEvents& events)
{
    const ScriptVocabulary& names = gameVocabulary();
    // The estimate starts from the bytes already held, so the reservation adds room on top of
    // them.
    std::size_t bytes = clickLines_.size();
    for (const ScriptEvent& event : events) {
        // Each click needs room for a time's widest digits, the fixed words, spaces and newline,
        // and the two names.
        if (event.kind == ScriptEvent::Kind::Click)
            bytes += std::numeric_limits<runtime::Millis>::digits10 + 1 + std::string_view(" click  \n").size() +
                     names.windowName(event.window).size() + names.buttonName(event.window, event.control).size();
    }
    clickLines_.reserve(bytes);
}

void SessionRecord::clickComing(const runtime::Window& window, const runtime::Button& button)
{
    const runtime::Program& program = game_.program();
    const runtime::Millis t = program.now();
    // Only the first click of a millisecond notes the state, so that one dump comes before every
    // click at that time.
    if (clickCount_ == 0 || lastClickAt_ != t) {
        // The ticks before t have run, those at t have not. A dump at t shows
        // the state after them; one at t - 1 shows exactly this. At t itself
        // when nothing can be due then.
        const runtime::Millis at = t == 0 || program.nextDue() > t ? t : t - 1;
        // For example, a click at 500 with a tick due at 500 is dumped as of 499; at 0 there is no
        // earlier millisecond, so the dump is labelled 0.
        lastDump_ = dumpText(game_, at);
        lastDumpAt_ = at;
        clicksBeforeLastDump_ = clickCount_;
        // scriptParts splits clickLines_ at this byte count, placing the dump line before this
        // click.
        bytesBeforeLastDump_ = clickLines_.size();
    }
    addLine(t, window.name(), button.name());
}

void SessionRecord::endingNow()
{
    runtime::Program& program = game_.program();
    if (program.ended())
        return;
    program.advanceTo(program.now());
    // This replaces any state noted at a click, so the final dump follows every recorded click.
    lastDump_ = dumpText(game_);
    lastDumpAt_ = program.now();
    clicksBeforeLastDump_ = clickCount_;
    bytesBeforeLastDump_ = clickLines_.size();
}

void SessionRecord::keepClicks(std::size_t count)
{
    // Keeping as many clicks as are held, or more, changes nothing.
    if (count >= clickCount_)
        return;
    clickLines_.resize(startOf(count));
    clickCount_ = count;
    // -1 stands for no click; otherwise the new last line's leading digits give its time.
    lastClickAt_ = -1;
    if (count != 0) {
        const std::string_view last = clickLines(count - 1);
        // from_chars reads the leading time and stops at the space after it.
        std::from_chars(last.data(), last.data() + last.size(), lastClickAt_);
    }
    // The last state noted came after clicks now gone: the next click or the
    // end notes it afresh.
    if (clicksBeforeLastDump_ > count) {
        clicksBeforeLastDump_ = count;
        bytesBeforeLastDump_ = clickLines_.size();
        // With lastDumpAt_ at -1, scriptParts writes no last state until clickComing or endingNow
        // notes one again.
        lastDumpAt_ = -1;
        lastDump_.clear();
    }
}

void SessionRecord::addClick(runtime::Millis time, std::string_view window, std::string_view button)
{
    addLine(time, window, button);
}

void SessionRecord::addLine(runtime::Millis time, std::string_view window, std::string_view button)
{
    // digits10 + 1 digits cover the widest value, and one more char holds a minus sign.
    std::array<char, std::numeric_limits<runtime::Millis>::digits10 + 2> digits{};
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), time).ptr;
    clickLines_.append(digits.data(), written);
    clickLines_ += " click ";
    clickLines_ += window;
    clickLines_ += ' ';
    clickLines_ += button;
    clickLines_ += '\n';
    ++clickCount_;
    lastClickAt_ = time;
}

std::size_t SessionRecord::startOf(std::size_t click) const
{
    if (click >= clickCount_)
        return clickLines_.size();
    std::size_t at = 0;
    // Walks from the nearer end: forward over `click` newlines, or back over the clickCount_ -
    // click lines after the wanted one.
    if (click <= clickCount_ - click) {
        for (std::size_t line = 0; line < click; ++line)
            at = clickLines_.find('\n', at) + 1;
        return at;
    }
    at = clickLines_.size();  // just past the last line's newline
    for (std::size_t line = click; line < clickCount_; ++line) {
        // At sits just past a newline, so searching from at - 2 skips it and finds the newline
        // ending the line before; with none, the line starts at 0.
        const std::size_t newline = at >= 2 ? clickLines_.rfind('\n', at - 2) : std::string::npos;
        at = newline == std::string::npos ? 0 : newline + 1;
    }
    return at;
}

std::string SessionRecord::clicksSoFar() const
{
    std::string script = "seed " + std::to_string(seed_) + '\n';
    script += clickLines_;
    return script;
}

std::string SessionRecord::lastClickLine() const
{
    // The tail from the last line's start is exactly that line, its newline included.
    return clickCount_ == 0 ? std::string() : std::string(clickLines(clickCount_ - 1));
}

std::string_view SessionRecord::clickLines(std::size_t from) const
{
    return std::string_view(clickLines_).substr(startOf(from));
}

std::string SessionRecord::script()
{
    const ScriptParts parts = scriptParts();
    std::string out;
    std::size_t size = 0;
    for (const std::string_view part : parts.all())
        size += part.size();
    // The parts are summed first, so the output is allocated once.
    out.reserve(size);
    for (const std::string_view part : parts.all())
        out += part;
    return out;
}

SessionRecord::ScriptParts SessionRecord::scriptParts()
{
    // This ends the session as of now if it is still running, which runs ticks on the game; that
    // is why this method is not const.
    if (!game_.program().ended())
        endingNow();
    ScriptParts parts;
    parts.head = std::string(kFirstLine) + '\n' + "seed " + std::to_string(seed_) + '\n';
    const std::size_t split = bytesBeforeLastDump_;
    // Clicks noted after the last state come after its dump line.
    parts.before = std::string_view(clickLines_).substr(0, split);
    parts.after = std::string_view(clickLines_).substr(split);
    if (lastDumpAt_ >= 0) {
        parts.lastState = "# The game's last state, as the dump below shows it:\n";
        for (std::size_t start = 0; start < lastDump_.size();) {
            const std::size_t end = lastDump_.find('\n', start);
            // Each dump line becomes a comment; when no newline follows the last one, find gives
            // npos and substr takes the rest.
            parts.lastState += "# " + lastDump_.substr(start, end - start) + '\n';
            start = end == std::string::npos ? lastDump_.size() : end + 1;
        }
        parts.lastState += std::to_string(lastDumpAt_) + " dump\n";
    }
    // The end line carries the later of the last dump time and the last click time.
    const runtime::Millis last = clickCount_ == 0 ? lastDumpAt_ : std::max(lastDumpAt_, lastClickAt_);
    parts.end = std::to_string(last) + " end\n";
    return parts;
}

}  // namespace ostravel::sim
