#pragma once

#include "runtime/Units.h"
#include "sim/ByteSource.h"
#include "sim/ScriptVocabulary.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

namespace ostravel::sim {

// One timed line of a simulator script:
//   <ms> click <window> <control>
//   <ms> dump
//   <ms> end
// Names are kept as indices into the vocabulary the script was read with.
// Before the first timed line a script may name its random seed, once:
//   seed <N>
struct ScriptEvent {
    enum class Kind : std::uint8_t { Click, Dump, End };

    runtime::Millis time = 0;
    Kind kind = Kind::Dump;
    std::uint8_t window = 0;   // a click's window
    std::uint8_t control = 0;  // a click's button on that window
};

// A deque grows block by block and never copies what it holds, so a script's
// events take about 16 bytes a line however long it is.
using ScriptEvents = std::deque<ScriptEvent>;

struct ScriptError {
    std::int64_t line = 0;  // 0 when the error is not on a line (the source cannot be read)
    std::string message;
    bool pastLimit = false;  // a time past the reader's limit, which a caller may let its user raise
};

// Reads a script line by line from any source, holding at most one line.
// Blank lines and lines whose first word starts with '#' are skipped; times
// never decrease; a seed line comes before the first timed line, at most
// once. Reading stops at the first bad line.
//
// A last line with no newline after it that cannot be read is a tail cut
// short, as a write-ahead log's is when its writer stopped mid-line: it is
// left out, cutTail() says which line it was and why it cannot be read, and
// the lines before it stand. Any other bad line is an error.
class ScriptReader {
public:
    // The latest time a script may name: 2^62 ms, about 146 million years.
    // Every due time the game computes from it still fits in 64 bits.
    static constexpr runtime::Millis kLatestTime = runtime::Millis{1} << 62;
    // The longest line, not counting its newline.
    static constexpr std::size_t kLongestLine = 4096;

    // `limit`: the latest time this script may name, at most kLatestTime.
    ScriptReader(ByteSource& source, const ScriptVocabulary& names, runtime::Millis limit = kLatestTime)
        : source_(source), names_(names), limit_(std::min(limit, kLatestTime))
    {
    }

    // The next event; nothing at the end of the script or at its first error,
    // which error() then gives, or while a non-blocking source has no bytes
    // ready, which waiting() then says: ask again once it may have.
    std::optional<ScriptEvent> next();
    bool waiting() const { return waiting_; }
    const std::optional<ScriptError>& error() const { return error_; }
    // The last line, left out because it was cut short; known at the end.
    const std::optional<ScriptError>& cutTail() const { return cutTail_; }
    // The script's seed line, if it has one: known once next() has returned
    // the first event (or the end), since it must come before.
    std::optional<std::uint64_t> seed() const { return seed_; }
    // The number of the line read last.
    std::int64_t lineNumber() const { return lineNumber_; }

private:
    std::optional<std::string_view> nextLine();
    std::optional<ScriptEvent> parseLine(std::string_view line);
    void parseSeed(std::string_view number, std::string_view extra);
    void fail(std::int64_t line, std::string message, bool pastLimit = false);

    ByteSource& source_;
    const ScriptVocabulary& names_;
    runtime::Millis limit_;
    // Bytes read and not yet used, from start_ to end_: a line and its newline fit.
    std::array<char, kLongestLine + 1> buffer_;
    std::size_t start_ = 0;
    std::size_t end_ = 0;
    bool sourceEnded_ = false;
    bool lineUnended_ = false;  // the line read last had no newline after it
    bool waiting_ = false;
    bool finished_ = false;
    std::int64_t lineNumber_ = 0;
    runtime::Millis lastTime_ = 0;
    bool timedLineSeen_ = false;
    std::optional<std::uint64_t> seed_;
    std::optional<ScriptError> error_;
    std::optional<ScriptError> cutTail_;
};

struct ParsedScript {
    ScriptEvents events;  // none when there is an error
    std::optional<std::uint64_t> seed;
    std::optional<ScriptError> error;
    std::optional<ScriptError> cutTail;  // a last line cut short and left out: the events are those before it
};

// How far in virtual time a script from outside may reach unless told
// otherwise: a day. A real session is far shorter, and a script of a few
// lines cannot then hold a program for years of CPU time.
inline constexpr runtime::Millis kDefaultScriptLimit = runtime::Millis{24} * 60 * 60 * 1000;

// Reads and checks a whole script before anything runs: all its events, or
// none and the first error. A time past `limit` is an error on its line.
// Running out of memory for the events is an error too, on the line that
// needed more.
ParsedScript readScript(ByteSource& source, const ScriptVocabulary& names,
                        runtime::Millis limit = ScriptReader::kLatestTime);

// A click made in code rather than read; throws std::invalid_argument for a
// name the vocabulary lacks.
ScriptEvent clickEvent(const ScriptVocabulary& names, runtime::Millis time, std::string_view window,
                       std::string_view control);

}  // namespace ostravel::sim
