/*
 * Turns script events into the short replay code and back into script text. Encoding writes the
 * version character, the seed in base 36 and '~'. Each event then follows as its milliseconds
 * since the previous one, in base 36, and then either two capital letters for a click or a single
 * mark for a dump or end. Decoding first undoes percent-escapes, then walks the code with a single
 * cursor, rebuilding each line with its absolute time and the vocabulary's names. Any fault clears
 * the text built so far and returns only a message, giving the 1-based character where it can.
 */
#include "sim/ReplayLink.h"

#include <limits>

namespace ostravel::sim {

namespace {

constexpr char kVersion = '1';
constexpr char kSeedEnd = '~';
constexpr char kDump = '.';
constexpr char kEnd = '!';

std::string base36(std::uint64_t value)
{
    std::string digits;
    // Digits come out lowest first and each is put at the front. The do-loop makes zero give "0"
    // rather than nothing. For example, 1000 = 27*36 + 28 gives 's' and then 'r' before it, so the
    // result is "rs".
    do {
        const auto digit = static_cast<int>(value % 36);
        digits.insert(digits.begin(), static_cast<char>(digit < 10 ? '0' + digit : 'a' + digit - 10));
        value /= 36;
    } while (value != 0);
    return digits;
}

int digitValue(char c)
{
    // Only lower-case letters are digits, so a capital letter or a mark ends a number. That is how
    // a delta is told apart from the line after it.
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 10;
    return -1;
}

bool isLetter(char c)
{
    return c >= 'A' && c <= 'Z';
}

char letter(std::uint8_t index)
{
    // Indices must stay under 26 for the decoder to read them back as capital letters.
    return static_cast<char>('A' + index);
}

// A character of a code as a message shows it: on one printable line.
std::string shown(char c)
{
    // The unsigned cast keeps bytes from 0x80 up from going negative, so they are shown in hex.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f)
        return std::string("'") + c + "'";
    static const char kHex[] = "0123456789abcdef";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 15];
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// A code as a browser may hand it over: some write '~' or '!' as %7E or %21
// when the link is copied or typed. Empty, with `error` set, when a '%' is not
// followed by two hexadecimal digits.
std::string percentDecoded(std::string_view code, std::string& error)
{
    std::string plain;
    plain.reserve(code.size());
    for (std::size_t at = 0; at < code.size(); ++at) {
        if (code[at] != '%') {
            plain += code[at];
            continue;
        }
        // Reading past the end gives -1, so a '%' among the last two characters fails like a bad
        // digit.
        const int high = at + 1 < code.size() ? hexValue(code[at + 1]) : -1;
        const int low = at + 2 < code.size() ? hexValue(code[at + 2]) : -1;
        if (high < 0 || low < 0) {
            // Here at + 1 is the 1-based position of the '%' itself.
            error = "a '%' not followed by two hexadecimal digits at character " + std::to_string(at + 1);
            return {};
        }
        // For example, "%7E" gives 7*16 + 14 = 126, read as '~'. The loop's own increment then
        // steps past the second digit.
        plain += static_cast<char>(high * 16 + low);
        at += 2;
    }
    return plain;
}

}  // namespace

std::string encodeReplayLink(const ScriptEvents& events, std::optional<std::uint64_t> seed)
{
    // The game's vocabulary has nine windows of at most eight buttons: a
    // capital letter each is plenty.
    std::string code(1, kVersion);
    // With no seed the code is just "1~" and its lines, and decoding then writes no seed line.
    if (seed)
        code += base36(*seed);
    code += kSeedEnd;
    runtime::Millis previous = 0;
    for (const ScriptEvent& event : events) {
        // Each gap is taken against the previous event, so the events are expected in time order,
        // as the reader keeps them.
        code += base36(static_cast<std::uint64_t>(event.time - previous));
        previous = event.time;
        switch (event.kind) {
        case ScriptEvent::Kind::Click:
            code += letter(event.window);
            code += letter(event.control);
            break;
        case ScriptEvent::Kind::Dump:
            code += kDump;
            break;
        case ScriptEvent::Kind::End:
            code += kEnd;
            break;
        }
    }
    return code;
}

DecodedReplayLink decodeReplayLink(std::string_view encoded, const ScriptVocabulary& names)
{
    DecodedReplayLink result;
    auto fail = [&result](std::string why) {
        result.script.clear();
        result.error = std::move(why);
        return result;
    };
    // The length is checked on the raw code, before any decoding work is done.
    if (encoded.size() > kLongestReplayLink)
        return fail("longer than " + std::to_string(kLongestReplayLink) + " characters");
    std::string percentError;
    const std::string plain = percentDecoded(encoded, percentError);
    if (!percentError.empty())
        return fail(percentError);
    const std::string_view code = plain;
    if (code.empty() || code.front() != kVersion)
        return fail("not a replay code this version of the game reads");

    std::size_t at = 1;
    // A whole number in base 36 from `at`; nothing when too large for 64 bits.
    auto number = [&code, &at]() -> std::optional<std::uint64_t> {
        std::uint64_t value = 0;
        constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();
        while (at < code.size() && digitValue(code[at]) >= 0) {
            const auto digit = static_cast<std::uint64_t>(digitValue(code[at++]));
            // The test comes before the multiply: value*36 + digit fits in 64 bits exactly when
            // value is at most (max - digit)/36.
            if (value > (kMost - digit) / 36)
                return std::nullopt;
            value = value * 36 + digit;
        }
        return value;
    };

    const std::size_t seedStart = at;
    const auto seed = number();
    if (!seed)
        return fail("a seed beyond 2^64-1");
    if (at >= code.size() || code[at] != kSeedEnd)
        return fail("no '~' after the seed");
    // An empty seed reads as 0 with the cursor unmoved. Comparing the cursor tells "1~" from
    // "10~", so only a written seed becomes a seed line.
    if (at > seedStart)
        result.script = "seed " + std::to_string(*seed) + "\n";
    ++at;

    // Times past the latest a script may name are left to the reader to
    // refuse; they only need to stay below the point where the sum overflows.
    constexpr std::uint64_t kCap = static_cast<std::uint64_t>(ScriptReader::kLatestTime) + 1;
    std::uint64_t time = 0;
    while (at < code.size()) {
        const std::size_t lineStart = at;
        const auto delta = number();
        // A delta may be at most kCap, and the running time is clamped to kCap, so time + delta
        // never overflows. A clamped time comes out as kLatestTime + 1, which the reader refuses.
        if (!delta || *delta > kCap)
            return fail("a time beyond the latest a script may name");
        // The cursor did not move, so no digit was there, as with a letter straight after '~'.
        if (at == lineStart)
            return fail("no time before " + shown(code[at]) + " at character " + std::to_string(at + 1));
        time = std::min(time + *delta, kCap);
        if (at >= code.size())
            return fail("a time with no line after it at the end");
        const char kind = code[at++];
        std::string line = std::to_string(time);
        if (kind == kDump) {
            line += " dump";
        } else if (kind == kEnd) {
            line += " end";
        } else if (isLetter(kind) && at < code.size() && isLetter(code[at])) {
            const auto window = static_cast<std::size_t>(kind - 'A');
            const auto button = static_cast<std::size_t>(code[at++] - 'A');
            // After both letters are read, at - 1 is the 1-based position of the window letter and
            // at is that of the button letter.
            if (window >= names.windowCount())
                return fail("no such window " + shown(kind) + " at character " + std::to_string(at - 1));
            if (button >= names.buttonCount(static_cast<std::uint8_t>(window)))
                return fail("no such button " + shown(code[at - 1]) + " on window " + shown(kind) + " at character " +
                            std::to_string(at));
            line += " click " + names.windowName(static_cast<std::uint8_t>(window)) + " " +
                    names.buttonName(static_cast<std::uint8_t>(window), static_cast<std::uint8_t>(button));
        } else {
            // The kind character was read at at - 1, so at is its 1-based position.
            return fail("an unknown line at character " + std::to_string(at));
        }
        result.script += line + "\n";
    }
    return result;
}

}  // namespace ostravel::sim
