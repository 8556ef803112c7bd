/*
 * Reads scripts line by line from a byte source into timed events, and builds single click events
 * from names. ScriptReader takes whole lines from its buffer and asks the source for more only
 * when no newline is held. A source with no bytes ready makes next() return nothing with waiting()
 * set, and a later call resumes where it stopped. Blank and '#' lines are skipped, a seed line may
 * come once and only before any timed line, and timed lines may not go back in time. The first
 * fault ends reading, and readScript drops events, seed and cut tail on any error.
 */
#include "sim/Script.h"

#include "sim/Text.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>
#include <span>
#include <stdexcept>

namespace ostravel::sim {

namespace {

// The words of a line, split at spaces, tabs and carriage returns.
class Words {
public:
    explicit Words(std::string_view line) : rest_(line) {}

    // The next word, or an empty one after the last.
    std::string_view next()
    {
        // Only space, tab and carriage return separate words; any other byte, other whitespace
        // included, stays part of a word.
        const std::size_t start = rest_.find_first_not_of(kSpace);
        if (start == std::string_view::npos) {
            rest_ = {};
            return {};
        }
        rest_.remove_prefix(start);
        // On the last word find_first_of gives npos, and the min turns that into the word's end.
        const std::size_t end = std::min(rest_.find_first_of(kSpace), rest_.size());
        const std::string_view word = rest_.substr(0, end);
        rest_.remove_prefix(end);
        return word;
    }

private:
    static constexpr std::string_view kSpace = " \t\r";
    std::string_view rest_;
};

enum class TimeWord { Good, Malformed, TooLate };

// Digits only, at most ScriptReader::kLatestTime.
TimeWord parseTime(std::string_view word, runtime::Millis& time)
{
    if (word.empty())
        return TimeWord::Malformed;
    bool tooLate = false;
    runtime::Millis value = 0;
    for (char c : word) {
        if (c < '0' || c > '9')
            return TimeWord::Malformed;
        const int digit = c - '0';
        // value*10 + digit stays within kLatestTime exactly when value is at most (kLatestTime -
        // digit)/10. Once over, the rest is still scanned, so a too-late number followed by a
        // letter is reported as malformed.
        if (tooLate || value > (ScriptReader::kLatestTime - digit) / 10)
            tooLate = true;  // checked before it could overflow; the rest must still be digits
        else
            value = value * 10 + digit;
    }
    time = value;
    return tooLate ? TimeWord::TooLate : TimeWord::Good;
}

}  // namespace

std::optional<ScriptEvent> ScriptReader::next()
{
    // Cleared on each call, so waiting() reports only the latest read.
    waiting_ = false;
    while (!finished_) {
        const std::optional<std::string_view> line = nextLine();
        // finished_ stays false here, so the next call picks up at the same place once bytes
        // arrive.
        if (waiting_)
            return std::nullopt;
        if (!line)
            break;
        // Blank, comment and seed lines give no event, and the loop takes the next line.
        if (std::optional<ScriptEvent> event = parseLine(*line))
            return event;
    }
    finished_ = true;
    return std::nullopt;
}

std::optional<std::string_view> ScriptReader::nextLine()
{
    for (;;) {
        const char* begin = buffer_.data() + start_;
        const std::size_t held = end_ - start_;
        // The search covers only the held bytes, never stale ones past end_.
        if (const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', held))) {
            const std::string_view line(begin, static_cast<std::size_t>(newline - begin));
            // The + 1 steps over the newline. A carriage return before it stays in the line, and
            // Words drops it as a separator.
            start_ += line.size() + 1;
            ++lineNumber_;
            return line;
        }
        // This is checked only when no newline is held. A fault here is reported against the line
        // being read, one past the last one counted.
        if (held > kLongestLine) {
            fail(lineNumber_ + 1, "line longer than " + std::to_string(kLongestLine) + " bytes");
            return std::nullopt;
        }
        if (sourceEnded_) {
            if (held == 0)
                return std::nullopt;
            start_ = end_;  // the last line, without a newline
            ++lineNumber_;
            // Marks the last line, so that a fault on it becomes a cut tail rather than an error.
            lineUnended_ = true;
            return std::string_view(begin, held);
        }
        // The partial line moves to the front of the buffer, so the read can add after it.
        std::memmove(buffer_.data(), begin, held);
        start_ = 0;
        end_ = held;
        std::string failure;
        const std::size_t count = source_.read(std::span(buffer_).subspan(end_), failure);
        if (!failure.empty()) {
            fail(0, std::move(failure));
            return std::nullopt;
        }
        if (count == ByteSource::kWouldBlock) {
            waiting_ = true;
            return std::nullopt;
        }
        end_ += count;
        // A read of zero bytes marks the end. The loop then hands out whatever is still held as
        // the last line.
        sourceEnded_ = count == 0;
    }
}

std::optional<ScriptEvent> ScriptReader::parseLine(std::string_view line)
{
    // Editors on some systems save a byte-order mark at the start of the file.
    constexpr std::string_view kByteOrderMark = "\xef\xbb\xbf";
    // Only the very first line may start with the mark.
    if (lineNumber_ == 1 && line.starts_with(kByteOrderMark))
        line.remove_prefix(kByteOrderMark.size());
    Words words(line);
    const std::string_view timeWord = words.next();
    // '#' starts a comment only as the first word: "  # note" is skipped, but "10 dump #" fails
    // with an unexpected '#'.
    if (timeWord.empty() || timeWord.front() == '#')
        return std::nullopt;
    if (timeWord == "seed") {
        const std::string_view number = words.next();
        // A bare "seed" gives an empty number, which parseSeed refuses. The second word read here
        // catches anything after the number.
        parseSeed(number, words.next());
        return std::nullopt;
    }
    // Set even if this line fails, so any later seed line is refused.
    timedLineSeen_ = true;

    ScriptEvent event;
    switch (parseTime(timeWord, event.time)) {
    case TimeWord::Good:
        break;
    case TimeWord::Malformed:
        fail(lineNumber_, "malformed time " + quoted(timeWord) + " (a whole number of milliseconds)");
        return std::nullopt;
    case TimeWord::TooLate:
        fail(lineNumber_, "time " + quoted(timeWord) + " is past the latest a script may use, " +
                              std::to_string(kLatestTime) + " (2^62 ms)");
        return std::nullopt;
    }
    // This is the only fault flagged as past the limit.
    if (event.time > limit_) {
        fail(lineNumber_,
             "time " + std::to_string(event.time) + " is past the limit of " + std::to_string(limit_) + " ms", true);
        return std::nullopt;
    }
    // Equal times are allowed: 10 then 10 reads, but 10 then 9 fails.
    if (event.time < lastTime_) {
        fail(lineNumber_, "time " + std::to_string(event.time) + " goes back before " + std::to_string(lastTime_));
        return std::nullopt;
    }
    lastTime_ = event.time;

    const std::string_view command = words.next();
    if (command.empty()) {
        fail(lineNumber_, "missing command after the time");
        return std::nullopt;
    }
    if (command == "click") {
        const std::string_view window = words.next();
        const std::string_view control = words.next();
        // The words come in order, so a present control means the window word is present too.
        if (control.empty()) {
            fail(lineNumber_, "click needs a window and a control");
            return std::nullopt;
        }
        const std::optional<std::uint8_t> windowIndex = names_.findWindow(window);
        if (!windowIndex) {
            fail(lineNumber_, "unknown window " + quoted(window));
            return std::nullopt;
        }
        const std::optional<std::uint8_t> controlIndex = names_.findButton(*windowIndex, control);
        if (!controlIndex) {
            fail(lineNumber_, "unknown control " + quoted(control) + " on " + quoted(window));
            return std::nullopt;
        }
        event.kind = ScriptEvent::Kind::Click;
        event.window = *windowIndex;
        event.control = *controlIndex;
    } else if (command == "dump") {
        event.kind = ScriptEvent::Kind::Dump;
    } else if (command == "end") {
        event.kind = ScriptEvent::Kind::End;
    } else {
        fail(lineNumber_, "unknown command " + quoted(command));
        return std::nullopt;
    }
    if (const std::string_view extra = words.next(); !extra.empty()) {
        fail(lineNumber_, "unexpected " + quoted(extra) + " at the end of the line");
        return std::nullopt;
    }
    return event;
}

void ScriptReader::parseSeed(std::string_view number, std::string_view extra)
{
    if (seed_) {
        fail(lineNumber_, "a second seed line");
        return;
    }
    if (timedLineSeen_) {
        fail(lineNumber_, "seed must come before the first timed line");
        return;
    }
    const std::string range = "a whole number from 0 to " + std::to_string(std::numeric_limits<std::uint64_t>::max());
    if (number.empty()) {
        fail(lineNumber_, "seed needs " + range);
        return;
    }
    std::uint64_t value = 0;
    if (!parseNumber(number, value)) {
        fail(lineNumber_, "malformed seed " + quoted(number) + " (" + range + ")");
        return;
    }
    if (!extra.empty()) {
        fail(lineNumber_, "unexpected " + quoted(extra) + " at the end of the line");
        return;
    }
    seed_ = value;
}

void ScriptReader::fail(std::int64_t line, std::string message, bool pastLimit)
{
    finished_ = true;
    if (lineUnended_ && line == lineNumber_)
        cutTail_ = ScriptError{line, std::move(message), pastLimit};
    else
        error_ = ScriptError{line, std::move(message), pastLimit};
}

ParsedScript readScript(ByteSource& source, const ScriptVocabulary& names, runtime::Millis limit)
{
    ParsedScript result;
    ScriptReader reader(source, names, limit);
    try {
        while (const std::optional<ScriptEvent> event = reader.next())
            result.events.push_back(*event);
        result.error = reader.error();
        // readScript reads in one go, so a source with no bytes ready counts as an error here.
        if (reader.waiting())
            result.error = ScriptError{0, "the script's source has no bytes ready; read it line by line"};
        result.seed = reader.seed();
        result.cutTail = reader.cutTail();
    } catch (const std::bad_alloc&) {
        result.events.clear();  // frees the blocks first, so that the message fits
        result.error = ScriptError{reader.lineNumber(), "out of memory for the script's events"};
    }
    // Any error voids the whole result, so no part of a broken script is handed on.
    if (result.error) {
        ScriptEvents().swap(result.events);  // gives the memory back at once
        result.seed.reset();
        result.cutTail.reset();
    }
    return result;
}

ScriptEvent clickEvent(const ScriptVocabulary& names, runtime::Millis time, std::string_view window,
                       std::string_view control)
{
    const std::optional<std::uint8_t> windowIndex = names.findWindow(window);
    const std::optional<std::uint8_t> controlIndex =
        windowIndex ? names.findButton(*windowIndex, control) : std::nullopt;
    // A missing window leaves controlIndex empty too, so one check covers both. Unlike the reader,
    // a bad name here throws.
    if (!controlIndex)
        throw std::invalid_argument("no button '" + std::string(control) + "' on '" + std::string(window) + "'");
    return {.time = time, .kind = ScriptEvent::Kind::Click, .window = *windowIndex, .control = *controlIndex};
}

}  // namespace ostravel::sim
